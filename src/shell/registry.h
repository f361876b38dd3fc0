// Every screen of the program is registered here by its form name, so that
// the main window's entries find it.
#pragma once

namespace rlv {

void registerAllScreens();

} // namespace rlv
