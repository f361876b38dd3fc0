/*
 * Registers a factory for each screen name; each call of a factory makes a new screen, which
 * ScreenHost can show by name.
 */
#include "wheels/wheel_screens.h"

#include "platform/screens.h"
#include "wheels/scores_scherm.h"
#include "wheels/wielen_scherm.h"

namespace rlv {

void registerWheelScreens()
{
    using platform::ScreenHost;
    ScreenHost::registerScreen(QStringLiteral("wielen_scherm"), [] { return new wheels::WielenScherm; });
    ScreenHost::registerScreen(QStringLiteral("scores_scherm"), [] { return new wheels::ScoresScherm; });
}

} // namespace rlv
