// The one seam through which every modal question and dialog of the program
// passes: message boxes, file, font and printer dialogs, pop-up menus, help
// and ending the program. The program installs the Qt implementation; tests
// install a scripted one that answers in advance and records what was shown.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

namespace rlv::platform {

// Message box buttons, icons and defaults, with the classic values so that
// they combine by adding.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application title, shown on boxes without a title of their own.
QString appTitle();

struct MessageRequest {
    QString text;   // exactly as the program built it (line ends untouched)
    int style = vbOKOnly;
    QString title;  // the title shown: the given one, or the application title

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return (style & 0x300) >> 8; } // 0-based
    // The result of the button that is the default (what Enter chooses).
    int defaultResult() const;
    // The results the box offers, in button order.
    QList<int> results() const;
};

// Flags of the file and printer dialogs, with their classic values.
enum DialogFlag : long {
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHelpButton = 0x10,
    cdlOFNFileMustExist = 0x1000,
    cdlPDPrintSetup = 0x40,
    cdlPDHelpButton = 0x800,
    cdlPDDisablePrintToFile = 0x80000,
};

struct FileDialogRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString filter;      // "description|pattern|description|pattern"
    int filterIndex = 1;
    QString initialDir;
    QString fileName;
    QString defaultExt;
    long flags = 0;
    QString helpFile;
    int helpContext = 0;
};

struct FileDialogResult {
    bool accepted = false; // false: the user cancelled
    QString fileName;      // full path of the chosen file
    QString fileTitle;     // the chosen file's name without its folder
};

struct PrintSetupRequest {
    long flags = 0;
    QString title; // empty: the dialog's own title
    QString helpFile;
    int helpContext = 0;
    // What the page to be printed fixes itself: its orientation, and A4
    // paper. The dialog shows it and offers no other choice where it can.
    std::optional<QPageLayout::Orientation> orientation;
    bool a4 = false;
    // What is printed may run to several pages (a report), not one page.
    bool severalPages = false;
};

struct FontRequest {
    QFont initial;
    long flags = 0;
    QString helpFile;
    int helpContext = 0;
};

struct HelpRequest {
    QString file;
    int command = 1; // 1: the topic of a context number
    int context = 0;
};

class Ui {
public:
    virtual ~Ui() = default;
    virtual int messageBox(const MessageRequest& request) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
    // Lets the user set up the printer; false when cancelled.
    virtual bool printSetup(const PrintSetupRequest& request, QPrinter* printer) = 0;
    virtual std::optional<QFont> fontDialog(const FontRequest& request) = 0;
    virtual void help(const HelpRequest& request) = 0;
    // Shows a pop-up menu and returns the chosen action (nullptr: none).
    virtual QAction* popupMenu(QMenu* menu, const QPoint& globalPos) = 0;
    virtual void endProgram() = 0;
};

// The seam in use. Without an installed one, the Qt implementation.
Ui& ui();
// Installs a seam (not owned); nullptr goes back to the Qt implementation.
void setUi(Ui* seam);

// The classic message box call: text, style, optional title.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// Turns the program's line ends into what a widget shows: CR LF, LF CR,
// a lone CR and a lone LF each become one line break.
QString displayLines(const QString& text);

// Splits a "description|pattern|..." filter into Qt name filters, pattern
// matching ignoring case.
QStringList nameFiltersFromPipes(const QString& filter);

} // namespace rlv::platform

namespace rlv::platform {
// The application's help file, which F1 opens ("rlv-help-bm.hlp" at start).
QString& applicationHelpFile();
// Opens a help file at a context through the seam.
void showHelp(const QString& file, int context);
} // namespace rlv::platform
