/*
 * Shows an error in a box with OK and, if the caller allows it, Cancel; error number 0 shows no
 * box and counts as OK.
 */
#include "shell/error_routines.h"

#include "platform/ui.h"

namespace rlv {

using namespace platform;

bool ShowErrorMessage(const QString& operation, bool allowCancel, const AppError& error)
{
    if (error.number == 0)
        return true;
    const QString title = QStringLiteral("Error ") + QString::number(error.number) + QStringLiteral(" in ") + operation;
    const QString text = QStringLiteral("De volgende fout is opgetreden:") + QStringLiteral("\r\n\r\n") + error.description;
    const int answer = MsgBox(text, vbExclamation + (allowCancel ? vbOKCancel : vbOKOnly), title);
    return answer == vbOK;
}

} // namespace rlv
