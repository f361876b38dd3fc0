// Reading a file of the program's own kinds (score files, help files,
// pictures, databases) safely: only a regular file is opened, so a FIFO, a
// device or a socket given that name never blocks or floods the program,
// and no more is read than the caller's bound.
//
// Only QtCore and the system are used, so the asset generator can share it.
#pragma once

#include <QByteArray>
#include <QString>

namespace rlv::platform {

enum class FileProblem {
    None,
    NotFound,     // no such file (its folder exists)
    NoFolder,     // its folder does not exist
    Folder,       // a folder of that name
    NotRegular,   // a FIFO, a device or a socket
    TooLarge,     // more bytes than the caller allows
    NoPermission, // the system refuses to open it for reading
    ReadFailed,   // opened, but reading failed
};

// Reads the regular file at path whole, if it holds at most maxBytes bytes.
// Opening never waits: a path that is no regular file is refused.
FileProblem readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes);
// The same by the bytes of the file's name (also a name that is no text).
FileProblem readRegularFile(const QByteArray& nativePath, qint64 maxBytes, QByteArray* bytes);

// Whether path names a regular file (after following links), without
// opening it.
bool isRegularFile(const QString& path);

// What went wrong, in Dutch, as the end of a sentence ("bestaat niet").
QString fileProblemText(FileProblem problem);

} // namespace rlv::platform
