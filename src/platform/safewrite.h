// The one way the program writes a file of the user's (score files,
// reports): the bytes go to a new file beside the old one, each write
// checked and nothing held back in a buffer, then to the disk (fsync); only
// then does the new file take the old one's place, in one step. Any error
// on the way removes the new file and leaves the old file as it was.
//
// Only a regular file is ever replaced: a FIFO, a device, a socket or a
// folder that the name (or a link by it) stands for is refused untouched.
// A name that is a link replaces the file it points to; the link stays.
//
// Only QtCore and the system are used.
#pragma once

#include <QByteArray>
#include <QString>

namespace rlv::platform {

enum class WriteProblem {
    None,
    NoName,       // an empty name
    NoFolder,     // its folder does not exist
    Folder,       // a folder of that name
    NotRegular,   // a FIFO, a device or a socket
    NoPermission, // the file or its folder may not be written
    DiskFull,     // no room (or quota) left
    WriteFailed,  // another failure of the system
};

struct WriteResult {
    WriteProblem problem = WriteProblem::None;
    int error = 0; // the system's errno, when it gave one
    bool ok() const { return problem == WriteProblem::None; }
};

// Writes bytes as the file at path. A new file is readable and writable by
// the user only (0600); a file that is replaced keeps its permissions.
WriteResult writeFileSafely(const QString& path, const QByteArray& bytes);

// What went wrong, in Dutch, as the end of a sentence ("de schijf is vol").
QString writeProblemText(WriteProblem problem);

} // namespace rlv::platform
