// The folders of the user's own files: the score files and reports the
// educator saves ("Relavisor") and the printed pages ("Relavisor-afdrukken"),
// each in the user's documents folder, else in the home folder; made
// readable by the user only. The program's own files stay in its folder
// (programfolder.h), which stays the current folder.
#pragma once

#include <QString>
#include <QStringList>

namespace rlv::platform {

// The home folder: HOME when it is an absolute path, else the user
// database's; empty when neither is known.
QString homeFolder();

// Where a folder of that name may go, best first: in the documents folder
// (when there is one other than the home folder itself), then in the home
// folder.
QStringList userFolderChoices(const QString& name);

// Makes the folder (0700, its parents as needed) if it is not there; true
// when it is a folder that can be written to, else false with the errno.
bool usablePrivateFolder(const QString& folder, int* error);

// The folder of the score files and reports, made on first use: the first
// usable of userFolderChoices("Relavisor"), else the home folder, else the
// program's folder. The file dialogs of both start there.
QString userFilesFolder();
// Tests and tools point the program at another folder (empty: the above).
void setUserFilesFolder(const QString& folder);

// Score files and reports that earlier versions saved in the program's
// folder, moved into the user's folder once. One start of the program at a
// time moves them (a second one started at the same moment waits, then
// finds nothing left to move); a file is removed from the program's folder
// only once it is whole in the user's folder, and never replaces a file
// there. Names that are not text (not UTF-8) get the name the file dialogs
// show for them, so that they can be opened.
struct MovedFiles {
    QString folder;         // where they went
    QStringList moved;      // their names there
    QStringList renamed;    // of those, the ones that got a new name (a file of theirs was there)
    QStringList unreadable; // of those, the ones whose names were not text, by their new names
    QStringList left;       // could not be moved (and stay where they were)
};
// Whether a file of the program's folder is one of the user's: a score file
// (.rlb) or a report (.rtf, .txt); the program installs none of these kinds.
bool isUserFileName(const QString& name);
MovedFiles moveEarlierUserFiles();
// The Dutch notice of the move; empty when nothing was to be moved.
QString movedFilesMessage(const MovedFiles& moved);

// Tests make the move go as between two disks (a copy, then the removal),
// also where the folders share one.
void setMoveAsBetweenDisks(bool copy);

} // namespace rlv::platform
