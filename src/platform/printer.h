// The printer the program prints on: one for the whole run, chosen and set
// up in the print set-up dialog and then drawn on by the page procedures.
#pragma once

class QPrinter;

namespace rlv::platform {

QPrinter& platformPrinter();

} // namespace rlv::platform
