// The one way the program writes a file of the user's (score files,
// reports): the bytes go to a new file in the folder of the old one, a file
// without a name, each write checked and nothing held back in a buffer, then
// to the disk (fsync); only then does the new file get a short name of its
// own and take the old one's place, in one step. Any error on the way leaves
// the old file as it was, and a program killed on the way leaves nothing.
//
// Only a regular file is ever replaced: a FIFO, a device, a socket or a
// folder that the name (or a link by it) stands for is refused untouched.
// A name that is a link replaces the file it points to, found as the system
// finds it; the link stays.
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
// the user only (0600); a file that is replaced keeps its permissions and,
// where the system allows it, its owner.
WriteResult writeFileSafely(const QString& path, const QByteArray& bytes);

// What went wrong, in Dutch, as the end of a sentence ("de schijf is vol").
QString writeProblemText(WriteProblem problem);

// The problem a system error stands for.
WriteResult writeFailure(int error);

// A file being made in a folder that gets its name only once it is whole.
// Where the system can (Linux, most file systems) it has no name at all
// until then, so that nothing is left when the program is killed; else it
// is a hidden file of a short name of its own (".rlv-" and six letters).
// Made readable and writable by the user only. Dropped without a name, the
// file is gone.
class UnnamedFile {
public:
    explicit UnnamedFile(const QString& folder);
    ~UnnamedFile();
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;

    // The errno of making it; 0 when it was made.
    int error() const { return m_error; }
    int descriptor() const { return m_fd; }
    // A name under which another part of the program may open the file to
    // write it, while it has no name of its own.
    QString openName() const;

    // Every byte to the file, then to the disk; 0 or the errno.
    int write(const QByteArray& bytes);
    // What was written (by this object or under openName) to the disk.
    int sync();
    // Gives the file this name if nothing has it: no file and no link is
    // ever replaced or followed (EEXIST when the name is taken).
    int nameAs(const QString& path);
    // Puts the file in the place of whatever path names, in one step.
    int replace(const QString& path);

private:
    QByteArray m_folder;
    QByteArray m_temporary; // its name, when it had to have one
    int m_fd = -1;
    int m_error = 0;
    bool m_named = false;
};

// The folder's own entry on the disk too, after a name in it changed.
void syncFolder(const QString& folder);

} // namespace rlv::platform
