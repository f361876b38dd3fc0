#include "shell/registry.h"

#include "shell/mainwindow.h"
#include "wheels/wheel_screens.h"

namespace rlv {

void registerAllScreens()
{
    registerShellScreens();
    // Each part of the program adds its own screens below, one call a part.
    registerWheelScreens();
}

} // namespace rlv
