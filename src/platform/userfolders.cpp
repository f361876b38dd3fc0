#include "platform/userfolders.h"

#include "platform/programfolder.h"
#include "platform/regularfile.h"
#include "platform/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rlv::platform {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Score files and reports of earlier versions are small; a larger file of
// such a name is left where it is rather than copied.
constexpr qint64 kMaxMovedFile = 256LL * 1024 * 1024;

// A name in the folder that no file has yet: the name itself, else
// "name (2).ext", "name (3).ext", ...
QString freeName(const QDir& folder, const QString& name, int attempt)
{
    if (attempt <= 1)
        return folder.filePath(name);
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    return folder.filePath(base + QStringLiteral(" (%1)").arg(attempt)
                           + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

bool exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Moves the file to the target name, never over a file that is there: a
// second name for it first (which fails when the name is taken), or a copy
// where the folders are on different disks. False when it stayed.
bool moveWithoutReplacing(const QString& source, const QString& target, bool* taken)
{
    *taken = false;
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (::link(from.constData(), to.constData()) != 0) {
        if (errno == EEXIST) {
            *taken = true;
            return false;
        }
        QByteArray bytes;
        if (readRegularFile(source, kMaxMovedFile, &bytes) != FileProblem::None || exists(target)
            || !writeFileSafely(target, bytes).ok())
            return false;
    }
    ::chmod(to.constData(), 0600);
    if (::unlink(from.constData()) != 0) {
        ::unlink(to.constData()); // it could not leave: keep one copy only
        return false;
    }
    return true;
}

QString& overridden()
{
    static QString folder;
    return folder;
}

} // namespace

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.startsWith(QLatin1Char('/')))
        return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        return QFile::decodeName(found->pw_dir);
    return QString();
}

QStringList userFolderChoices(const QString& name)
{
    const QString home = homeFolder();
    if (home.isEmpty())
        return {};
    // Qt finds the documents folder through HOME; without it, the one under
    // the home folder of the user database.
    const QString documents = qEnvironmentVariable("HOME").startsWith(QLatin1Char('/'))
                                  ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : QDir(home).filePath(QStringLiteral("Documents"));
    QStringList choices;
    // A documents folder set to the home folder itself is no documents folder.
    if (!documents.isEmpty() && QDir::cleanPath(documents) != QDir::cleanPath(home))
        choices << QDir(documents).filePath(name);
    const QString inHome = QDir(home).filePath(name);
    if (!choices.contains(inHome))
        choices << inHome;
    return choices;
}

bool usablePrivateFolder(const QString& folder, int* error)
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (!QDir().mkpath(parent) || ::mkdir(native.constData(), 0700) != 0) {
            *error = errno;
            return false;
        }
    } else if (!S_ISDIR(st.st_mode)) {
        *error = ENOTDIR;
        return false;
    }
    if (::access(native.constData(), W_OK | X_OK) != 0) {
        *error = errno;
        return false;
    }
    return true;
}

QString userFilesFolder()
{
    if (!overridden().isEmpty())
        return overridden();
    for (const QString& folder : userFolderChoices(QStringLiteral("Relavisor"))) {
        int error = 0;
        if (usablePrivateFolder(folder, &error))
            return folder;
    }
    const QString home = homeFolder();
    return home.isEmpty() ? programFolder() : home;
}

void setUserFilesFolder(const QString& folder)
{
    overridden() = folder;
}

bool isUserFileName(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("rlb") || suffix == QLatin1String("rtf") || suffix == QLatin1String("txt");
}

MovedFiles moveEarlierUserFiles()
{
    MovedFiles result;
    const QDir program(programFolder());
    QStringList names;
    // Regular files only, not links: a link there is the user's own doing.
    for (const QFileInfo& info : program.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
        if (isUserFileName(info.fileName()))
            names << info.fileName();
    if (names.isEmpty())
        return result;
    result.folder = userFilesFolder();
    const QDir folder(result.folder);
    if (folder.canonicalPath() == program.canonicalPath())
        return {};
    for (const QString& name : names) {
        bool moved = false;
        QString target;
        for (int attempt = 1; attempt < 1000; ++attempt) {
            target = freeName(folder, name, attempt);
            if (exists(target))
                continue;
            bool taken = false;
            moved = moveWithoutReplacing(program.filePath(name), target, &taken);
            if (moved || !taken)
                break;
        }
        if (!moved) {
            result.left << name;
            continue;
        }
        const QString movedName = QFileInfo(target).fileName();
        result.moved << movedName;
        if (movedName != name)
            result.renamed << name + QStringLiteral(" heet nu ") + movedName;
    }
    return result;
}

QString movedFilesMessage(const MovedFiles& moved)
{
    if (moved.moved.isEmpty() && moved.left.isEmpty())
        return QString();
    QString text;
    if (!moved.moved.isEmpty())
        text = QStringLiteral("De score-bestanden en verslagen die in de map van het programma stonden, zijn "
                              "verplaatst naar de map:")
               + CRLF + QDir::toNativeSeparators(moved.folder) + CRLF + CRLF
               + QStringLiteral("Daar beginnen voortaan ook de vensters voor openen en opslaan.");
    if (!moved.renamed.isEmpty())
        text += CRLF + CRLF
                + QStringLiteral("Daar stond al een bestand met dezelfde naam; deze bestanden kregen een nieuwe naam: ")
                + moved.renamed.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (!moved.left.isEmpty())
        text += (text.isEmpty() ? QString() : CRLF + CRLF)
                + QStringLiteral("Deze bestanden konden niet worden verplaatst en staan nog in de map van het programma (")
                + QDir::toNativeSeparators(QDir(programFolder()).absolutePath()) + QStringLiteral("): ")
                + moved.left.join(QStringLiteral(", ")) + QStringLiteral(".");
    return text;
}

} // namespace rlv::platform
