// The fuzz targets run without a user interface: a message box that the code
// under test would show is answered at once with its first button.
#include "platform/ui.h"

int rlv::platform::MsgBox(const QString&, int, const QString&)
{
    return vbOK;
}
