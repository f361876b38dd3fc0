// Reports an unexpected run-time error of an operation to the user.
#pragma once

#include "platform/basics.h"

#include <QString>

namespace rlv {

// Shows "Error <n> in <operation>" with the error's description. Returns true
// when there is nothing to report or the user chose OK, false on Cancel.
bool ShowErrorMessage(const QString& operation, bool allowCancel, const platform::AppError& error);

} // namespace rlv
