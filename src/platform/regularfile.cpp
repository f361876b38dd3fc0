/*
 * Opens a file by name, judges it by its open descriptor and reads it into memory under a byte
 * bound, with each failure turned into a FileProblem that fileProblemText puts into words. The
 * QString overload only encodes the name for the byte overload, which does the work.
 */
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rlv::platform {

namespace {

FileProblem openProblem(const QString& path, int error)
{
    switch (error) {
    case ENOENT:
        // ENOENT is the same for a missing file and a missing folder, so the folder is looked up
        // to tell them apart.
        return QFileInfo(path).absoluteDir().exists() ? FileProblem::NotFound : FileProblem::NoFolder;
    case ENOTDIR:
        return FileProblem::NoFolder;
    case EACCES:
    case EPERM:
        return FileProblem::NoPermission;
    // Opening a folder just for reading normally succeeds; the S_ISDIR check in readRegularFile
    // finds those.
    case EISDIR:
        return FileProblem::Folder;
    case ENXIO: // a FIFO without a writer, a socket
        return FileProblem::NotRegular;
    default:
        return FileProblem::ReadFailed;
    }
}

} // namespace

FileProblem readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    return readRegularFile(QFile::encodeName(path), maxBytes, bytes);
}

FileProblem readRegularFile(const QByteArray& native, qint64 maxBytes, QByteArray* bytes)
{
    // Filled again only on success, so after a failure the caller holds an empty array.
    bytes->clear();
    if (native.isEmpty())
        return FileProblem::NotFound;
    const QString path = QFile::decodeName(native);
    // Non-blocking, so that opening a FIFO returns at once; the check on the
    // open descriptor then refuses it, with no gap for the name to change.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return openProblem(path, errno);
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FileProblem::ReadFailed;
    if (S_ISDIR(st.st_mode))
        return FileProblem::Folder;
    if (!S_ISREG(st.st_mode))
        return FileProblem::NotRegular;
    if (st.st_size > maxBytes)
        return FileProblem::TooLarge;
    // The size may change while it is read: never read more than the bound.
    QByteArray data;
    // The spare byte lets an unchanged file end without growing the buffer: 100 bytes get 101, one
    // read fills 100 and the next returns 0.
    data.resize(qsizetype(st.st_size) + 1);
    qint64 have = 0;
    for (;;) {
        if (have == data.size()) {
            if (have > maxBytes)
                return FileProblem::TooLarge;
            // The cap of maxBytes + 1 tells a file that just fits from one too long. With a bound
            // of 10000, a file that was empty at fstat but keeps growing gets 1, 4096, 8192, then
            // 10001 bytes, and is refused once those are full.
            data.resize(qsizetype(qMin<qint64>(maxBytes + 1, qMax<qint64>(have * 2, 4096))));
        }
        const ssize_t n = ::read(fd, data.data() + have, size_t(data.size() - have));
        if (n < 0) {
            // A signal came before any byte was read; the same read is tried again.
            if (errno == EINTR)
                continue;
            return errno == EACCES || errno == EPERM ? FileProblem::NoPermission : FileProblem::ReadFailed;
        }
        if (n == 0)
            break;
        have += n;
    }
    if (have > maxBytes)
        return FileProblem::TooLarge;
    data.truncate(qsizetype(have));
    *bytes = std::move(data);
    return FileProblem::None;
}

bool isRegularFile(const QString& path)
{
    struct stat st {};
    // Tells only how things stand now; readRegularFile checks again on what it opens.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString fileProblemText(FileProblem problem)
{
    switch (problem) {
    case FileProblem::None: return QString();
    case FileProblem::NotFound: return QStringLiteral("bestaat niet");
    case FileProblem::NoFolder: return QStringLiteral("staat in een map die niet bestaat");
    case FileProblem::Folder: return QStringLiteral("is een map en geen bestand");
    case FileProblem::NotRegular: return QStringLiteral("is geen gewoon bestand");
    case FileProblem::TooLarge: return QStringLiteral("is te groot");
    case FileProblem::NoPermission: return QStringLiteral("mag niet worden gelezen");
    case FileProblem::ReadFailed: return QStringLiteral("kan niet worden gelezen");
    }
    return QString();
}

} // namespace rlv::platform
