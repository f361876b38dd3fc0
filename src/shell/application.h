// Application-wide set-up: name, Dutch translations, the program's folder,
// the command line and what the program says when it cannot start.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QApplication;
class QIcon;

namespace rlv {

void prepareApplication(QApplication& app);

// The program's icon, read from the program's folder once.
const QIcon& applicationIcon();

// Moves the score files and reports that earlier versions saved in the
// program's folder into the user's folder, and says so (once: after the
// move none are left there).
void moveEarlierFilesOnce();

// What the command line asks for.
struct StartOptions {
    // "--alle-onderdelen": the main window also shows the entries it keeps hidden.
    bool alleOnderdelen = false;
};

// The options of a command line (its first word is the program). Anything
// it does not know gives no options and a Dutch line that says why.
std::optional<StartOptions> parseStartOptions(const QStringList& arguments, QString* error);

// The line the program writes when there is no screen to show itself on.
QString noDisplayMessage();

// Around making the application object: Qt's messages about the window
// system are held back, and when no display can be reached the program
// writes noDisplayMessage() as its only line and ends with exit code 1.
// The end of the guard passes on what was held.
void beginDisplayGuard();
void endDisplayGuard();

} // namespace rlv
