#include "platform/safewrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rlv::platform {

namespace {

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return (folder.endsWith('/') ? folder : folder + '/') + name;
}

// The name of the file a path stands for, found as the system finds it:
// each folder by its real path, and the text of a link read from the real
// folder the link lies in (so that ".." in it starts there), again until
// the name is no link. A link to a file that does not exist yet gives the
// name it points to, where the file is then made. Empty, with the errno,
// when a folder on the way is missing or the links go round.
QByteArray fileBehind(const QString& path, int* error)
{
    QByteArray current = QFile::encodeName(path);
    if (!current.startsWith('/')) {
        char here[PATH_MAX];
        if (!::getcwd(here, sizeof here)) {
            *error = errno;
            return {};
        }
        current = joined(QByteArray(here), current);
    }
    for (int hops = 0; hops <= 40; ++hops) {
        char* real = ::realpath(folderOf(current).constData(), nullptr);
        if (!real) {
            *error = errno;
            return {};
        }
        const QByteArray folder(real);
        std::free(real);
        const QByteArray file = joined(folder, current.mid(current.lastIndexOf('/') + 1));
        struct stat st {};
        if (::lstat(file.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return file;
        QByteArray text(PATH_MAX, '\0');
        const ssize_t n = ::readlink(file.constData(), text.data(), size_t(text.size()));
        if (n <= 0 || n >= text.size()) {
            *error = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        text.truncate(n);
        current = text.startsWith('/') ? text : joined(folder, text);
    }
    *error = ELOOP;
    return {};
}

// Every byte to the descriptor, then to the disk.
int writeThrough(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    if (::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

QByteArray descriptorName(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// A short hidden name of its own in the folder, whatever the length of the
// name the file is for.
QByteArray shortName(const QByteArray& folder)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = ".rlv-";
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return joined(folder, name);
}

} // namespace

WriteResult writeFailure(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return {WriteProblem::DiskFull, error};
    case EACCES:
    case EPERM:
    case EROFS:
        return {WriteProblem::NoPermission, error};
    case ENOENT:
    case ENOTDIR:
        return {WriteProblem::NoFolder, error};
    case EISDIR:
        return {WriteProblem::Folder, error};
    default:
        return {WriteProblem::WriteFailed, error};
    }
}

UnnamedFile::UnnamedFile(const QString& folder) : m_folder(QFile::encodeName(folder))
{
    m_fd = ::open(m_folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd >= 0) {
        // Named later through its descriptor's name, which needs /proc.
        if (::access(descriptorName(m_fd).constData(), W_OK) == 0) {
            ::fchmod(m_fd, 0600); // whatever the umask
            return;
        }
        ::close(m_fd);
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        m_error = errno;
        return;
    }
    // A file system that cannot make a file without a name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary = shortName(m_folder);
        m_fd = ::open(m_temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_error = errno;
        m_temporary.clear();
    } else {
        ::fchmod(m_fd, 0600);
    }
}

UnnamedFile::~UnnamedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_named && !m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

QString UnnamedFile::openName() const
{
    return QFile::decodeName(m_temporary.isEmpty() ? descriptorName(m_fd) : m_temporary);
}

int UnnamedFile::write(const QByteArray& bytes)
{
    return m_fd < 0 ? EBADF : writeThrough(m_fd, bytes);
}

int UnnamedFile::sync()
{
    if (m_fd < 0)
        return EBADF;
    return ::fsync(m_fd) != 0 && errno != EINVAL ? errno : 0;
}

int UnnamedFile::nameAs(const QString& path)
{
    if (m_fd < 0 || m_named)
        return EBADF;
    const QByteArray name = QFile::encodeName(path);
    if (m_temporary.isEmpty()) {
        // A new name never follows or replaces whatever has it.
        if (::linkat(AT_FDCWD, descriptorName(m_fd).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0) {
            const int error = errno;
            if (error != ENOENT || ::linkat(m_fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) != 0)
                return error;
        }
    } else if (::renameat2(AT_FDCWD, m_temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        if (::link(m_temporary.constData(), name.constData()) != 0)
            return errno;
        ::unlink(m_temporary.constData());
    }
    m_named = true;
    return 0;
}

int UnnamedFile::replace(const QString& path)
{
    if (m_fd < 0 || m_named)
        return EBADF;
    const QByteArray name = QFile::encodeName(path);
    if (!m_temporary.isEmpty()) {
        if (::rename(m_temporary.constData(), name.constData()) != 0)
            return errno;
        m_named = true;
        return 0;
    }
    // A short name first, which takes the place of the old file at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = shortName(m_folder);
        const int error = nameAs(QFile::decodeName(temporary));
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        if (::rename(temporary.constData(), name.constData()) != 0) {
            const int failed = errno;
            ::unlink(temporary.constData());
            m_named = false; // without a name again: gone when dropped
            return failed;
        }
        return 0;
    }
    return EEXIST;
}

void syncFolder(const QString& folder)
{
    // Not every system can.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

WriteResult writeFileSafely(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return {WriteProblem::NoName, 0};
    int error = 0;
    const QByteArray target = fileBehind(path, &error);
    if (target.isEmpty())
        return writeFailure(error);

    struct stat old {};
    const bool replaces = ::stat(target.constData(), &old) == 0;
    if (replaces) {
        if (S_ISDIR(old.st_mode))
            return {WriteProblem::Folder, EISDIR};
        if (!S_ISREG(old.st_mode))
            return {WriteProblem::NotRegular, 0};
        // A file the user made read-only is not replaced behind its back.
        if (::access(target.constData(), W_OK) != 0)
            return writeFailure(errno);
    } else if (errno != ENOENT) {
        return writeFailure(errno);
    }

    const QString folder = QFile::decodeName(folderOf(target));
    UnnamedFile file(folder);
    if (file.error() != 0)
        return writeFailure(file.error());
    if (replaces) {
        // The owner first (which clears set-id bits), then the mode.
        if (::fchown(file.descriptor(), old.st_uid, old.st_gid) != 0)
            (void)::fchown(file.descriptor(), uid_t(-1), old.st_gid);
        if (::fchmod(file.descriptor(), old.st_mode & 07777) != 0)
            return writeFailure(errno);
    }
    error = file.write(bytes);
    if (error == 0)
        error = file.replace(QFile::decodeName(target));
    if (error != 0)
        return writeFailure(error);
    syncFolder(folder);
    return {};
}

QString writeProblemText(WriteProblem problem)
{
    switch (problem) {
    case WriteProblem::None: return QString();
    case WriteProblem::NoName: return QStringLiteral("heeft geen naam");
    case WriteProblem::NoFolder: return QStringLiteral("staat in een map die niet bestaat");
    case WriteProblem::Folder: return QStringLiteral("is een map en geen bestand");
    case WriteProblem::NotRegular: return QStringLiteral("is geen gewoon bestand");
    case WriteProblem::NoPermission: return QStringLiteral("mag niet worden geschreven");
    case WriteProblem::DiskFull: return QStringLiteral("kan niet worden geschreven: de schijf is vol");
    case WriteProblem::WriteFailed: return QStringLiteral("kan niet worden geschreven");
    }
    return QString();
}

} // namespace rlv::platform
