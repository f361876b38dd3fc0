// The printer the program prints on: one for the whole run, chosen and set
// up in the print set-up dialog and then drawn on by the page procedures.
#pragma once

class QPrinter;

namespace rlv::platform {

struct PrintSetupRequest;

QPrinter& platformPrinter();

// Shows the print set-up dialog for the run's printer. What the request
// says the page fixes is put on the printer first, so that the dialog shows
// the page as it will print; Cancel leaves the printer as it was before.
// False when cancelled.
bool setUpPrinter(const PrintSetupRequest& request);

} // namespace rlv::platform
