/*
 * Holds one replaceable page procedure in a function-local static and calls it when one is set.
 */
#include "printing/printen_uitslag.h"

namespace rlv {

std::function<void()>& printen_uitslag_procedure()
{
    static std::function<void()> procedure;
    return procedure;
}

void printen_uitslag()
{
    if (const std::function<void()>& procedure = printen_uitslag_procedure())
        procedure();
}

} // namespace rlv
