// The program under faults and bad input: a full disk, files that are no
// regular files or far too large, unreadable files, texts of any length,
// missing pictures, printouts without a usable folder, a minimised screen.
// Where the fault lives in the file system, the test makes it there.

#include "platform/boxtext.h"
#include "platform/helpfile.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/regularfile.h"
#include "platform/scriptedui.h"
#include "platform/surface.h"
#include "platform/userfolders.h"
#include "printing/print_service.h"
#include "platform/richtextbox.h"
#include "platform/safewrite.h"
#include "questionnaires/explanations.h"
#include "disk_fixture.h"
#include "report_screen_fixture.h"
#include "report/verslag_handplan.h"
#include "scores/current_scores.h"
#include "scores/scorefile.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/openingsscherm.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rlv;
using namespace rlv::platform;

namespace {

// Encodes a record whose fields are all filled, so a test that spoils the file, its size or its
// rights knows the fault is not in the contents. The same name gives the same field values; only
// the name can be chosen, which the test of long names uses.
QByteArray validScoreFile(const QString& naam = QStringLiteral("Kind Voorbeeld"))
{
    ScoreFileRecord r;
    r.versieregel = tagLine();
    r.naam = naam;
    r.geslacht = QStringLiteral("v");
    r.leeftijd = QStringLiteral("4");
    r.ingevuld_door = QStringLiteral("juf Els");
    // 2004 is a leap year, so this is a date that exists.
    r.invuldatum = QStringLiteral("29 feb 2004");
    // The answers count from 1, not 0: 1 to 16 for the A1 and B1 lists here, 1 to 8 for A2 and B2
    // below.
    for (int i = 1; i <= 16; ++i)
        r.antwoorden_A1[i] = r.antwoorden_B1[i] = 2.0f;
    for (int q = 1; q <= 8; ++q) {
        r.antwoorden_A2[q] = 1;
        r.antwoorden_B2[q] = 6;
    }
    QByteArray bytes;
    encodeScoreFile(r, &bytes);
    return bytes;
}

using fixture::readBytes;
using fixture::SmallDisk;
using fixture::writeBytes;

// Runs the check in a child process as the user "nobody"; its exit code,
// or -1 when that cannot be done here.
int asOtherUser(const std::function<int()>& check)
{
    const struct passwd* nobody = ::getpwnam("nobody");
    // Only root may take another user's identity, so every other caller gets -1 before anything is
    // forked.
    if (::geteuid() != 0 || !nobody)
        return -1;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: after setuid() the process is no longer root and may not change
        // its group any more.
        if (::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(255);
        ::_exit(check());
    }
    int status = 0;
    // A child killed by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS. A
    // crash in the check thus gives -1, as does a failed fork.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// The drawing is a function that the print service calls with the surface to draw on. It captures
// nothing, so the page can be returned by value and used after this function has ended.
printing::Page simplePage()
{
    printing::Page page;
    page.fileName = QStringLiteral("proefpagina");
    page.draw = [](Surface& s) {
        s.line(500, 500, 5000, 5000);
        s.box(600, 600, 3000, 3000);
    };
    return page;
}

// A home folder of the test's own (with its own desktop settings in
// home/.config) while it lives.
class HomeFolder {
public:
    // The old values are taken in the initialiser list, before the body overwrites them. The
    // folder itself is not made here; the caller makes it.
    explicit HomeFolder(const QString& home) : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        // A set XDG_CONFIG_HOME goes before $HOME/.config, so changing HOME alone could still
        // bring in the desktop settings of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home).filePath(QStringLiteral(".config"))));
    }
    // Runs on each way out of a test, also when a failed check returns early, so a later test does
    // not inherit the folder.
    ~HomeFolder()
    {
        qputenv("HOME", m_home);
        // qgetenv() gives an empty array for a variable that is not set, so an empty value is put
        // back by unsetting it. The XDG rules treat unset and empty alike.
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }

private:
    QByteArray m_home;
    QByteArray m_config;
};

// The permission bits without the file type: a plain file of st_mode 0100644 gives 0644. stat()
// follows a link, so for a link it tells the mode of the file behind it. When nothing can be found
// it gives -1, which equals no real mode.
int mode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// Qt Test calls init() and cleanup() around every test function, and around every row of those
// with a _data function, so each row starts with an empty state, a new seam and a new folder.
// Tests script the answers in the seam first, then work the real windows, then read what the seam
// has recorded.
class TestReliability : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullDiskKeepsTheOldFile();
    void saveNeverReplacesSpecialFiles();
    void fullDiskKeepsTheReport_data();
    void fullDiskKeepsTheReport();
    void reportNeverReplacesSpecialFiles_data();
    void reportNeverReplacesSpecialFiles();
    void dialogsStartInTheUserFolder_data();
    void dialogsStartInTheUserFolder();
    void savedFileModes_data();
    void savedFileModes();
    void earlierFilesMovedOnce();
    void loadRefusesSpecialAndHugeFiles_data();
    void loadRefusesSpecialAndHugeFiles();
    void specialFilesOfTheProgram_data();
    void specialFilesOfTheProgram();
    void unreadableFileIsPermissionDenied();
    void longFieldsInBoxes_data();
    void longFieldsInBoxes();
    void boxesFitTheScreen_data();
    void boxesFitTheScreen();
    void printFolderIsPrivate();
    void printFolderWithoutHome();
    void printFolderFaultsNamed();
    void pictureListMatchesTheBuild();
    void missingPicturesTold();
    void minimisedScreenKeepsItsMenus();

private:
    void startFrame();
    Verslag_handplan* openEditor();
    // Saves the editor's text as the file; the message it gives, if any.
    QString saveReportAs(Verslag_handplan* editor, const QString& path);
    // Windows closed with deleteLater() go only when their deferred deletes are handled. A test
    // runs outside the main event loop, so this handles them at once.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Takes the place of the message boxes and file dialogs. Answers are pushed before the step
    // that asks for them; the messages and dialog requests are recorded until clearRecords().
    std::unique_ptr<ScriptedUi> seam;
    // Null in a test that needs no window; made by startFrame() and dropped by cleanup().
    std::unique_ptr<MDIForm1> frame;
    std::unique_ptr<QTemporaryDir> dir;
    // Lives as long as the test object, unlike dir, so files put here by one test are still there
    // in the next.
    QTemporaryDir userFiles;
};

// Runs once, before the first init(). Tests that point these folders elsewhere rely on cleanup()
// to set the same two values again.
void TestReliability::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    // The user's folder of score files and reports, away from the real home.
    setUserFilesFolder(userFiles.path());
}

void TestReliability::init()
{
    // The state is shared by the whole program; without a fresh one, the scores and flags of the
    // previous row would still count as loaded.
    state() = AppState{};
    seam = std::make_unique<ScriptedUi>();
    dir = std::make_unique<QTemporaryDir>();
}

// Also runs after a failed or skipped test, so what a test changed for the whole process is undone
// here and not at the end of the test.
void TestReliability::cleanup()
{
    // The order matters: first the windows, then their deferred deletes, and only then the seam
    // and the folder, so that no window outlives the dialogs or files it may still use.
    frame.reset();
    flush();
    seam.reset();
    dir.reset();
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    setUserFilesFolder(userFiles.path());
    enterProgramFolder();
    // An empty name takes back the folder that a test set, so that the next printout chooses its
    // own again.
    printing::setPdfFolder(QString());
}

// Brings the main window to the point where a user can start: shown, activated once and with the
// questionnaire menu up. A message given on the way is recorded in the seam, so a test that counts
// messages counts these too.
void TestReliability::startFrame()
{
    frame = std::make_unique<MDIForm1>();
    frame->show();
    frame->activateOnce();
    // Set by hand, because a test run has no user, and perhaps no window manager, to give the
    // window the focus.
    QApplication::setActiveWindow(frame.get());
    frame->tonen_vragenlijstmenu();
}

// Starts a new frame, fills in the fixture's scores and opens the report on them. Gives null when
// the editor does not open, so callers check it before use.
Verslag_handplan* TestReliability::openEditor()
{
    startFrame();
    fixture::evenScores();
    Verslag_handplan* editor = fixture::openReportEditor(*frame);
    // The added sentence marks the document as changed and can be looked for afterwards, which
    // shows that a failed save did not lose the user's own words.
    if (editor)
        editor->richTextBox()->insertPlainText(QStringLiteral("Een eigen zin van de opvoeder. "));
    return editor;
}

// Takes the path through the real "save as" step by scripting one accepted dialog. An empty result
// means that no message was given, which the tests read as success; of several messages only the
// first is returned.
QString TestReliability::saveReportAs(Verslag_handplan* editor, const QString& path)
{
    // Without this, a message from an earlier step would be returned as if this save had given it.
    seam->clearRecords();
    seam->fileAnswers.push_back({true, path, QFileInfo(path).fileName()});
    editor->opslaanAls();
    return seam->messages.isEmpty() ? QString() : seam->messages.value(0).text;
}

// Tries both kinds of save on a full disk: over an existing score file and under a new name. The
// old file must keep its bytes, the new name must not appear, and the program must stay usable.
void TestReliability::fullDiskKeepsTheOldFile()
{
    const QString disk = dir->filePath(QStringLiteral("schijf"));
    QVERIFY(QDir().mkpath(disk));
    SmallDisk small(disk);
    if (!small.mounted())
        QSKIP("A small tmpfs can only be mounted as root; the full-disk save is not tried here.");
    const QString path = QDir(disk).filePath(QStringLiteral("kind.rlb"));
    const QByteArray old = validScoreFile();
    // Written while there is still room; fill() comes after it, so the old file is complete before
    // the saves that must fail.
    QVERIFY(writeScoreFile(path, old).number == 0);
    small.fill();

    startFrame();
    state().client.naam = QStringLiteral("Anna de Vries");
    // Set by hand so that the save button has scores to save without a file being loaded first.
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    for (const QString& name : {QStringLiteral("kind.rlb"), QStringLiteral("nieuw.rlb")}) {
        seam->clearRecords();
        const QString target = QDir(disk).filePath(name);
        seam->fileAnswers.push_back({true, target, name});
        frame->toolbar1().click(QStringLiteral("rlv-scores_bewaren"));
        QCOMPARE(seam->messages.size(), 1);
        QCOMPARE(seam->messages[0].title, QStringLiteral("Error 61 in Bewaren RLB-scores"));
        QVERIFY(seam->messages[0].text.endsWith(QStringLiteral("Schijf vol")));
        // The scores must not count as saved, or the program could later drop them without asking.
        QCOMPARE(state().statusvlaggen[flag::scores_bewaard], Integer(0));
        // A toolbar left disabled after the error would keep the user from trying again elsewhere.
        QVERIFY(frame->toolbar1().isEnabled());
    }
    QCOMPARE(readBytes(path), old);
    QVERIFY(!QFile::exists(QDir(disk).filePath(QStringLiteral("nieuw.rlb"))));
    // Nothing of the failed saves is left on the disk.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("kind.rlb"), QStringLiteral("vulling")}));
}

// Writes straight to a FIFO and to a link that leads to one. Opening a FIFO for writing normally
// waits for a reader, and there is none here, so it also counts that the call comes back at all.
void TestReliability::saveNeverReplacesSpecialFiles()
{
    const QString fifo = dir->filePath(QStringLiteral("f.rlb"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir->filePath(QStringLiteral("link.rlb"));
    QVERIFY(QFile::link(fifo, link));
    for (const QString& path : {fifo, link})
        QCOMPARE(writeScoreFile(path, validScoreFile()).number, int(err::PathFileAccess));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    // QDir lists a FIFO only when System is asked for. The two entries are the FIFO and the link;
    // a temporary file left behind would make three.
    QCOMPARE(QDir(dir->path()).entryList(QDir::System | QDir::Files | QDir::Hidden).size(), 2);
}

// Each format is tried twice because the two cases fail differently: over an old report its bytes
// must survive, under a new name nothing may be left.
void TestReliability::fullDiskKeepsTheReport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::newRow("RTF over the old report") << QStringLiteral("verslag.rtf") << true;
    QTest::newRow("RTF under a new name") << QStringLiteral("nieuw.rtf") << false;
    QTest::newRow("text over the old report") << QStringLiteral("verslag.txt") << true;
    QTest::newRow("text under a new name") << QStringLiteral("nieuw.txt") << false;
}

void TestReliability::fullDiskKeepsTheReport()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    const QString disk = dir->filePath(QStringLiteral("schijf"));
    QVERIFY(QDir().mkpath(disk));
    SmallDisk small(disk);
    if (!small.mounted())
        QSKIP("A small tmpfs can only be mounted as root; the full-disk save is not tried here.");
    Verslag_handplan* editor = openEditor();
    QVERIFY(editor);
    const QString path = QDir(disk).filePath(name);
    QByteArray old;
    // The old report is made by the editor itself while the disk has room, so the later save
    // replaces a real one.
    if (existing) {
        QVERIFY(saveReportAs(editor, path).isEmpty());
        old = readBytes(path);
        // Guards the comparison at the end: two empty reads would be equal too, and prove nothing.
        QVERIFY(old.size() > 1000);
        // Makes the text differ from the file just saved, so a replaced file would show, and marks
        // the document as changed again after the successful save.
        editor->richTextBox()->insertPlainText(QStringLiteral("Nog een zin. "));
    }
    // The names are taken before the disk is filled and the filler's own name is added by hand.
    // Sorted, the list can be compared with entryList(), which sorts by name: "verslag.rtf",
    // "vulling" for a row with an old report, "vulling" alone for a new name.
    QStringList before = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    small.fill();
    before << QStringLiteral("vulling");
    before.sort();

    QCOMPARE(saveReportAs(editor, path), QStringLiteral("Unkown error while opening file ") + path
                                             + QStringLiteral("\r\n\r\nHet bestand kan niet worden geschreven: "
                                                              "de schijf is vol."));
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), before); // no new or half file
    if (existing)
        QCOMPARE(readBytes(path), old);
    // The text is kept, still changed, so that closing still asks about it.
    QVERIFY(frame->host().isLoaded(QStringLiteral("Verslag_handplan")));
    QVERIFY(editor->richTextBox()->text().contains(QLatin1String("Een eigen zin van de opvoeder.")));
    QVERIFY(editor->richTextBox()->document()->isModified());
    seam->clearRecords();
    // Cancel ends the question without saving or dropping the text; the question itself is what is
    // checked.
    seam->messageAnswers.push_back(vbCancel);
    editor->sluiten();
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, QStringLiteral("Het verslag is gewijzigd. Wijzigingen bewaren?"));
}

void TestReliability::reportNeverReplacesSpecialFiles_data()
{
    QTest::addColumn<QString>("kind");
    // The kind is both the row's name and its value; the test picks its set-up, and the reason it
    // expects, by looking for words in it.
    for (const char* kind : {"fifo", "link to a fifo", "link to a device", "folder", "link to a folder"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Puts something that is no plain file at the report's path, tries to save there in three ways,
// and checks that the entry and its neighbours are as before.
void TestReliability::reportNeverReplacesSpecialFiles()
{
    QFETCH(QString, kind);
    const QString fifo = dir->filePath(QStringLiteral("pijp"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir->filePath(QStringLiteral("map"));
    QVERIFY(QDir().mkdir(folder));
    // A device node of the test's own (never one of the system's: a save
    // that wrongly replaces it must not harm the machine).
    const QString device = dir->filePath(QStringLiteral("apparaat"));
    // The node is made in the device row alone, since && stops before mknod() in the others; those
    // rows therefore also run without root.
    if (kind.endsWith(QLatin1String("device"))
        && ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("Only root can make a device node here.");
    const QString path = dir->filePath(QStringLiteral("verslag.rtf"));
    // For "fifo" and "folder" the thing itself is moved to the report's path; the other kinds get
    // a link there that points to it.
    if (kind == QLatin1String("fifo"))
        QVERIFY(QFile::rename(fifo, path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().rename(folder, path));
    else
        QVERIFY(QFile::link(kind.endsWith(QLatin1String("fifo"))     ? fifo
                            : kind.endsWith(QLatin1String("device")) ? device
                                                                     : folder,
                            path));
    struct stat st {};
    // lstat() looks at the entry itself and does not follow it. With stat(), a link replaced by
    // what it points to would go unnoticed.
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &st) == 0);
    const mode_t type = st.st_mode & S_IFMT;
    // Taken after the set-up and before the first save, so any temporary file left in the folder
    // shows as a difference.
    const QStringList entries = QDir(dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

    Verslag_handplan* editor = openEditor();
    QVERIFY(editor);
    // Matches both "folder" and "link to a folder": the message tells what the link leads to, not
    // that it is a link.
    const QString reason = kind.contains(QLatin1String("folder")) ? QStringLiteral("is een map en geen bestand")
                                                                  : QStringLiteral("is geen gewoon bestand");
    QCOMPARE(saveReportAs(editor, path), QStringLiteral("Unkown error while opening file ") + path
                                             + QStringLiteral("\r\n\r\nHet bestand ") + reason + QStringLiteral("."));
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & S_IFMT, type);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), entries);
    // A refused save must leave the document marked as changed, or closing would lose the text
    // without a question.
    QVERIFY(editor->richTextBox()->document()->isModified());
    // The same for a score file and for the writer itself.
    QCOMPARE(writeScoreFile(path, validScoreFile()).number, int(err::PathFileAccess));
    QCOMPARE(int(writeFileSafely(path, "x").problem),
             int(kind.contains(QLatin1String("folder")) ? WriteProblem::Folder : WriteProblem::NotRegular));
}

void TestReliability::dialogsStartInTheUserFolder_data()
{
    QTest::addColumn<QString>("documents"); // what the documents folder is
    QTest::addColumn<QString>("expected");  // under the home folder
    // An empty value means that the test makes neither desktop settings nor a Documents folder, so
    // the usual name under the home folder is expected.
    QTest::newRow("a documents folder") << QString() << QStringLiteral("Documents/Relavisor");
    QTest::newRow("documents set to the home folder") << QStringLiteral("home") << QStringLiteral("Relavisor");
    QTest::newRow("documents is a file") << QStringLiteral("file") << QStringLiteral("Relavisor");
}

// Gives the program a home folder of its own in three states, opens the four file dialogs and
// checks that they all start in the same private folder.
void TestReliability::dialogsStartInTheUserFolder()
{
    QFETCH(QString, documents);
    QFETCH(QString, expected);
    const QString home = dir->filePath(QStringLiteral("thuis"));
    const QString config = QDir(home).filePath(QStringLiteral(".config"));
    QVERIFY(QDir().mkpath(config));
    // Needs a name: an unnamed object would be destroyed at the end of this line and put the real
    // home folder back at once.
    const HomeFolder homeFolderSet(home);
    // Pointing the documents folder at the home folder is how desktop settings say that there is
    // none. The program's folder then comes directly under the home folder.
    if (documents == QLatin1String("home"))
        QVERIFY(writeBytes(QDir(config).filePath(QStringLiteral("user-dirs.dirs")), "XDG_DOCUMENTS_DIR=\"$HOME/\"\n"));
    if (documents == QLatin1String("file"))
        QVERIFY(writeBytes(QDir(home).filePath(QStringLiteral("Documents")), "geen map"));
    // Takes away the folder set by initTestCase(), so that the program has to choose one from the
    // home folder.
    setUserFilesFolder(QString());
    const QString folder = QDir(home).filePath(expected);

    // Loading and saving scores, opening and saving a report: each dialog
    // is cancelled.
    Verslag_handplan* editor = openEditor();
    QVERIFY(editor);
    // No answers are scripted for the file dialogs, so each ends as cancelled; its request is
    // recorded all the same.
    editor->openen();
    editor->opslaanAls();
    // The sentence added by openEditor() would make closing ask about saving, and no answer is
    // ready for that question.
    editor->richTextBox()->document()->setModified(false);
    editor->sluiten();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame->toolbar1().click(QStringLiteral("rlv-scores_bewaren"));
    seam->messageAnswers.push_back(vbYes); // scores in memory: load others
    frame->toolbar1().click(QStringLiteral("rlv-scores_laden"));
    // One for each of opening a report, saving a report, saving scores and loading scores.
    QCOMPARE(seam->fileDialogs.size(), 4);
    for (const FileDialogRequest& request : seam->fileDialogs)
        QCOMPARE(request.initialDir, folder);
    // A folder the program makes for a child's data is open to its owner alone.
    QCOMPARE(mode(folder), 0700);
    // The program's own files are still found by their bare names.
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).canonicalPath());
}

void TestReliability::savedFileModes_data()
{
    QTest::addColumn<QString>("name");
    // The modes are octal. A new file must come out as 0600, a replaced one must keep the rights
    // its user gave it: 0644 stays 0644 and 0640 stays 0640.
    QTest::addColumn<int>("before"); // the mode of the file it replaces; 0: a new file
    QTest::addColumn<int>("after");
    QTest::newRow("new score file") << QStringLiteral("kind.rlb") << 0 << 0600;
    QTest::newRow("new RTF report") << QStringLiteral("verslag.rtf") << 0 << 0600;
    QTest::newRow("new text report") << QStringLiteral("verslag.txt") << 0 << 0600;
    QTest::newRow("score file the user shares") << QStringLiteral("kind.rlb") << 0644 << 0644;
    QTest::newRow("report the user shares") << QStringLiteral("verslag.rtf") << 0640 << 0640;
    QTest::newRow("report by a link") << QStringLiteral("link naar verslag.rtf") << 0644 << 0644;
}

// Saves score files through writeScoreFile() and reports through a text box, so that both roads to
// the disk are held to the same rules on modes and links.
void TestReliability::savedFileModes()
{
    QFETCH(QString, name);
    QFETCH(int, before);
    QFETCH(int, after);
    // Fixed, so that the outcome does not depend on who runs the tests. With 022 a file made in
    // the ordinary way gets 0666 less 022, which is 0644, so a 0600 must have been asked for by
    // the program.
    const mode_t oldMask = ::umask(022);
    // A failed check returns from the middle of the test, and the mask belongs to the whole
    // process; the guard puts it back in that case too.
    const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });
    const QString path = dir->filePath(name);
    // A name that is a link: the file it points to is replaced, the link stays.
    const bool link = name.startsWith(QLatin1String("link"));
    const QString file = link ? dir->filePath(QStringLiteral("elders.rtf")) : path;
    if (before) {
        QVERIFY(writeBytes(file, "oud"));
        // Set explicitly, because the mode a file gets when it is made passes through the mask
        // first.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(before)) == 0);
    }
    if (link)
        QVERIFY(QFile::link(file, path));
    if (name.endsWith(QLatin1String(".rlb"))) {
        QCOMPARE(writeScoreFile(path, validScoreFile()).number, 0);
    } else {
        RichTextBox box;
        box.setText(QStringLiteral("Een verslag."));
        QVERIFY(box.saveFile(path, name.endsWith(QLatin1String(".rtf"))));
    }
    // Shows that the save really replaced the contents; otherwise an untouched old file would pass
    // the check on its mode.
    QVERIFY(!readBytes(file).isEmpty() && readBytes(file) != "oud");
    QCOMPARE(mode(file), after);
    QCOMPARE(QFileInfo(path).isSymLink(), link);
}

// Fills a program folder with the program's own files and a user's files, runs the move twice and
// checks where each file ended, under what name and with which rights.
void TestReliability::earlierFilesMovedOnce()
{
    // A program folder as an earlier version left it: the program's own
    // files, and score files and reports the user saved there.
    QTemporaryDir program;
    const QDir p(program.path());
    QVERIFY(p.mkdir(QStringLiteral("pictogrammen")));
    // The last one looks like a score file but lies in a subfolder: files there are the program's
    // own, whatever they are called.
    const QStringList own = {QStringLiteral("relavisor"), QStringLiteral("rlv-help.hlp"), QStringLiteral("rlv_data.mdb"),
                             QStringLiteral("vrg_toel.mdb"), QStringLiteral("rlvkleur_met.bmp"), QStringLiteral("rlv.png"),
                             QStringLiteral("pictogrammen/laden.png"), QStringLiteral("pictogrammen/kind.rlb")};
    for (const QString& name : own)
        QVERIFY(writeBytes(p.filePath(name), name.toUtf8()));
    // Capitals in the extension and a blank in the name are there on purpose: such files count as
    // the user's as well.
    const QStringList users = {QStringLiteral("kind.rlb"), QStringLiteral("Anna.RLB"), QStringLiteral("Verslag Anna.RTF"),
                               QStringLiteral("verslag.txt")};
    for (const QString& name : users)
        QVERIFY(writeBytes(p.filePath(name), "van de gebruiker: " + name.toUtf8()));
    // A readable mode to begin with, so the 0600 found after the move shows that the move narrows
    // it.
    QVERIFY(::chmod(QFile::encodeName(p.filePath(QStringLiteral("kind.rlb"))).constData(), 0644) == 0);
    QVERIFY(QFile::link(p.filePath(QStringLiteral("kind.rlb")), p.filePath(QStringLiteral("link.rlb"))));
    setProgramFolder(program.path());
    // The user's folder already holds a file of one of those names.
    const QDir mine(userFiles.path());
    // Forces a clash of names: neither file may be lost, so the one moved in becomes "kind
    // (2).rlb" and the one already there keeps its name and contents.
    QVERIFY(writeBytes(mine.filePath(QStringLiteral("kind.rlb")), "een ander kind"));

    rlv::moveEarlierFilesOnce();
    // One message for the whole move, not one for each file.
    QCOMPARE(seam->messages.size(), 1);
    const QString text = seam->messages[0].text;
    QVERIFY2(text.contains(QStringLiteral(":\r\n") + userFiles.path() + QStringLiteral("\r\n")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("kind.rlb heet nu kind (2).rlb")), qPrintable(text));
    QCOMPARE(seam->messages[0].style, int(vbInformation));

    QCOMPARE(readBytes(mine.filePath(QStringLiteral("kind.rlb"))), QByteArray("een ander kind"));
    QCOMPARE(readBytes(mine.filePath(QStringLiteral("kind (2).rlb"))), QByteArray("van de gebruiker: kind.rlb"));
    // Leaves out the first name, kind.rlb, which was given a new name and is checked apart. The
    // others keep theirs.
    for (const QString& name : users.mid(1)) {
        QCOMPARE(readBytes(mine.filePath(name)), "van de gebruiker: " + name.toUtf8());
        QCOMPARE(mode(mine.filePath(name)), 0600);
        QVERIFY(!p.exists(name));
    }
    QCOMPARE(mode(mine.filePath(QStringLiteral("kind (2).rlb"))), 0600);
    // The program's own files (and a link the user made) stay.
    for (const QString& name : own)
        QCOMPARE(readBytes(p.filePath(name)), name.toUtf8());
    // isSymLink() tells about the link itself, so this also holds when the file it points to has
    // moved away.
    QVERIFY(QFileInfo(p.filePath(QStringLiteral("link.rlb"))).isSymLink());

    // Said once: the next start finds nothing to move.
    seam->clearRecords();
    rlv::moveEarlierFilesOnce();
    QVERIFY(seam->messages.isEmpty());
}

// The rows for size lie on both sides of the limit: exactly 1 MB loads, one byte more is refused.
// The devices behind the links never come to an end, so a loader that read until the end of the
// file would not stop.
void TestReliability::loadRefusesSpecialAndHugeFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal"); // empty: it loads
    const QString special = QStringLiteral(" is geen gewoon bestand en kan niet worden geladen!");
    const QString large = QStringLiteral(" is te groot voor een score-bestand (meer dan 1 MB)!");
    QTest::newRow("FIFO") << "fifo" << special;
    QTest::newRow("link to /dev/zero") << "/dev/zero" << special;
    QTest::newRow("link to /dev/urandom") << "/dev/urandom" << special;
    QTest::newRow("3 GB sparse file") << "sparse" << large;
    QTest::newRow("1 MB and one byte") << "over" << large;
    QTest::newRow("exactly 1 MB") << "limit" << QString();
}

// Loads through the menu as a user would. The file is made first, in a way that depends on the
// row, and always under the same name.
void TestReliability::loadRefusesSpecialAndHugeFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    const QString path = dir->filePath(QStringLiteral("f.rlb"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind.startsWith(QLatin1Char('/'))) {
        QVERIFY(QFile::link(kind, path));
    } else if (kind == QLatin1String("sparse")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Begins as a valid score file, so its size is the one thing wrong with it.
        QVERIFY(f.write(validScoreFile()) > 0);
        // Growing a file this way leaves a hole, which takes next to no room on a file system with
        // sparse files. 3 x 1024 x 1024 x 1024 is 3221225472, more than a signed 32-bit number
        // holds, hence the LL.
        QVERIFY(f.resize(3LL * 1024 * 1024 * 1024));
    } else {
        // A valid file padded with lines after the last value.
        QByteArray bytes = validScoreFile();
        const qint64 size = maxScoreFileBytes + (kind == QLatin1String("over") ? 1 : 0);
        // Fills up to the wanted size exactly: the number of line ends added is the size less what
        // the valid file already has.
        bytes += QByteArray(size - bytes.size(), '\n');
        QVERIFY(writeBytes(path, bytes));
    }
    startFrame();
    seam->fileAnswers.push_back({true, path, QStringLiteral("f.rlb")});
    frame->menuItem(QStringLiteral("Disk_laden"))->trigger();
    QCOMPARE(seam->messages.size(), 1);
    const MessageRequest& m = seam->messages[0];
    QCOMPARE(m.title, QStringLiteral("Laden RLB-scores"));
    if (refusal.isEmpty()) {
        QVERIFY(m.text.startsWith(QStringLiteral("   Geladen: ")));
        QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    } else {
        QCOMPARE(m.text, QStringLiteral("» ") + path + QStringLiteral("«\n\r\n") + refusal + QStringLiteral("\n"));
        QCOMPARE(m.style, int(vbOKOnly + vbExclamation));
        // A refusal must come before anything is taken over: no name and no flag for scores in
        // memory.
        QVERIFY(state().client.naam.isEmpty());
        QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(0));
    }
    QVERIFY(frame->toolbar1().isEnabled());
    // The screen of the load must be gone again after a refusal as well as after a success.
    QVERIFY(!frame->host().isLoaded(QStringLiteral("laden_scores")));
}

void TestReliability::specialFilesOfTheProgram_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("help file") << "rlv-help-bm.hlp";
    QTest::newRow("picture") << "rlvkleur_met.bmp";
    QTest::newRow("database") << "vrg_toel.mdb";
}

// Reading a FIFO without a writer would make the program hang. The shared reader is tried first,
// then the part of the program that opens this kind of file.
void TestReliability::specialFilesOfTheProgram()
{
    // Each file the program opens by name, as a FIFO: refused at once,
    // with the same outcome as a damaged file.
    QFETCH(QString, file);
    const QString path = dir->filePath(file);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    setProgramFolder(dir->path());
    QByteArray bytes;
    // The limit given, 1 << 20, is 1048576 bytes; the kind of file is what decides here, not its
    // size.
    QCOMPARE(readRegularFile(path, 1 << 20, &bytes), FileProblem::NotRegular);
    QVERIFY(!isRegularFile(path));
    if (file.endsWith(QLatin1String(".hlp"))) {
        QString error;
        QVERIFY(!HelpFile::load(path, &error));
        QVERIFY2(error.contains(QStringLiteral("is geen gewoon bestand")), qPrintable(error));
    } else if (file.endsWith(QLatin1String(".bmp"))) {
        // The warning about pictures is given once, so an earlier test may have used it up; the
        // reset makes it due again.
        resetPictureWarning();
        QVERIFY(programImage(file).isNull());
        QCOMPARE(seam->messages.size(), 1);
        QVERIFY(seam->messages[0].text.contains(file));
    } else {
        const questionnaires::Explanation e = questionnaires::ophalen_toelichting(7, 1);
        QCOMPARE(e.status, questionnaires::ExplanationStatus::Unreadable);
    }
}

// Takes the right to read away from a valid score file and checks that the loader reports refused
// access, not a damaged or missing file.
void TestReliability::unreadableFileIsPermissionDenied()
{
    const QString path = dir->filePath(QStringLiteral("geheim.rlb"));
    QVERIFY(writeBytes(path, validScoreFile()));
    // Leaves the owner the right to write and nobody the right to read.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // A temporary folder is open to its owner alone. The other user must be able to enter it, or
    // the refusal would come from the folder and not from the file.
    QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755)));
    const auto check = [&path] { return readScoreFileInput(path).error.number; };
    // An ordinary user is refused directly; root goes through the child process. A negative number
    // means that no check took place, which is a reason to skip and not a failure.
    int number = ::geteuid() == 0 ? asOtherUser(check) : check();
    if (number < 0)
        QSKIP("Permissions do not bind root and no other user can be taken here.");
    QCOMPARE(number, int(err::PermissionDenied));
    QCOMPARE(errorDescription(number), QStringLiteral("Toegang geweigerd"));
}

void TestReliability::longFieldsInBoxes_data()
{
    QTest::addColumn<int>("length");
    // The first two rows stand on both sides of the limit for a field in a box; the last shows
    // that a very long name breaks neither the load nor the save.
    QTest::newRow("200 characters: whole") << 200;
    QTest::newRow("201 characters: cut") << 201;
    QTest::newRow("200 KB") << 200 * 1024;
}

// Takes one name through loading, saving and the question before a new load. The boxes may show it
// cut, but memory and file must hold it whole.
void TestReliability::longFieldsInBoxes()
{
    QFETCH(int, length);
    QString naam;
    // The letters run from a to z and start again, so a cut at the wrong place shows. Character
    // 200 has index 199, and 199 % 26 is 17, an r; the 201st is an s and must be gone.
    for (int i = 0; i < length; ++i)
        naam += QChar(u'a' + i % 26);
    // At 201 characters the box shows the first 200 and three dots, which is 203: the cut is on
    // the name, not on the total.
    const QString shown = length > boxFieldLength ? naam.left(boxFieldLength) + QStringLiteral("...") : naam;
    const QString path = dir->filePath(QStringLiteral("lang.rlb"));
    QVERIFY(writeBytes(path, validScoreFile(naam)));
    startFrame();
    // Loading shows the name cut; the name itself stays whole.
    seam->fileAnswers.push_back({true, path, QStringLiteral("lang.rlb")});
    frame->menuItem(QStringLiteral("Disk_laden"))->trigger();
    QCOMPARE(seam->messages.size(), 1);
    QVERIFY(seam->messages[0].text.contains(QStringLiteral(": ") + shown + QStringLiteral("  (v)\r")));
    QCOMPARE(state().client.naam, naam);
    // So do saving and the question before the scores are dropped.
    seam->clearRecords();
    const QString again = dir->filePath(QStringLiteral("opnieuw.rlb"));
    seam->fileAnswers.push_back({true, again, QStringLiteral("opnieuw.rlb")});
    frame->menuItem(QStringLiteral("Disk_bewaren"))->trigger();
    QCOMPARE(seam->messages.size(), 1);
    QVERIFY(seam->messages[0].text.contains(QStringLiteral(": ") + shown + QString(11, QLatin1Char(' ')) + QStringLiteral("\r")));
    // Byte for byte the same as the file that was loaded, so the cut name never reached the disk.
    QCOMPARE(readBytes(again), readBytes(path));
    seam->clearRecords();
    // No keeps the scores: the load is not carried out and the name must still be there
    // afterwards.
    seam->messageAnswers = {vbNo};
    frame->menuItem(QStringLiteral("Disk_laden"))->trigger();
    // The question shows the name in capitals; it is cut first, and the dots are not changed by
    // that.
    QVERIFY(seam->messages[0].text.startsWith(QStringLiteral(" De scores van ") + shown.toUpper() + QStringLiteral(" zijn")));
    QCOMPARE(state().client.naam, naam);
}

void TestReliability::boxesFitTheScreen_data()
{
    QTest::addColumn<QString>("text");
    // The long texts are each hard in another way: one word without a place to break, 100000
    // characters that can break at blanks, and 5000 lines that are too high rather than too wide.
    QTest::newRow("one long word") << QString(200 * 1024, QLatin1Char('x'));
    QTest::newRow("long words and blanks") << QStringLiteral("naam ").repeated(20000);
    QTest::newRow("many lines") << QStringLiteral("regel\n").repeated(5000);
    QTest::newRow("a short text stays as it is") << QStringLiteral("   Bewaard: kind.rlb\n \n   Naam : Anna");
}

// Puts a text in a real message box and measures the box as it is shown, so fonts and margins
// count as they do for a user.
void TestReliability::boxesFitTheScreen()
{
    QFETCH(QString, text);
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setFittedText(box, text);
    // Only the short row is below 100 characters, and it must come through unchanged, blanks and
    // line ends included. The long ones must really be shortened, not just broken into lines.
    if (text.size() < 100)
        QCOMPARE(box.text(), text);
    else
        QVERIFY(box.text().size() < 20000);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The box gets its final size when it is shown; measured earlier, size() would say nothing
    // about the screen.
    box.show();
    const QSize size = box.size();
    QVERIFY2(size.width() <= screen.width() && size.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // Every line fits in the box's label, none is clipped.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    box.hide();
    // What is shown is the text's start, broken but not changed.
    QString start = box.text();
    start.remove(QLatin1Char('\n'));
    QString original = text;
    original.remove(QLatin1Char('\n'));
    // The dots are taken off only when the text does not match with them: three dots that belong
    // to the text itself must stay in the comparison.
    if (start.endsWith(QLatin1String("...")) && !original.startsWith(start))
        start.chop(3);
    QVERIFY(original.startsWith(start));
}

// Prints the same page three times while the places to keep it are taken away one by one: the
// documents folder, then the folder under the home folder, then none.
void TestReliability::printFolderIsPrivate()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This system has a printer: the pages would go to it.");
    const QString home = dir->filePath(QStringLiteral("thuis"));
    QVERIFY(QDir().mkpath(home));
    const HomeFolder homeFolderSet(home);
    const QString documents = QDir(home).filePath(QStringLiteral("Documents/Relavisor-afdrukken"));
    const QString inHome = QDir(home).filePath(QStringLiteral("Relavisor-afdrukken"));
    // The order is the order of trying: the second folder is used only when the first cannot be
    // had.
    QCOMPARE(printing::pdfFolderChoices(), (QStringList{documents, inHome}));

    QVERIFY(printing::printPage(simplePage()));
    QCOMPARE(QFileInfo(printing::lastPdfFile()).absolutePath(), documents);
    QCOMPARE(mode(documents), 0700);
    QCOMPARE(mode(printing::lastPdfFile()), 0600);

    // No documents folder to be had: the folder under the home folder.
    QVERIFY(QDir(documents).removeRecursively());
    QVERIFY(QDir().rmdir(QDir(home).filePath(QStringLiteral("Documents"))));
    // A plain file in the place of the folder stops everyone, root included; taking away rights
    // would not stop root.
    QVERIFY(writeBytes(QDir(home).filePath(QStringLiteral("Documents")), "geen map"));
    seam->clearRecords();
    QVERIFY(printing::printPage(simplePage()));
    QCOMPARE(QFileInfo(printing::lastPdfFile()).absolutePath(), inHome);
    QCOMPARE(mode(inHome), 0700);
    QCOMPARE(mode(printing::lastPdfFile()), 0600);

    // Nowhere to write: told, and nothing printed anywhere else.
    QVERIFY(QDir(inHome).removeRecursively());
    QVERIFY(writeBytes(inHome, "geen map"));
    seam->clearRecords();
    QVERIFY(!printing::printPage(simplePage()));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text,
             QStringLiteral("De pagina kon niet worden afgedrukt: er is geen map waarin de afdrukken kunnen worden bewaard (")
                 + documents + QStringLiteral(", ") + inHome + QStringLiteral(")."));
}

// Without HOME the home folder must come from the user's entry in the password database, and the
// printouts must still go below it.
void TestReliability::printFolderWithoutHome()
{
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    // Captures by reference, which holds because home is declared before the guard and so outlives
    // it.
    const auto restore = qScopeGuard([&home] { qputenv("HOME", home); });
    const struct passwd* me = ::getpwuid(::getuid());
    QVERIFY(me && me->pw_dir);
    QCOMPARE(homeFolder(), QFile::decodeName(me->pw_dir));
    const QStringList choices = printing::pdfFolderChoices();
    QVERIFY(!choices.isEmpty());
    for (const QString& folder : choices)
        QVERIFY2(folder.startsWith(homeFolder() + QLatin1Char('/')), qPrintable(folder));
}

// Each fault must give one message that names the folder, and leave nothing half written. What can
// be tried without root comes first, so that the skip further on loses only the full disk.
void TestReliability::printFolderFaultsNamed()
{
    // A folder that cannot be made, and (as root) a full one.
    const QString plain = dir->filePath(QStringLiteral("bestand"));
    QVERIFY(writeBytes(plain, "x"));
    // A path below a plain file can be made by nobody, so this also fails for root.
    const QString blocked = plain + QStringLiteral("/afdrukken");
    printing::setPdfFolder(blocked);
    QVERIFY(!printing::printPage(simplePage()));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, QStringLiteral("De pagina kon niet worden afgedrukt: in de map ") + blocked
                                         + QStringLiteral(" kan niet worden geschreven."));

    const QString disk = dir->filePath(QStringLiteral("schijf"));
    QVERIFY(QDir().mkpath(disk));
    SmallDisk small(disk);
    if (!small.mounted())
        QSKIP("A small tmpfs can only be mounted as root; printing on a full disk is not tried here.");
    small.fill();
    printing::setPdfFolder(disk);
    seam->clearRecords();
    QVERIFY(!printing::printPage(simplePage()));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text,
             QStringLiteral("De pagina kon niet worden afgedrukt: de map ") + disk + QStringLiteral(" is vol."));
    // No part of the document may stay behind; the filler is the one file left.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vulling")});

    // A document that fails part-way, as the disk fills while it is written.
    printing::Job large{QStringLiteral("groot"), {}, 3, [](Surface& s, int) {
                            for (int i = 0; i < 3000; ++i) {
                                s.line(i, 500, 5000, i * 3);
                                s.setCurrent(i, i);
                                s.print({PrintItem(QString::number(i))});
                            }
                        }};
    seam->clearRecords();
    QVERIFY(!printing::printJob(large));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vulling")});
    // With room again, the next page prints.
    QVERIFY(QFile::remove(QDir(disk).filePath(QStringLiteral("vulling"))));
    seam->clearRecords();
    QVERIFY2(printing::printPage(simplePage()), qPrintable(seam->messages.value(0).text));
    QCOMPARE(QFileInfo(printing::lastPdfFile()).absolutePath(), disk);
}

// Compares both ways: a picture that is drawn but not listed would never be checked, one that is
// listed but not drawn would be reported missing at each start.
void TestReliability::pictureListMatchesTheBuild()
{
    // The pictures the program checks are the ones the build draws.
    const QDir program(QStringLiteral(RLV_PROGRAM_DIR));
    QStringList built;
    for (const QString& sub : {QString(), QStringLiteral("pictogrammen/")})
        for (const QString& f : QDir(program.filePath(sub)).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png")}, QDir::Files))
            built << sub + f;
    QStringList listed = programPictureNames();
    built.sort();
    listed.sort();
    QCOMPARE(listed, built);
    QVERIFY(unusablePictures().isEmpty());
}

// Builds a program folder out of links to the real files and spoils three of them, so that the
// pictures of the build are not touched.
void TestReliability::missingPicturesTold()
{
    // A program folder with one picture gone, one damaged and one a FIFO.
    const QDir program(QStringLiteral(RLV_PROGRAM_DIR));
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("pictogrammen")));
    for (const QString& sub : {QString(), QStringLiteral("pictogrammen/")})
        for (const QString& f : QDir(program.filePath(sub)).entryList(QDir::Files))
            QVERIFY(QFile::link(program.filePath(sub + f), dir->filePath(sub + f)));
    const QString gone = QStringLiteral("pictogrammen/groepskeuze_3.png");
    const QString damaged = QStringLiteral("pictogrammen/einde.png");
    const QString special = QStringLiteral("rlvkleur_met.bmp");
    QVERIFY(QFile::remove(dir->filePath(gone)));
    // The link must go before the damaged file is written: writing through it would overwrite the
    // real picture.
    QVERIFY(QFile::remove(dir->filePath(damaged)));
    // The 8 bytes that begin each PNG file and 11 of plain text, 19 in all. The start is right, so
    // the fault shows only when the picture is really decoded.
    QVERIFY(writeBytes(dir->filePath(damaged), QByteArray("\x89PNG\r\n\x1a\n-afgebroken", 19)));
    QVERIFY(QFile::remove(dir->filePath(special)));
    QCOMPARE(::mkfifo(QFile::encodeName(dir->filePath(special)).constData(), 0600), 0);
    setProgramFolder(dir->path());
    QCOMPARE(unusablePictures(), (QStringList{special, damaged, gone}));

    resetPictureWarning();
    startFrame();
    // One message for the three pictures together, already given while the frame starts.
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].style, int(vbOKOnly + vbExclamation));
    for (const QString& name : {gone, damaged, special})
        QVERIFY2(seam->messages[0].text.contains(name), qPrintable(seam->messages[0].text));
    // A toolbar button without its picture shows its tooltip text.
    auto* einde = qobject_cast<QToolButton*>(
        frame->toolbarWidget(QStringLiteral("Toolbar1"))->widgetForAction(frame->toolbarWidget(QStringLiteral("Toolbar1"))->action(1)));
    QVERIFY(einde);
    QCOMPARE(einde->text(), QStringLiteral("einde RLV"));
    QCOMPARE(einde->toolButtonStyle(), Qt::ToolButtonTextOnly);
    // A B2 choice without its picture shows its signs; nothing is told twice.
    ChildScreen* b2 = frame->host().show(QStringLiteral("Vragenlijst_B2"));
    QVERIFY(b2);
    auto* choice = b2->findChild<QPushButton*>(QStringLiteral("Command1_3"));
    QVERIFY(choice);
    QCOMPARE(choice->text(), QStringLiteral("+ o o"));
    // The neighbouring choice still has its picture and so needs no text.
    QVERIFY(b2->findChild<QPushButton*>(QStringLiteral("Command1_4"))->text().isEmpty());
    // Still the message from the start: opening a screen with a missing picture adds none.
    QCOMPARE(seam->messages.size(), 1);
}

// A minimised typing screen must stay the active one although the focus goes elsewhere. If the
// program took the opening screen for active, it would show menus that do not belong to the work
// in progress.
void TestReliability::minimisedScreenKeepsItsMenus()
{
    startFrame();
    // Typing in, opened by the screen protocol.
    frame->toolbar1().setPressed(5, true);
    frame->toolbar1().setEnabled(false);
    ChildScreen* typIn = frame->host().show(QStringLiteral("typ_in"));
    QVERIFY(typIn);
    // Kept from before the screen is minimised, so that the very same menus can be asked for at
    // each later step.
    const QList<QMenu*> own = typIn->menus();
    QVERIFY(!own.isEmpty());
    QCOMPARE(frame->shownMenus(), own);
    typIn->window()->showMinimized();
    // The window system gives the opening screen behind it the focus.
    frame->area()->setActiveSubWindow(frame->openingsscherm()->window());
    // Lets the events that minimising and the change of focus have queued take effect before the
    // outcome is checked.
    QCoreApplication::processEvents();
    QCOMPARE(frame->host().active(), typIn);
    QCOMPARE(frame->shownMenus(), own);
    QVERIFY(!frame->toolbar1().isEnabled());
    QVERIFY(frame->host().isLoaded(QStringLiteral("typ_in")));
    // Restored, it goes on where it was.
    typIn->window()->showMaximized();
    frame->area()->setActiveSubWindow(typIn->window());
    QCOMPARE(frame->host().active(), typIn);
    QCOMPARE(frame->shownMenus(), own);
}

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
