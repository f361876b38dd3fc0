// The printed results table, called by the score-table screen's print entry.
// The printed pages install the page procedure; while none is installed
// that entry does nothing.
#pragma once

#include <functional>

namespace rlv {

std::function<void()>& printen_uitslag_procedure();

// Prints the results table on the platform printer (nothing when no page
// procedure is installed). Errors of the page go to the caller.
void printen_uitslag();

} // namespace rlv
