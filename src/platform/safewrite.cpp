#include "platform/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rlv::platform {

namespace {

WriteResult failure(int error)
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

// The name of the file a path stands for: links followed, also a link to a
// file that does not exist yet (which is then made where the link points).
QString fileBehind(const QString& path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        const QString next = QFileInfo(target).symLinkTarget();
        if (next.isEmpty())
            return target;
        target = QFileInfo(next).absoluteFilePath();
    }
    return target; // a loop of links: the write below fails on it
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

} // namespace

WriteResult writeFileSafely(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return {WriteProblem::NoName, 0};
    const QString target = fileBehind(path);
    const QByteArray nativeTarget = QFile::encodeName(target);

    struct stat old {};
    const bool replaces = ::stat(nativeTarget.constData(), &old) == 0;
    if (replaces) {
        if (S_ISDIR(old.st_mode))
            return {WriteProblem::Folder, EISDIR};
        if (!S_ISREG(old.st_mode))
            return {WriteProblem::NotRegular, 0};
        // A file the user made read-only is not replaced behind its back.
        if (::access(nativeTarget.constData(), W_OK) != 0)
            return failure(errno);
    } else if (errno != ENOENT) {
        return failure(errno);
    }

    const QFileInfo info(target);
    QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName())
                           + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // made 0600
    if (fd < 0)
        return failure(errno);
    int error = 0;
    if (replaces && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (error == 0)
        error = writeThrough(fd, bytes);
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), nativeTarget.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return failure(error);
    }
    // The new name itself on the disk too (not every system can).
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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
