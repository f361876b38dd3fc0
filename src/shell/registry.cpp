#include "shell/registry.h"

#include "questionnaires/typ_in.h"
#include "scores/scorefile_screens.h"
#include "shell/gegevens.h"
#include "shell/mainwindow.h"

namespace rlv {

void registerAllScreens()
{
    registerShellScreens();
    // Each part of the program adds its own screens below, one call a part.
    registerGegevens();
    registerTypIn();
    registerScoreFileScreens();
}

} // namespace rlv
