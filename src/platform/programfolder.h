// The program's folder: where the executable and every asset it opens
// (pictures, databases, help files) live.
#pragma once

#include <QString>

namespace rlv::platform {

QString programFolder();
// Tests and tools point the program at another folder.
void setProgramFolder(const QString& folder);
// Makes the program's folder the current directory.
bool enterProgramFolder();
// Full path of a file of the program's folder.
QString programFile(const QString& bareName);

} // namespace rlv::platform
