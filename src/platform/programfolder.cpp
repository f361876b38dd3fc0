/*
 * Resolves the program's folder on each call: the one given to setProgramFolder(), or the
 * executable's directory when that is empty. A change therefore applies to the next programFile()
 * call.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace rlv::platform {

namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    overridden() = folder;
}

bool enterProgramFolder()
{
    return QDir::setCurrent(programFolder());
}

QString programFile(const QString& bareName)
{
    return QDir(programFolder()).filePath(bareName);
}

} // namespace rlv::platform
