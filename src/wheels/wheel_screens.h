// Registers the wheels screen and the score-table screen by their form names.
#pragma once

namespace rlv {

void registerWheelScreens();

} // namespace rlv
