/*
 * Runs the registration calls of the program's areas in one go. It has to run before a screen is
 * opened by name: Uitleg, for one, checks that the next form is registered and does nothing if it
 * is not.
 */
#include "shell/registry.h"

#include "followup/volgladen.h"
#include "printing/pages.h"
#include "questionnaires/typ_in.h"
#include "questionnaires/vragenlijst_a1.h"
#include "questionnaires/vragenlijst_b2.h"
#include "report/verslag_handplan.h"
#include "scores/scorefile_screens.h"
#include "shell/gegevens.h"
#include "shell/mainwindow.h"
#include "shell/uitleg.h"
#include "wheels/wheel_screens.h"

namespace rlv {

void registerAllScreens()
{
    registerShellScreens();
    // Every area of the program adds its screens below, one call each.
    registerGegevens();
    registerTypIn();
    registerScoreFileScreens();
    registerUitleg();
    registerVragenlijstA1();
    registerVragenlijstB2();
    registerWheelScreens();
    registerPrinting();
    registerVerslag();
    registerFollowUpScreens();
}

} // namespace rlv
