#include "platform/userfolders.h"

#include "platform/programfolder.h"
#include "platform/regularfile.h"
#include "platform/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rlv::platform {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Score files and reports of earlier versions are small; a larger file of
// such a name is left where it is rather than copied.
constexpr qint64 kMaxMovedFile = 256LL * 1024 * 1024;

// A name for the file in the folder: the name itself, else
// "name (2).ext", "name (3).ext", ...
QByteArray candidateName(const QByteArray& folder, const QByteArray& name, int attempt)
{
    const QByteArray path = folder + '/';
    if (attempt <= 1)
        return path + name;
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray base = dot > 0 ? name.left(dot) : name;
    const QByteArray suffix = dot > 0 ? name.mid(dot) : QByteArray();
    return path + base + " (" + QByteArray::number(attempt) + ")" + suffix;
}

bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

bool& asBetweenDisks()
{
    static bool copy = false;
    return copy;
}

// The source goes, now that the file is whole under its new name. When it
// cannot go, the new name goes again (one copy only), unless the source is
// gone after all: then the new one is the last and stays.
bool removeSource(const QByteArray& from, const QByteArray& to)
{
    if (::unlink(from.constData()) == 0 || !exists(from))
        return true;
    ::unlink(to.constData());
    return false;
}

// Moves the file to the target name, never over a file or a link that is
// there (*taken when the name is taken): a second name for the file, or
// where the folders are on different disks a copy, made without a name and
// given the target name once it is whole on the disk. False when it stayed.
bool moveWithoutReplacing(const QByteArray& from, const QByteArray& folder, const QByteArray& to, bool* taken)
{
    *taken = false;
    if (!asBetweenDisks()) {
        if (::link(from.constData(), to.constData()) == 0) {
            ::chmod(to.constData(), 0600);
            syncFolder(QFile::decodeName(folder));
            return removeSource(from, to);
        }
        if (errno == EEXIST) {
            *taken = true;
            return false;
        }
    }
    QByteArray bytes;
    if (readRegularFile(from, kMaxMovedFile, &bytes) != FileProblem::None)
        return false;
    UnnamedFile copy(QFile::decodeName(folder));
    if (copy.error() != 0 || copy.write(bytes) != 0)
        return false;
    if (const int error = copy.nameAs(QFile::decodeName(to)); error != 0) {
        *taken = error == EEXIST;
        return false;
    }
    syncFolder(QFile::decodeName(folder));
    return removeSource(from, to);
}

// The score files and reports in the folder, by the bytes of their names:
// regular files only, not links (a link there is the user's own doing).
QList<QByteArray> userFilesIn(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        struct stat st {};
        if (isUserFileName(QFile::decodeName(name)) && ::lstat((folder + '/' + name).constData(), &st) == 0
            && S_ISREG(st.st_mode))
            names << name;
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Held while the files are moved: one start of the program at a time.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

} // namespace

void setMoveAsBetweenDisks(bool copy)
{
    asBetweenDisks() = copy;
}

namespace {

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
        // Another start of the program may make it at this very moment:
        // then it is as good as made here.
        if (!QDir().mkpath(parent) || (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            || ::stat(native.constData(), &st) != 0) {
            *error = errno;
            return false;
        }
    }
    if (!S_ISDIR(st.st_mode)) {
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
    const QByteArray program = QFile::encodeName(QDir(programFolder()).absolutePath());
    if (userFilesIn(program).isEmpty())
        return result;
    result.folder = userFilesFolder();
    if (QDir(result.folder).canonicalPath() == QDir(programFolder()).canonicalPath())
        return {};
    // One start at a time: a second one waits here, then lists again and
    // finds what the first moved gone.
    const FolderLock lock(result.folder);
    const QByteArray folder = QFile::encodeName(QDir(result.folder).absolutePath());
    for (const QByteArray& name : userFilesIn(program)) {
        // A name that is no text gets the name the dialogs show for it.
        const QString shown = QFile::decodeName(name);
        const QByteArray newName = QFile::encodeName(shown);
        bool moved = false;
        QByteArray target;
        for (int attempt = 1; attempt < 1000; ++attempt) {
            target = candidateName(folder, newName, attempt);
            if (exists(target))
                continue;
            bool taken = false;
            moved = moveWithoutReplacing(program + '/' + name, folder, target, &taken);
            if (moved || !taken)
                break;
        }
        if (!moved) {
            result.left << shown;
            continue;
        }
        const QString movedName = QFileInfo(QFile::decodeName(target)).fileName();
        result.moved << movedName;
        if (newName != name)
            result.unreadable << movedName;
        else if (movedName != shown)
            result.renamed << shown + QStringLiteral(" heet nu ") + movedName;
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
    if (!moved.unreadable.isEmpty())
        text += CRLF + CRLF
                + QStringLiteral("De naam van deze bestanden was geen leesbare tekst; ze heten nu: ")
                + moved.unreadable.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (!moved.left.isEmpty())
        text += (text.isEmpty() ? QString() : CRLF + CRLF)
                + QStringLiteral("Deze bestanden konden niet worden verplaatst en staan nog in de map van het programma (")
                + QDir::toNativeSeparators(QDir(programFolder()).absolutePath()) + QStringLiteral("): ")
                + moved.left.join(QStringLiteral(", ")) + QStringLiteral(".");
    return text;
}

} // namespace rlv::platform
