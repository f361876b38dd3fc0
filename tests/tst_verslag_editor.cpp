// The report editor's commands: menus and toolbar, format state, keys,
// report files and closing; the questions before the report's or a
// questionnaire's work goes.
#include "platform/basics.h"
#include "platform/longlines.h"
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/scriptedui.h"
#include "platform/userfolders.h"
#include "picture_fixture.h"
#include "questionnaires/typ_in.h"
#include "questionnaires/vragenlijst_a1.h"
#include "report_screen_fixture.h"
#include "report/composition.h"
#include "report/verslag_handplan.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTextBlock>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace rlv;
using namespace rlv::platform;

namespace {

// The positions in the tests count from this text. "Een zin" is 0 to 7, the full stop is 7, "
// Twee" starts at the blank at 8, the colon is 13, "tweede" runs from 18 to 24, the question mark
// is 28 and the length is 35. A change here moves the expected numbers in the format, font and key
// tests.
const QString kText = QStringLiteral("Een zin. Twee: de tweede zin? Drie!");

// Format of the character at position, counted from 0. QTextCursor::charFormat() describes the
// character before the cursor, hence the step to position + 1. The cursor belongs to the document
// and not to the box, so looking does not move the user's selection or trigger the code that
// updates the buttons.
QTextCharFormat formatAt(RichTextBox* box, int position)
{
    QTextCursor c(box->document());
    c.setPosition(position + 1);
    return c.charFormat();
}

// Sets the anchor at from and the insertion point at to, so Shift+arrow afterwards moves the to
// end. With from equal to to there is no selection, just an insertion point. textCursor() hands
// out a copy, so the selection takes effect when setTextCursor puts it back.
void select(RichTextBox* box, int from, int to)
{
    QTextCursor c = box->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}

// Answer of a file dialog in which the user picked path. Tests push it on seam->fileAnswers before
// they run the command. When nothing is queued the dialog counts as cancelled, which
// cancelChangesNothing relies on.
FileDialogResult chosen(const QString& path)
{
    return {true, path, QFileInfo(path).fileName()};
}

} // namespace

// Drives the real editor through a scripted user interface. A test first queues answers on seam,
// then runs a command, then reads back what seam recorded: messages, file dialogs, font dialogs,
// print setups and help calls. Qt Test runs init and cleanup around each test function and each
// data row, so the editor and the application state are new each time, while dir is shared by the
// whole run.
class TestVerslagEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusAndToolbar();
    void fileTypeRule_data();
    void fileTypeRule();
    void formatState_data();
    void formatState();
    void mixedSelectionKeepsTheMark();
    void keys_data();
    void keys();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void openAndSaveErrorsKeepTheText();
    void savedReportOpensTheSame();
    void closingAsksWhenChanged_data();
    void closingAsksWhenChanged();
    void anEmptiedPageAsksNothing_data();
    void anEmptiedPageAsksNothing();
    void clipboardIsPlainText();
    void askedBeforeWorkGoes_data();
    void askedBeforeWorkGoes();
    void picturesOpenedSavedAndPasted();
    void openingHandsTheBoxAWholeDocument();
    void textAndNewStartInTheEditorsFormat_data();
    void textAndNewStartInTheEditorsFormat();
    void longLinesKeepTheirText_data();
    void longLinesKeepTheirText();
    void formatStateFollowsMovesAndChanges();
    void pastedPicturesComeAlong();
    void textFilesKeepEveryCharacter_data();
    void textFilesKeepEveryCharacter();

private:
    Verslag_handplan* open() { return fix.open(); }
    // Leaves the report editor for a questionnaire screen that holds work
    // as named; the screen's name (empty when it did not open).
    QString holdWork(const QString& work);
    // Puts text in the box and marks it as unchanged, so a test starts without a pending "save
    // changes?" question.
    void typeText(const QString& text);
    fixture::ReportScreen fix;
    // References into the fixture, so that tests can write seam and frame. They bind while the
    // object is constructed, so fix has to be declared above them.
    std::unique_ptr<ScriptedUi>& seam = fix.seam;
    std::unique_ptr<MDIForm1>& frame = fix.frame;
    // Set by init and valid while the editor is open. holdWork closes the editor and sets this to
    // null, and a test that closes the editor itself must not use it afterwards.
    Verslag_handplan* editor = nullptr;
    // One folder for the whole run. Files of earlier tests and rows are still in it, so a test
    // that checks whether a file was written removes that file first.
    QTemporaryDir dir;
};

void TestVerslagEditor::initTestCase()
{
    // Runs once, before the first init. The macro has to expand to a plain string literal, because
    // QStringLiteral works on literals and not on variables.
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestVerslagEditor::init()
{
    // The application state is global, so what an earlier test left in it, such as answers or the
    // current questionnaire, has to go before the frame starts. Scores and the user's folder are
    // also set before the editor opens. When the check on editor fails, Qt Test skips the test
    // function, so the tests need not check for null.
    state() = AppState{};
    fixture::evenScores();
    setUserFilesFolder(dir.path());
    fix.start();
    editor = open();
    QVERIFY(editor);
}

void TestVerslagEditor::cleanup()
{
    // Runs after a failed test too, and after tests that already closed the editor or the frame
    // themselves.
    fix.stop();
}

void TestVerslagEditor::typeText(const QString& text)
{
    editor->richTextBox()->setText(text);
    // Comes after setText, so that whatever setting the text did to the flag, the commands a test
    // runs next see a report without changes.
    editor->richTextBox()->document()->setModified(false);
}

void TestVerslagEditor::menusAndToolbar()
{
    // Object names are compared along with the titles, because item() finds a command by its
    // object name. The order counts as well. A separator such as streep9 has a name and an empty
    // text.
    QStringList menus;
    for (QMenu* m : editor->menus())
        menus << m->objectName() + QLatin1Char('=') + m->title();
    QCOMPARE(menus, (QStringList{"FileMenu=&Bestand", "EditMenu=Be&werken", "FormatMenu=&Opmaak", "verslag_help=&Help"}));
    QStringList items;
    for (QAction* a : editor->menus().first()->actions())
        items << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(items, (QStringList{"FileNew=Nieuw", "FileOpen=Openen...", "FileSaveAs=Opslaan als...", "fileprint=Printen",
                                 "streep9=", "FileExit=Afsluiten"}));
    // The pop-up menu is the same object as the File menu and not a copy, so a change to one is a
    // change to both.
    QCOMPARE(editor->popupMenu(), editor->menus().first());

    ToolbarModel& t = editor->toolbar();
    // Toolbar buttons count from 1. Reading the key list below that way gives 10 for copy, 18 for
    // the font, 19, 20 and 21 for bold, italic and underline, and 25 for help. The other tests use
    // these numbers directly, so a button put in between shifts them.
    QCOMPARE(t.count(), 25);
    QStringList keys;
    for (int i = 1; i <= 25; ++i)
        keys << (t.style(i) == ButtonStyle::Separator ? QStringLiteral("-") : t.key(i));
    QCOMPARE(keys.join(QLatin1Char(' ')),
             QStringLiteral("verslag_annuleer - - verslag_printen verslag_printen_2 verslag_bewaren verslag_laden - - "
                            "verslag_copy verslag_cut verslag_paste verslag_select - - - - verslag_font verslag_bold "
                            "verslag_italic verslag_underline verslag_regular - - verslag_help"));
    QCOMPARE(t.tooltip(1), QStringLiteral(" sluiten  "));
    QCOMPARE(t.tooltip(10), QStringLiteral(" kopiëren "));
    QCOMPARE(t.tooltip(18), QStringLiteral(" lettertype..."));
    for (int i : {19, 20, 21})
        QCOMPARE(t.style(i), ButtonStyle::Check);
    // Button 5 starts hidden and is made visible for the click. The click is accepted, but no
    // print setup opens, no message appears and the text stays as it was.
    QVERIFY(!t.visible(5));
    t.setVisible(5, true);
    const QString before = editor->richTextBox()->text();
    QVERIFY(t.click(5)); // inert
    QVERIFY(seam->printSetups.isEmpty() && seam->messages.isEmpty());
    QCOMPARE(editor->richTextBox()->text(), before);

    // Three roads to the help, recorded in the order they are taken: the toolbar button, the menu
    // item and a double click on a heading. The first two lead to the same context, the third to
    // another file and context. The double click is sent as the list's signal, so no mouse
    // position is needed.
    t.click(QStringLiteral("verslag_help"));
    editor->item(QStringLiteral("verslag_help2"))->trigger();
    emit editor->headingList()->itemDoubleClicked(editor->headingList()->item(0));
    QCOMPARE(seam->helps.size(), 3);
    QCOMPARE(seam->helps[0].file, QStringLiteral("rlv-help-bm.hlp"));
    QCOMPARE(seam->helps[0].context, 490);
    QCOMPARE(seam->helps[1].context, 490);
    QCOMPARE(seam->helps[2].file, QStringLiteral("rlv-help.hlp"));
    QCOMPARE(seam->helps[2].context, 102);
}

void TestVerslagEditor::fileTypeRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rich");
    QTest::newRow("a.rtf") << "a.rtf" << true;
    QTest::newRow("a.RtF") << "a.RtF" << true;
    QTest::newRow("a.txt") << "a.txt" << false;
    QTest::newRow("a.doc") << "a.doc" << false;
    // The rule looks at the last letters without regard to case and does not ask for a dot: "xrtf"
    // counts as rich text, "a.doc" as plain text.
    QTest::newRow("xrtf") << "xrtf" << true;
    QTest::newRow("typed without extension") << "verslag.RTF" << true; // the dialog adds "RTF"
}

void TestVerslagEditor::fileTypeRule()
{
    QFETCH(QString, name);
    QFETCH(bool, rich);
    QCOMPARE(isRichTextFileName(name), rich);
    const QString path = dir.filePath(name);
    // The folder is shared between rows, and on a file system that ignores case "a.rtf", "a.RtF"
    // and the like can be one file. Removing it first makes sure that the bytes read below come
    // from this row's save.
    QFile::remove(path);
    seam->fileAnswers.push_back(chosen(path));
    editor->opslaanAls();
    QCOMPARE(seam->fileDialogs.last().defaultExt, QStringLiteral("RTF"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Reads the first bytes of the file itself, so the name rule and what the save really writes
    // are held to the same answer.
    QCOMPARE(f.readAll().startsWith("{\\rtf1"), rich);
    QVERIFY(seam->messages.isEmpty());
}

void TestVerslagEditor::formatState_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("command");
    // Two states times four commands gives eight rows, with names such as "selection FormatBold".
    for (bool selection : {false, true})
        for (const char* command : {"FormatBold", "FormatItalic", "FormatUnderline", "FormatRegular"})
            QTest::addRow("%s %s", selection ? "selection" : "no selection", command) << selection << QString::fromLatin1(command);
}

void TestVerslagEditor::formatState()
{
    QFETCH(bool, selection);
    QFETCH(QString, command);
    typeText(kText);
    RichTextBox* box = editor->richTextBox();
    QTextCursor c = box->textCursor();
    // Position 4 is the start of "zin". With a selection the command works on "zin" (4 to 7),
    // without one on the format of what is typed next.
    c.setPosition(4);
    if (selection)
        c.setPosition(7, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    const QHash<QString, int> buttons = {{"FormatBold", 19}, {"FormatItalic", 20}, {"FormatUnderline", 21}};
    editor->item(command)->trigger();
    if (command == QLatin1String("FormatRegular")) {
        // Regular clears the three marks and releases the three buttons, with or without a
        // selection. There is no mark of its own to look at, so the row ends here.
        for (int b : {19, 20, 21})
            QVERIFY(!editor->toolbar().pressed(b));
        for (const char* name : {"FormatBold", "FormatItalic", "FormatUnderline"})
            QVERIFY(!editor->item(QLatin1String(name))->isChecked());
        return;
    }
    const int button = buttons.value(command);
    // Empty selection: the button follows the mark; a selection: released.
    QCOMPARE(editor->toolbar().pressed(button), !selection);
    // Underline on a selection takes its mark off again.
    QCOMPARE(editor->item(command)->isChecked(), !(selection && command == QLatin1String("FormatUnderline")));
    // With a selection the format is read from the "i" of "zin" at 5. Without one no character has
    // changed yet, and the new format is found in the box's current format.
    const QTextCharFormat f = selection ? formatAt(box, 5) : box->currentCharFormat();
    if (command == QLatin1String("FormatBold"))
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
    else if (command == QLatin1String("FormatItalic"))
        QVERIFY(f.fontItalic());
    else
        QVERIFY(f.fontUnderline());
    // Position 1 lies in "Een", outside the selection, so a command that formatted the whole text
    // would be noticed here.
    QVERIFY(!formatAt(box, 1).fontUnderline() && formatAt(box, 1).fontWeight() != QFont::Bold);

    // The same through the toolbar turns it off again.
    editor->toolbar().click(button);
    QVERIFY(!editor->toolbar().pressed(button) || command == QLatin1String("FormatUnderline"));
}

void TestVerslagEditor::mixedSelectionKeepsTheMark()
{
    typeText(kText);
    RichTextBox* box = editor->richTextBox();
    QTextCursor c = box->textCursor();
    select(box, 0, 3);
    editor->vet(); // "Een" bold; the mark stays set, button 19 released
    QVERIFY(editor->item(QStringLiteral("FormatBold"))->isChecked());
    // Characters 1 to 6 are "en zi": "en" is bold and " zi" is not. On such a selection the mark
    // keeps its last value, here set, and the button is brought into line with it, although the
    // command itself had released the button.
    select(box, 1, 6); // mixed
    QVERIFY(editor->item(QStringLiteral("FormatBold"))->isChecked());
    QVERIFY(editor->toolbar().pressed(19)); // the button matches the mark
    // Characters 5 to 7, "in", are plain throughout, so mark and button both go off. The cursor c
    // was taken before the first selection, but it follows the same document and can be placed
    // anew.
    c.setPosition(5);
    c.setPosition(7, QTextCursor::KeepAnchor); // not bold
    box->setTextCursor(c);
    QVERIFY(!editor->item(QStringLiteral("FormatBold"))->isChecked());
    QVERIFY(!editor->toolbar().pressed(19));

    // The font command ends silently on mixed font names.
    QTextCharFormat other;
    other.setFontFamilies({QStringLiteral("Tahoma")});
    // Tahoma goes on 10 to 14 through a cursor on the document, which leaves the box's own
    // selection alone. The selection 8 to 12 then has two characters in the old font and two in
    // Tahoma, so there is no single name to preset and the dialog stays away.
    c.setPosition(10);
    c.setPosition(14, QTextCursor::KeepAnchor);
    c.mergeCharFormat(other);
    select(box, 8, 12);
    editor->lettertype();
    QVERIFY(seam->fontDialogs.isEmpty());
    // One name: the dialog (flags 3) presets it and its choice is taken over.
    select(box, 10, 12);
    QFont chosenFont(QStringLiteral("Liberation Serif"));
    chosenFont.setPointSize(18);
    chosenFont.setItalic(true);
    // Queued after the silent case above, so that this answer can go to nothing but the dialog
    // expected here.
    seam->fontAnswers.push_back(chosenFont);
    editor->lettertype();
    QCOMPARE(seam->fontDialogs.size(), 1);
    QCOMPARE(seam->fontDialogs[0].flags, 3L);
    QCOMPARE(formatAt(box, 10).fontPointSize(), 18.0);
    QVERIFY(formatAt(box, 10).fontItalic());
    QCOMPARE(formatAt(box, 10).fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
}

void TestVerslagEditor::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("selected");
    // -1 means that a selection is expected and the selected column is compared. A value from 0 up
    // means that no selection may be left and the insertion point has to be at that place.
    QTest::addColumn<int>("cursor"); // where the insertion point ends (no selection)
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ControlModifier | Qt::ShiftModifier;
    // From 15 the sentence reaches back to just after the full stop at 7 and forward to just
    // before the question mark at 28. The blank at 8 belongs to it, the closing mark does not, and
    // the colon at 13 does not end a sentence.
    QTest::newRow("Ctrl+S second sentence") << int(Qt::Key_S) << ctrl << 15 << " Twee: de tweede zin" << -1;
    QTest::newRow("Ctrl+S first, at the start") << int(Qt::Key_S) << ctrl << 0 << "Een zin" << -1;
    QTest::newRow("Ctrl+S last, at the end") << int(Qt::Key_S) << ctrl << int(kText.size()) << "" << -1;
    QTest::newRow("Ctrl+S third sentence") << int(Qt::Key_S) << ctrl << 32 << " Drie" << -1;
    QTest::newRow("Ctrl+W a word") << int(Qt::Key_W) << ctrl << 19 << "tweede" << -1;
    QTest::newRow("Ctrl+W at the start") << int(Qt::Key_W) << ctrl << 0 << "Een" << -1;
    // With Shift the command moves instead of selecting: from 10 to the end of the sentence at 28.
    // The word command in the next row stops at the colon at 13, which does end a word.
    QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << shift << 10 << "" << 28;
    QTest::newRow("Ctrl+Shift+W") << int(Qt::Key_W) << shift << 10 << "" << 13;
    QTest::newRow("Alt+Ctrl+S does nothing") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::AltModifier) << 10 << "" << 10;
    QTest::newRow("S alone does nothing") << int(Qt::Key_S) << 0 << 10 << "" << 10;
}

void TestVerslagEditor::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, position);
    QFETCH(QString, selected);
    QFETCH(int, cursor);
    // The second line is there for the row at the end of the first one. It shows that a sentence
    // does not stop at a line end.
    typeText(kText + QStringLiteral("\nnieuwe regel"));
    RichTextBox* box = editor->richTextBox();
    QTextCursor c = box->textCursor();
    c.setPosition(position);
    box->setTextCursor(c);
    // The commands act when the key is released, so a release without a press is enough. It also
    // keeps the letter itself from being typed into the text.
    QTest::keyRelease(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (cursor >= 0) {
        QVERIFY(!box->textCursor().hasSelection());
        QCOMPARE(box->textCursor().position(), cursor);
    } else if (position == int(kText.size())) {
        // Line ends delimit nothing: the last sentence runs into the next line.
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("") + QChar(QChar::ParagraphSeparator) + "nieuwe regel");
    } else {
        QCOMPARE(box->textCursor().selectedText(), selected);
    }
}

void TestVerslagEditor::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    // These names are the object names of the menu items, and the test also tells the commands
    // apart by them. Capitals count: "fileprint" does not begin with "File" and so skips the
    // checks on the file dialog.
    for (const char* c : {"FileOpen", "FileSaveAs", "fileprint", "EditFont"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TestVerslagEditor::cancelChangesNothing()
{
    QFETCH(QString, command);
    typeText(kText);
    // The print setup needs an explicit false. The file and font dialogs count as cancelled
    // because nothing is queued for them.
    seam->printSetupAnswers.push_back(false);
    // Compares the rich text and not the plain text, so a change of format alone would also be
    // noticed.
    const QByteArray before = editor->richTextBox()->textRTF();
    const QStringList files = QDir(programFolder()).entryList(QDir::Files);
    // Moves the current folder away first. The check below can then succeed only because the file
    // command itself made the program folder current, even though the dialog was cancelled.
    QDir::setCurrent(QDir::tempPath());
    editor->item(command)->trigger();
    QCOMPARE(editor->richTextBox()->textRTF(), before);
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(state().statusvlaggen[flag::verslag_uitgeprint], Integer(0));
    // A cancelled command leaves no file behind in the program folder, not even a temporary one.
    QCOMPARE(QDir(programFolder()).entryList(QDir::Files), files);
    if (command.startsWith(QLatin1String("File"))) {
        QCOMPARE(QDir::currentPath(), QDir(programFolder()).absolutePath());
        const FileDialogRequest& r = seam->fileDialogs.last();
        QCOMPARE(r.filter, QStringLiteral("RTF Files|*.RTF|Text Files|*.TXT|All Files|*.*"));
        // The dialog starts in the user's folder that init set, while the current folder becomes
        // the program folder. The two are separate.
        QCOMPARE(r.initialDir, userFilesFolder());
        QCOMPARE(r.helpFile, QStringLiteral("rlv-help.hlp"));
        if (command == QLatin1String("FileOpen")) {
            QCOMPARE(r.title, QStringLiteral("Laden verslag/handelingsplan"));
            QCOMPARE(r.flags, 2101268L);
            QCOMPARE(r.helpContext, 500);
        } else {
            QCOMPARE(r.title, QStringLiteral("Verslag/handelingsplan opslaan als..."));
            QCOMPARE(r.flags, 20L);
            QCOMPARE(r.helpContext, 510);
        }
    }
    if (command == QLatin1String("fileprint")) {
        QCOMPARE(seam->printSetups.last().flags, 2112L);
        QVERIFY(!seam->printSetups.last().orientation); // the report prints as the user sets it up
    }
}

void TestVerslagEditor::openAndSaveErrorsKeepTheText()
{
    typeText(kText);
    const QString notRich = dir.filePath(QStringLiteral("tekst.rtf"));
    QFile f(notRich);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The name ends in rtf, so the editor expects rich text, and the content without an RTF header
    // has to be refused instead of being shown as plain text.
    f.write("geen rtf");
    f.close();
    // The folder "weg" is not created anywhere in these tests, so opening from it and saving to it
    // both fail. askedBeforeWorkGoes uses the same folder for its failing saves.
    const QString missing = dir.filePath(QStringLiteral("weg/verslag.rtf"));
    for (const auto& [path, reason] : {std::pair{notRich, "is geen RTF-tekst"},
                                       std::pair{missing, "staat in een map die niet bestaat"},
                                       std::pair{dir.path(), "is een map en geen bestand"}}) {
        // Empties the records for each case, so the count of one message and the index 0 below are
        // about this case.
        seam->clearRecords();
        seam->fileAnswers.push_back(chosen(path));
        editor->openen();
        QCOMPARE(seam->messages.size(), 1);
        // The message is a fixed beginning, the full path, an empty line and a reason in Dutch.
        // The reason differs per case, so the causes have to be told apart and not reported as one
        // general failure.
        QCOMPARE(seam->messages[0].text, QStringLiteral("Unkown error while opening file ") + path
                                             + QStringLiteral("\r\n\r\nHet bestand ") + QLatin1String(reason)
                                             + QStringLiteral("."));
        QCOMPARE(seam->messages[0].style, int(vbOKOnly));
        QCOMPARE(editor->richTextBox()->text(), kText);
        QVERIFY(frame->host().isLoaded(QStringLiteral("Verslag_handplan")));
    }
    // A save that cannot be written keeps the text and the old file.
    const QString old = dir.filePath(QStringLiteral("oud.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QFile o(old);
    QVERIFY(o.open(QIODevice::WriteOnly));
    o.write("oude inhoud");
    o.close();
    // On Unix a folder without write permission lets no file be created, renamed or removed in it,
    // while its existing files can still be read. The permission is given back after the loop,
    // because later tests write in the same folder and it has to be removable at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    for (const auto& [path, reason] : {std::pair{missing, "staat in een map die niet bestaat"},
                                       std::pair{old, "mag niet worden geschreven"}}) {
        seam->clearRecords();
        seam->fileAnswers.push_back(chosen(path));
        editor->opslaanAls();
        if (path == old && seam->messages.isEmpty())
            continue; // root may write in a read-only folder
        QCOMPARE(seam->messages.size(), 1);
        QCOMPARE(seam->messages[0].text, QStringLiteral("Unkown error while opening file ") + path
                                             + QStringLiteral("\r\n\r\nHet bestand ") + QLatin1String(reason)
                                             + QStringLiteral("."));
        QCOMPARE(editor->richTextBox()->text(), kText);
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(o.open(QIODevice::ReadOnly));
    const QByteArray kept = o.readAll();
    // Either the old content is complete or, where the write was allowed, the new text is. An
    // empty or half-written file fails. kText has plain characters and no line end, so its Latin-1
    // bytes are exactly what a text file of it holds.
    QVERIFY(kept == "oude inhoud" || kept == kText.toLatin1());
}

void TestVerslagEditor::savedReportOpensTheSame()
{
    RichTextBox* box = editor->richTextBox();
    // Describes the document as one line per paragraph: the text, the left margin and, for each
    // run of equal format, the font, size, weight and color. It asks the box for its document on
    // each call, because opening a file puts another document in the box. The margin is rounded,
    // so that a tiny difference in the fraction does not count.
    const auto snapshot = [box] {
        QStringList out;
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
            QString line = b.text() + QStringLiteral(" | li %1").arg(qRound(b.blockFormat().leftMargin() * 15));
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                line += QStringLiteral(" [%1 %2 %3 %4]")
                            .arg(f.fontFamilies().toStringList().value(0))
                            .arg(f.fontPointSize())
                            .arg(f.fontWeight())
                            .arg(f.foreground().color().name());
            }
            out << line;
        }
        return out;
    };
    const QStringList composed = snapshot();
    // Makes sure that the composed report has something worth comparing: a bold red run of 12.5
    // points. RTF counts sizes in half points, so 12.5 is written as 25 and comes back without
    // loss.
    QVERIFY(composed.join(QLatin1Char('\n')).contains(QLatin1String("[MS Sans Serif 12.5 700 #ff0000]")));
    const QString path = dir.filePath(QStringLiteral("verslag.rtf"));
    seam->fileAnswers.push_back(chosen(path));
    editor->opslaanAls();
    // Puts other text in the box first, so that an open command that did nothing could not pass
    // the comparison.
    box->setText(QStringLiteral("iets anders"));
    seam->fileAnswers.push_back(chosen(path));
    editor->openen();
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(snapshot(), composed);
    QVERIFY(!box->document()->isModified());

    // Plain text out and in, in both encodings.
    for (const QString& text : {QStringLiteral("Zoë en € op\nregel twee"), QStringLiteral("Łucja\nnaam")}) {
        box->setText(text);
        const QString plain = dir.filePath(QStringLiteral("verslag.txt"));
        seam->fileAnswers.push_back(chosen(plain));
        editor->opslaanAls();
        QFile file(plain);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), text.contains(QChar(0x141))); // Windows-1252 when it fits
        QVERIFY(bytes.contains("\r\n"));
        box->setText(QString());
        seam->fileAnswers.push_back(chosen(plain));
        editor->openen();
        QCOMPARE(box->text(), text);
    }
}

void TestVerslagEditor::closingAsksWhenChanged_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // Answer 0 stands for a question that is not expected.
    QTest::newRow("unchanged closes at once") << false << 0 << true;
    QTest::newRow("Nee drops the change") << true << int(vbNo) << true;
    QTest::newRow("Annuleren stays") << true << int(vbCancel) << false;
    QTest::newRow("Ja saves, then closes") << true << int(vbYes) << true;
}

void TestVerslagEditor::closingAsksWhenChanged()
{
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    // Inserted as an edit, which sets the document's modified flag. typeText would clear it.
    if (change)
        editor->richTextBox()->insertPlainText(QStringLiteral("erbij "));
    seam->messageAnswers.push_back(answer);
    const QString path = dir.filePath(QStringLiteral("bewaard.rtf"));
    QFile::remove(path);
    // Queued in every row, though just the save after Ja should take it. The check on the file
    // below shows whether a dialog was answered where none should have come.
    seam->fileAnswers.push_back(chosen(path));
    editor->toolbar().click(QStringLiteral("verslag_annuleer"));
    // The test runs no event loop between the click and the checks, so objects marked with
    // deleteLater would still exist. This handles the pending deletions now, before isLoaded is
    // asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(!frame->host().isLoaded(QStringLiteral("Verslag_handplan")), closed);
    QCOMPARE(seam->messages.size(), change ? 1 : 0);
    if (change) {
        QCOMPARE(seam->messages[0].text, QStringLiteral("Het verslag is gewijzigd. Wijzigingen bewaren?"));
        QCOMPARE(seam->messages[0].buttons(), int(vbYesNoCancel));
    }
    QCOMPARE(QFile::exists(path), answer == vbYes);
    // The frame's own toolbar is usable again once the editor has closed.
    if (closed)
        QVERIFY(frame->toolbar1().isEnabled());
}

void TestVerslagEditor::askedBeforeWorkGoes_data()
{
    // How the work would go: the frame's close ("close": its close box and
    // Alt+F4), the desktop ending the session ("session"), or the editor's
    // Nieuw and Openen, which replace the text.
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("work"); // what holds work: the changed report, a questionnaire screen (holdWork), nothing
    QTest::addColumn<int>("answer");   // to the first question
    QTest::addColumn<QString>("saveAs"); // the name chosen on Ja
    // The boxes shown: Report question, Error, Scores question, the close
    // question of a Questionnaire and of the Typing-in screen.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("goesOn"); // the program ends, the box is emptied, the file is opened
    const QString saved = QStringLiteral("bewaard.rtf");
    // A path in a folder that does not exist: the save dialog is answered, but writing fails. That
    // differs from an empty saveAs, where the dialog itself is cancelled. Both keep the report,
    // but only the failure adds the error box, "RE" against "R".
    const QString failing = QStringLiteral("weg/bewaard.rtf");
    const QString report = QStringLiteral("report");
    QTest::newRow("unchanged: the scores only") << "close" << "" << 0 << QString() << "S" << true;
    QTest::newRow("Nee drops the change") << "close" << report << int(vbNo) << QString() << "RS" << true;
    QTest::newRow("Annuleren keeps everything open") << "close" << report << int(vbCancel) << QString() << "R" << false;
    QTest::newRow("Ja saves, then closes") << "close" << report << int(vbYes) << saved << "RS" << true;
    QTest::newRow("Ja, the save fails: stays open") << "close" << report << int(vbYes) << failing << "RE" << false;
    QTest::newRow("Ja, the dialog cancelled: stays open") << "close" << report << int(vbYes) << QString() << "R" << false;
    QTest::newRow("session end: Annuleren keeps it going") << "session" << report << int(vbCancel) << QString() << "R" << false;
    // Ending a session goes through two steps, the question whether it may end and the closing of
    // the frame. The expected "RS" has one R, so the second step may not ask about the report
    // again.
    QTest::newRow("session end: Ja saves, asked once") << "session" << report << int(vbYes) << saved << "RS" << true;

    QTest::newRow("Nieuw, unchanged: no question") << "Nieuw" << "" << 0 << QString() << "" << true;
    QTest::newRow("Nieuw, Nee empties the box") << "Nieuw" << report << int(vbNo) << QString() << "R" << true;
    QTest::newRow("Nieuw, Annuleren keeps the text") << "Nieuw" << report << int(vbCancel) << QString() << "R" << false;
    QTest::newRow("Nieuw, Ja saves, then empties") << "Nieuw" << report << int(vbYes) << saved << "R" << true;
    QTest::newRow("Nieuw, Ja, the save fails: kept") << "Nieuw" << report << int(vbYes) << failing << "RE" << false;
    QTest::newRow("Openen, unchanged: no question") << "Openen" << "" << 0 << QString() << "" << true;
    QTest::newRow("Openen, Nee opens") << "Openen" << report << int(vbNo) << QString() << "R" << true;
    QTest::newRow("Openen, Annuleren: no file dialog") << "Openen" << report << int(vbCancel) << QString() << "R" << false;
    QTest::newRow("Openen, Ja saves, then opens") << "Openen" << report << int(vbYes) << saved << "R" << true;
    QTest::newRow("Openen, Ja, the dialog cancelled: kept") << "Openen" << report << int(vbYes) << QString() << "R" << false;

    QTest::newRow("A1 answered: Nee keeps it open") << "close" << "A1" << int(vbNo) << QString() << "Q" << false;
    QTest::newRow("A1 answered: Ja, then the scores") << "close" << "A1" << int(vbYes) << QString() << "QS" << true;
    QTest::newRow("A1 before its first answer") << "close" << "A1 unanswered" << 0 << QString() << "S" << true;
    QTest::newRow("B1 after A1 and A2: Nee") << "close" << "B1" << int(vbNo) << QString() << "Q" << false;
    QTest::newRow("explanation before A2: Nee") << "close" << "Uitleg A2" << int(vbNo) << QString() << "Q" << false;
    QTest::newRow("explanation before A1") << "close" << "Uitleg A1" << 0 << QString() << "S" << true;
    QTest::newRow("B2, session end: Nee keeps it going") << "session" << "B2" << int(vbNo) << QString() << "Q" << false;
    QTest::newRow("typing-in answered: Nee keeps it open") << "close" << "typ_in" << int(vbNo) << QString() << "T" << false;
    QTest::newRow("typing-in, session end: Ja, then the scores") << "session" << "typ_in" << int(vbYes) << QString() << "TS" << true;
    QTest::newRow("typing-in before its first answer") << "close" << "typ_in unanswered" << 0 << QString() << "S" << true;
}

QString TestVerslagEditor::holdWork(const QString& work)
{
    // The screen on the road of the questionnaires, and whether one of its
    // own answers is given there; every screen after the explanation of A1
    // holds the answers given before it (statement 1 of A1: "+1").
    struct Road {
        // Name of the work as the data rows give it, without the ending " unanswered".
        const char* work;
        // Value for huidige_vragenlijst. A1 and B1 share one screen, so this value is what sets
        // them apart. It is empty for the typing-in screen, which is not reached through a
        // questionnaire.
        const char* questionnaire;
        const char* screen;
    };
    static const Road roads[] = {{"A1", "A1_vragenlijst", "Vragenlijst_A1"},
                                 {"B1", "B1_vragenlijst", "Vragenlijst_A1"},
                                 {"B2", "B2_vragenlijst", "Vragenlijst_B2"},
                                 {"Uitleg A1", "A1_vragenlijst", "Uitleg"},
                                 {"Uitleg A2", "A2_vragenlijst", "Uitleg"},
                                 {"typ_in", "", "typ_in"}};
    // The ending " unanswered" is 11 characters with its blank, so "A1 unanswered" becomes "A1"
    // and finds the same road. An unknown name gives an empty string, on which the caller fails.
    const bool unanswered = work.endsWith(QLatin1String(" unanswered"));
    const QString name = unanswered ? work.chopped(11) : work;
    const auto road = std::find_if(std::begin(roads), std::end(roads),
                                   [&name](const Road& r) { return name == QLatin1String(r.work); });
    if (road == std::end(roads))
        return QString();
    // The report editor is closed before the questionnaires start.
    editor->sluiten();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor = nullptr;
    ScreenState& ss = state().screen;
    // Set before the screen is shown, so that the screen finds its questionnaire in place when it
    // opens.
    ss.huidige_vragenlijst = QLatin1String(road->questionnaire);
    ChildScreen* screen = frame->host().show(QLatin1String(road->screen));
    if (!screen)
        return QString();
    // Later screens hold work from before, so an answer to A1 is put straight into the state. A1
    // and the typing-in screen have to get theirs through their own controls below, or stay
    // without one for the "unanswered" rows.
    if (ss.huidige_vragenlijst != QLatin1String("A1_vragenlijst") && name != QLatin1String("typ_in"))
        state().answers.antwoorden_A1[1] = 3;
    if (unanswered)
        return screen->objectName();
    // The screen is also a VragenlijstA1 for B1, so the name is checked too. Choosing the entry
    // and going on, or clicking column 9 on the typing-in screen, has to leave 3 in
    // antwoorden_A1[1], the same value as set directly above. askedBeforeWorkGoes checks that
    // where the program stays open.
    if (auto* a1 = qobject_cast<VragenlijstA1*>(screen); a1 && name == QLatin1String("A1")) {
        a1->selectEntry(3);
        a1->verder();
    } else if (auto* typIn = qobject_cast<TypIn*>(screen)) {
        typIn->row(0).click(9); // "+1"
    }
    return screen->objectName();
}

void TestVerslagEditor::askedBeforeWorkGoes()
{
    QFETCH(QString, via);
    QFETCH(QString, work);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(QString, asked);
    QFETCH(bool, goesOn);
    const QString bewaard = dir.filePath(QStringLiteral("bewaard.rtf"));
    // The existence of this file at the end is the proof of a save, so one left by an earlier row
    // has to go.
    QFile::remove(bewaard);
    const QString other = dir.filePath(QStringLiteral("ander.rtf"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi ander verslag\\par}");
    file.close();
    const bool report = work == QLatin1String("report");
    const bool ending = via == QLatin1String("close") || via == QLatin1String("session");
    RichTextBox* box = editor->richTextBox();
    QString screen;
    if (report) {
        box->insertPlainText(QStringLiteral("erbij "));
    } else if (!work.isEmpty()) {
        // holdWork closes the report editor, and the box goes with it. The null box tells the
        // checks at the end to look at the questionnaire and not at the report.
        screen = holdWork(work);
        QVERIFY(!screen.isEmpty());
        box = nullptr;
    }
    // Taken after the work is in place and before the command, to compare with when the command is
    // refused.
    const QString text = box ? box->text() : QString();
    const float firstAnswer = state().answers.antwoorden_A1[1];
    // Answers are used in the order they are queued, so the row's own answer comes first and the
    // one for the scores second. A row with 0 expects no first question, and the Yes then goes to
    // the scores. An extra question would not stop the test here but shows up in the letters
    // compared below.
    if (answer != 0)
        seam->messageAnswers.push_back(answer);
    seam->messageAnswers.push_back(vbYes); // the scores were not saved: close all the same
    if (!saveAs.isEmpty())
        seam->fileAnswers.push_back(chosen(dir.filePath(saveAs)));
    // Ja with a cancelled save dialog queues nothing at all. If the file to open were queued, the
    // save dialog would take it as its answer and write the report over it.
    if (via == QLatin1String("Openen") && !(answer == vbYes && saveAs.isEmpty()))
        seam->fileAnswers.push_back(chosen(other));
    if (via == QLatin1String("session")) {
        // The answer to the session and the closing of the frame are checked apart, since the
        // frame closes later, from the event loop.
        QCOMPARE(frame->sessionMayEnd(), goesOn);
        QCoreApplication::processEvents(); // the program then ends by itself
        QCOMPARE(!frame->isVisible(), goesOn);
    } else if (via == QLatin1String("close")) {
        QCOMPARE(frame->close(), goesOn); // as the close box and Alt+F4 do
    } else {
        // The rows for Nieuw and Openen have either a changed report or nothing, so the editor is
        // still open here.
        editor->item(via == QLatin1String("Nieuw") ? QStringLiteral("FileNew") : QStringLiteral("FileOpen"))->trigger();
    }
    // Ending the program is asked for exactly once when a close goes on, and not at all for Nieuw
    // and Openen or after a refusal.
    QCOMPARE(seam->endProgramCalls, ending && goesOn ? 1 : 0);
    QString shown;
    for (const MessageRequest& m : seam->messages) {
        const bool closeQuestion = m.text.startsWith(QLatin1String("Als je 'JA' kiest gaan alle ingevulde "));
        if (closeQuestion) {
            QCOMPARE(m.title, QStringLiteral("ATTENTIE"));
            // The second button of a Yes/No box is No, so pressing Enter without reading keeps the
            // answers.
            QCOMPARE(m.style, int(vbYesNo + vbExclamation + vbDefaultButton2));
        }
        // Turns the boxes into one letter each, in the order shown, so "RS" checks both which
        // questions came and their order. Text that fits none of them gives a question mark and
        // fails the comparison, so a new message has to be added here.
        shown += m.text == QLatin1String("Het verslag is gewijzigd. Wijzigingen bewaren?")       ? QLatin1Char('R')
                 : m.text.startsWith(QLatin1String("Unkown error while opening file "))         ? QLatin1Char('E')
                 : m.text.contains(QLatin1String("Verder met afsluiten programma?"))           ? QLatin1Char('S')
                 : closeQuestion && m.text.endsWith(QLatin1String(" vragen verloren!"))        ? QLatin1Char('Q')
                 : closeQuestion && m.text.endsWith(QLatin1String(" scores verloren!"))        ? QLatin1Char('T')
                                                                                              : QLatin1Char('?');
    }
    QCOMPARE(shown, asked);
    // Saved just when the answer was Ja and the work then went on. With Nee, Annuleren or a failed
    // save the file must not exist.
    QCOMPARE(QFile::exists(bewaard), goesOn && report && answer == vbYes);
    // The question comes before the file dialogs: a save on Ja, then the opening.
    QString dialogs;
    for (const FileDialogRequest& d : seam->fileDialogs)
        dialogs += d.kind == FileDialogRequest::Save ? QLatin1Char('S') : QLatin1Char('O');
    const bool opens = via == QLatin1String("Openen") && goesOn;
    // A save dialog counts as shown even when it was cancelled or the write failed, so those rows
    // give "S". Openen gives "O" after Nee and "SO" after a saved Ja; Annuleren gives nothing,
    // although a file to open was queued.
    QCOMPARE(dialogs, QString(report && answer == vbYes ? QStringLiteral("S") : QString()) + (opens ? QStringLiteral("O") : QString()));
    if (!ending && goesOn) {
        // The final paragraph end in the RTF file adds no empty line, so the text is exactly
        // "ander verslag".
        QCOMPARE(box->text(), opens ? QStringLiteral("ander verslag") : QString());
    }
    if (!goesOn) {
        QVERIFY(frame->isVisible());
        if (box) {
            QVERIFY(frame->host().isLoaded(QStringLiteral("Verslag_handplan")));
            QCOMPARE(box->text(), text);
            // The report is still marked as changed, so the next attempt to leave will ask again.
            QVERIFY(box->document()->isModified());
        } else {
            // The questionnaire stays where it was, its answers kept.
            QVERIFY(frame->host().isLoaded(screen));
            QCOMPARE(state().answers.antwoorden_A1[1], firstAnswer);
            QCOMPARE(firstAnswer, 3.0f);
        }
    }
}

void TestVerslagEditor::anEmptiedPageAsksNothing_data()
{
    QTest::addColumn<bool>("change");   // the report changed before Nieuw
    QTest::addColumn<int>("answer");    // to the question Nieuw then asks
    QTest::addColumn<QString>("typed"); // typed on the new page
    QTest::newRow("unchanged report") << false << 0 << QString();
    QTest::newRow("changed, Nee drops it") << true << int(vbNo) << QString();
    QTest::newRow("changed, Ja saves it") << true << int(vbYes) << QString();
    QTest::newRow("typing on the new page is work") << false << 0 << QStringLiteral("nieuw");
}

void TestVerslagEditor::anEmptiedPageAsksNothing()
{
    // Nieuw leaves an empty page: nothing on it to save until the user
    // writes there, so neither a second Nieuw nor closing asks about it.
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(QString, typed);
    if (change)
        editor->richTextBox()->insertPlainText(QStringLiteral("erbij "));
    if (change)
        seam->messageAnswers.push_back(answer);
    // Two spare answers for the second Nieuw and for closing. If either asks, Annuleren keeps the
    // editor open, and the test sees it in the number of messages and in isLoaded. On an empty
    // page they stay unused.
    seam->messageAnswers.insert(seam->messageAnswers.end(), {int(vbCancel), int(vbCancel)});
    if (answer == vbYes)
        seam->fileAnswers.push_back(chosen(dir.filePath(QStringLiteral("eerst.rtf"))));
    editor->item(QStringLiteral("FileNew"))->trigger();
    QCOMPARE(editor->richTextBox()->text(), QString());
    QCOMPARE(seam->messages.size(), change ? 1 : 0);
    // With an empty string this presses no key, so one course of steps serves all rows. Real key
    // presses are used because the page has to become changed the way a user changes it.
    QTest::keyClicks(editor->richTextBox(), typed);
    editor->item(QStringLiteral("FileNew"))->trigger();
    editor->toolbar().click(QStringLiteral("verslag_annuleer"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Typed work is asked about by Nieuw and by closing (Annuleren keeps
    // it both times); an empty page is not.
    QCOMPARE(seam->messages.size(), (change ? 1 : 0) + (typed.isEmpty() ? 0 : 2));
    QCOMPARE(frame->host().isLoaded(QStringLiteral("Verslag_handplan")), !typed.isEmpty());
}

void TestVerslagEditor::clipboardIsPlainText()
{
    typeText(kText);
    RichTextBox* box = editor->richTextBox();
    select(box, 0, 3);
    editor->vet();
    editor->kopieren();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Een"));
    // The selection is still "Een", so the cut leaves the text from position 3 and the insertion
    // point at 0. The paste then restores the same text, but without the bold it had.
    editor->knippen();
    QCOMPARE(box->text(), kText.mid(3));
    editor->plakken();
    QCOMPARE(box->text(), kText);
    QVERIFY(formatAt(box, 1).fontWeight() != QFont::Bold); // plain text

    // Drops and pastes of HTML bring its text only; rich text goes through the reader.
    auto* html = new QMimeData;
    html->setHtml(QStringLiteral("<b>vet</b><img src=x>"));
    html->setText(QStringLiteral("vet"));
    QGuiApplication::clipboard()->setMimeData(html);
    box->moveCursor(QTextCursor::End);
    box->paste();
    QVERIFY(box->text().endsWith(QLatin1String("!vet")));
    QVERIFY(formatAt(box, int(box->text().size()) - 2).fontWeight() != QFont::Bold);
    auto* rtf = new QMimeData;
    // The blank after \b ends the control word and is not text, so "dik" follows "vet" directly.
    // The check below reads the "i", the last character but one, to see that the bold came
    // through.
    rtf->setData(QStringLiteral("text/rtf"), "{\\rtf1 {\\b dik}}");
    QGuiApplication::clipboard()->setMimeData(rtf);
    box->paste();
    QVERIFY(box->text().endsWith(QLatin1String("vetdik")));
    QCOMPARE(formatAt(box, int(box->text().size()) - 2).fontWeight(), int(QFont::Bold));
    editor->allesSelecteren();
    // The lengths can be compared because a paragraph end is one character in both, a separator in
    // the selection and a newline in the text.
    QCOMPARE(box->textCursor().selectedText().size(), box->text().size());
}

void TestVerslagEditor::picturesOpenedSavedAndPasted()
{
    const QByteArray png = fixture::pictureBytes(8, 6, "PNG");
    const QByteArray picture = "{\\pict\\pngblip\\picwgoal1200\\pichgoal900 " + png.toHex() + "}";
    RichTextBox* box = editor->richTextBox();
    // Counts the pictures that can really be drawn: the document has to hold a non-null image
    // under the name in the format. Equal pictures side by side form one fragment, so its length
    // is added and not 1.
    const auto shownPictures = [box] {
        int n = 0;
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (f.isImageFormat()
                    && !box->document()->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>().isNull())
                    n += int(it.fragment().length());
            }
        return n;
    };

    // A file with a picture the box shows, two it cannot and an object
    // without a picture: said once.
    const QString path = dir.filePath(QStringLiteral("met beelden.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The three unsupported items are the WMF picture, the EMF picture and the object. They are
    // counted together in one message, and the PNG is not among them.
    file.write("{\\rtf1\\ansi Foto " + picture + " en {\\pict\\wmetafile8 0102}{\\pict\\emfblip 0304}"
               "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 0102}} tekening\\par}");
    file.close();
    seam->fileAnswers.push_back(chosen(path));
    editor->openen();
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, QStringLiteral("Het verslag bevat 3 afbeeldingen of objecten die dit programma niet "
                                                    "kan tonen. Die worden niet getoond en niet mee opgeslagen."));
    QCOMPARE(shownPictures(), 1);

    // Saved and opened again: the picture stays, and nothing more is said.
    const QString saved = dir.filePath(QStringLiteral("bewaard.rtf"));
    seam->fileAnswers.push_back(chosen(saved));
    editor->opslaanAls();
    box->setText(QString());
    // Drops the message of the first opening, so the check below is about the saved file alone.
    seam->clearRecords();
    seam->fileAnswers.push_back(chosen(saved));
    editor->openen();
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(shownPictures(), 1);
    // The picture is one object replacement character in the text. The two blanks after "en" are
    // those on either side of the items that were left out.
    QCOMPARE(box->text(), QStringLiteral("Foto \uFFFC en  tekening"));

    // Dropped or pasted rich text brings its picture along.
    box->setText(QStringLiteral("plak: "));
    box->moveCursor(QTextCursor::End);
    auto* rtf = new QMimeData;
    rtf->setData(QStringLiteral("text/rtf"), "{\\rtf1 " + picture + "}");
    QGuiApplication::clipboard()->setMimeData(rtf);
    box->paste();
    QCOMPARE(shownPictures(), 1);
}

namespace {

// A failing QVERIFY marks the test as failed and returns from this function, not from the test
// that called it. The file is closed, and so written out, when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened. A caller that checks for something being
// absent has to check for an empty result first, as textAndNewStartInTheEditorsFormat does.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestVerslagEditor::openingHandsTheBoxAWholeDocument()
{
    // A file of many paragraphs is read apart: the document on screen is not
    // changed once per paragraph, and the one that replaces it has the
    // box's own settings.
    RichTextBox* box = editor->richTextBox();
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < 300; ++i)
        rtf += "{\\b Kop " + QByteArray::number(i) + "} en tekst\\par\r\n";
    rtf += "}";
    const QString path = dir.filePath(QStringLiteral("veel.rtf"));
    writeFile(path, rtf);
    // The old document is watched and its settings are copied before opening, because the box
    // holds another document afterwards and this pointer must not be used then.
    QTextDocument* before = box->document();
    const QFont defaultFont = before->defaultFont();
    const qreal margin = before->documentMargin();
    int changes = 0;
    connect(before, &QTextDocument::contentsChange, this, [&changes] { ++changes; });
    seam->fileAnswers.push_back(chosen(path));
    editor->openen();
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(changes, 0);
    QTextDocument* doc = box->document();
    // The last \par closes paragraph 300 and does not start an empty one.
    QCOMPARE(doc->blockCount(), 300);
    QCOMPARE(doc->defaultFont(), defaultFont);
    QCOMPARE(doc->documentMargin(), margin);
    QCOMPARE(box->lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(box->lineWrapColumnOrWidth(), twipsToPixels(box->rightMargin()));
    // A document put in place of another does not bring the box's wrap width with it, so the
    // layout width is checked as well as the box's own setting.
    QCOMPARE(doc->textWidth(), qreal(box->lineWrapColumnOrWidth()));
    QVERIFY(!doc->isModified());
    // Opening cannot be undone, so Undo does not bring the user back into the earlier report or
    // into an empty page.
    QVERIFY(!doc->isUndoAvailable());
    QCOMPARE(box->textCursor().position(), 0);
    // The box keeps working on it: typing changes it, undo takes it back.
    QTest::keyClicks(box, QStringLiteral("x"));
    QVERIFY(doc->isModified());
    QVERIFY(box->text().startsWith(QLatin1String("xKop 0")));
    doc->undo();
    QVERIFY(box->text().startsWith(QLatin1String("Kop 0")));
}

void TestVerslagEditor::textAndNewStartInTheEditorsFormat_data()
{
    QTest::addColumn<bool>("textFile");
    QTest::newRow("a text file") << true;
    QTest::newRow("Nieuw and typing") << false;
}

void TestVerslagEditor::textAndNewStartInTheEditorsFormat()
{
    QFETCH(bool, textFile);
    RichTextBox* box = editor->richTextBox();
    const QString heading = dir.filePath(QStringLiteral("kop.rtf"));
    // RTF sizes are in half points, so \fs48 is the 24 points checked below. This file comes first
    // to leave a large bold format behind that the next text could wrongly take over.
    writeFile(heading, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs48\\b Kop\\par\\b0\\fs24 tekst\\par}");
    seam->fileAnswers.push_back(chosen(heading));
    editor->openen();
    QCOMPARE(formatAt(box, 0).fontPointSize(), 24.0);
    if (textFile) {
        const QString plain = dir.filePath(QStringLiteral("tekst.txt"));
        writeFile(plain, "gewone tekst\r\nregel twee\r\n");
        seam->fileAnswers.push_back(chosen(plain));
        editor->openen();
    } else {
        editor->nieuw();
        QTest::keyClicks(box, QStringLiteral("getypt"));
    }
    QVERIFY(!box->text().isEmpty());
    QCOMPARE(box->text().contains(QLatin1String("Kop")), false);
    // Positions 0 and 3 exist in both "gewone tekst" and "getypt", so one check serves both rows.
    for (int at : {0, 3}) {
        QVERIFY(formatAt(box, at).fontWeight() < QFont::DemiBold);
        QVERIFY(formatAt(box, at).fontPointSize() != 24.0);
    }
    QVERIFY(box->currentCharFormat().fontWeight() < QFont::DemiBold);
    const QString saved = dir.filePath(QStringLiteral("uit.rtf"));
    seam->fileAnswers.push_back(chosen(saved));
    editor->opslaanAls();
    const QByteArray rtf = readFile(saved);
    QVERIFY(!rtf.isEmpty());
    QVERIFY2(!rtf.contains("\\fs48"), rtf.constData());
    // Looks for \b not followed by a small letter, so longer control words such as \blue do not
    // count, while \b0 does. The whole file is printed when the check fails.
    QVERIFY2(!QString::fromLatin1(rtf).contains(QRegularExpression(QStringLiteral("\\\\b(?![a-z])"))), rtf.constData());
}

void TestVerslagEditor::longLinesKeepTheirText_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("words") << QStringLiteral("woord ");
    // Without blanks there is no word boundary to divide at, so the text has to be cut between two
    // letters. The accent shows that the cut keeps characters outside ASCII.
    QTest::newRow("no blank at all") << QStringLiteral("lettersé");
}

void TestVerslagEditor::longLinesKeepTheirText()
{
    // A text file of one line many times longer than a paragraph is kept
    // whole: the box holds it as short paragraphs (Qt measures a paragraph
    // whole each time the insertion point blinks), but the text is the same
    // when it is saved, as text or as rich text, copied and opened again.
    QFETCH(QString, word);
    RichTextBox* box = editor->richTextBox();
    QString line;
    // Long enough for at least seven paragraphs, and not a neat multiple of the limit, so the last
    // one is partly filled.
    while (line.size() < 6 * kLongestParagraph + 123)
        line += word;
    const QString text = QStringLiteral("kort begin\n") + line + QStringLiteral("\nkort einde");
    const QString path = dir.filePath(QStringLiteral("lang.txt"));
    const QByteArray bytes = text.toLatin1().replace("\n", "\r\n");
    writeFile(path, bytes);
    seam->fileAnswers.push_back(chosen(path));
    editor->openen();
    // The text has three lines, so more than three blocks shows that the long one was divided. A
    // block's length counts its paragraph end, hence the - 1 in the loop below.
    QVERIFY(box->document()->blockCount() > 3);
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        QVERIFY(b.length() - 1 <= kLongestParagraph);
    QCOMPARE(box->text(), text);

    const QString savedText = dir.filePath(QStringLiteral("terug.txt"));
    seam->fileAnswers.push_back(chosen(savedText));
    editor->opslaanAls();
    QCOMPARE(readFile(savedText), bytes);
    const QString savedRtf = dir.filePath(QStringLiteral("terug.rtf"));
    seam->fileAnswers.push_back(chosen(savedRtf));
    editor->opslaanAls();
    // Three lines have two ends between them. The paragraphs that only continue a line must write
    // no \par, or the line would come back in pieces. The pattern leaves out \pard.
    QCOMPARE(QString::fromLatin1(readFile(savedRtf)).count(QRegularExpression(QStringLiteral("\\\\par(?![a-z])"))), 2);
    box->setText(QString());
    seam->fileAnswers.push_back(chosen(savedRtf));
    editor->openen();
    QCOMPARE(box->text(), text);

    // Copying across the place where a paragraph goes on copies no line end.
    const int seam1 = box->document()->findBlockByNumber(2).position();
    QVERIFY(continuesLine(box->document()->findBlockByNumber(2)));
    select(box, seam1 - 5, seam1 + 4);
    editor->kopieren();
    const int inText = int(text.indexOf(line));
    // Length of block 1 without its paragraph end. The selection covers nine positions, one of
    // which is that end, so eight characters are expected. If block 1 held 100 characters, they
    // would be 96 to 103 of the line.
    const int offset = seam1 - box->document()->findBlockByNumber(1).position() - 1; // in the line
    QCOMPARE(QGuiApplication::clipboard()->text(), line.mid(offset - 4, 8));

    // A line end typed inside a continued paragraph is a line end of its own;
    // Backspace at the seam takes the character before it, as if the line
    // were one paragraph.
    QTextCursor c = box->textCursor();
    c.setPosition(seam1 + 2);
    box->setTextCursor(c);
    QTest::keyClick(box, Qt::Key_Return);
    QString expected = text;
    expected.insert(inText + offset + 2, QLatin1Char('\n'));
    QCOMPARE(box->text(), expected);
    // Return divided block 2 after two characters, so block 3 now starts a line of its own and
    // block 4 is the next continuation.
    c.setPosition(box->document()->findBlockByNumber(4).position());
    box->setTextCursor(c);
    QVERIFY(continuesLine(c.block()));
    // Turns a document position into one in the text by taking off 1 for each continuation at or
    // before it, here blocks 2 and 4. Block 0 is skipped, having nothing before it to continue.
    int seam2 = c.position(); // in the text, which has no paragraph ends that only continue a line
    for (QTextBlock b = box->document()->begin().next(); b.isValid() && b.position() <= c.position(); b = b.next())
        seam2 -= continuesLine(b) ? 1 : 0;
    QTest::keyClick(box, Qt::Key_Backspace);
    expected.remove(seam2 - 1, 1);
    QCOMPARE(box->text(), expected);
    // One step for the Backspace and one for Return, each undone as a whole.
    box->document()->undo();
    box->document()->undo();
    QCOMPARE(box->text(), text);

    // A long line pasted as plain text is held the same way.
    QGuiApplication::clipboard()->setText(line);
    box->setText(QStringLiteral("ab"));
    select(box, 1, 1);
    editor->plakken();
    QCOMPARE(box->text(), QStringLiteral("a") + line + QStringLiteral("b"));
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        QVERIFY(b.length() - 1 <= kLongestParagraph);
}

void TestVerslagEditor::formatStateFollowsMovesAndChanges()
{
    // The check marks follow a selection moved a character at a time, also
    // after the text's formats changed under it.
    RichTextBox* box = editor->richTextBox();
    box->setText(QStringLiteral("eerste regel\ntweede regel\nderde regel"));
    QTextCursor bold(box->document());
    // Positions 7 to 12 are "regel" on the first line. The line end is 12 and "tweede" runs from
    // 13 to 19.
    bold.setPosition(7);
    bold.setPosition(12, QTextCursor::KeepAnchor);
    QTextCharFormat b;
    b.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(b);
    QAction* mark = editor->item(QStringLiteral("FormatBold"));
    // Presses the keys one at a time, so that the marks are updated after each step, as when a
    // user extends a selection. Setting the selection in one go would skip the steps between.
    const auto shift = [box](Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(box, key, Qt::ShiftModifier);
    };
    select(box, 7, 7);
    shift(Qt::Key_Right, 5); // "regel", bold
    QVERIFY(mark->isChecked());
    QVERIFY(editor->toolbar().pressed(19));
    shift(Qt::Key_Right, 1); // and the line end
    QVERIFY(mark->isChecked());
    shift(Qt::Key_Right, 1); // and "t": mixed, the mark stays
    QVERIFY(mark->isChecked());
    select(box, 0, 0);
    shift(Qt::Key_Right, 6); // "eerste": not bold
    QVERIFY(!mark->isChecked());
    // Two steps take in the blank and the bold "r", which makes the selection mixed and keeps the
    // mark off. Two steps back leave "eerste", still plain.
    shift(Qt::Key_Right, 2);
    shift(Qt::Key_Left, 2);
    QVERIFY(!mark->isChecked());
    // "eerste" turns bold while it is selected; the next move sees it.
    QTextCursor change(box->document());
    change.setPosition(0);
    change.setPosition(6, QTextCursor::KeepAnchor);
    // Changes the text through another cursor, so the box's selection does not move. One step
    // right takes in the plain blank, one step left returns to "eerste", and the mark then has to
    // follow the new format and not what was found there earlier.
    change.mergeCharFormat(b);
    shift(Qt::Key_Right, 1);
    shift(Qt::Key_Left, 1);
    QVERIFY(mark->isChecked());
    editor->allesSelecteren();
    shift(Qt::Key_Left, 3);
    QVERIFY(mark->isChecked()); // mixed: kept
    select(box, 13, 13);
    shift(Qt::Key_Right, 6); // "tweede"
    QVERIFY(!mark->isChecked());
}

void TestVerslagEditor::pastedPicturesComeAlong()
{
    // Rich text is read apart and put in as a copy: the pictures of the
    // read document go along, without taking the place of a picture of the
    // same name that the report already has.
    RichTextBox* box = editor->richTextBox();
    box->setText(QStringLiteral("ab"));
    const auto picture = [](Qt::GlobalColor color) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(color);
        return image;
    };
    // Both documents have a picture named "beeld", red in the report and blue in the one being
    // read. A copy under the same name would show the wrong one or overwrite the report's.
    box->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("beeld")), picture(Qt::red));
    QTextDocument read;
    read.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("beeld")), picture(Qt::blue));
    QTextCursor(&read).insertImage(QStringLiteral("beeld"));
    // Has to come before the fragment is taken: the fragment carries the picture's name as it then
    // stands in read, and the report must already hold an image under that name.
    carryPictures(read, *box->document());
    select(box, 1, 1);
    box->textCursor().insertFragment(QTextDocumentFragment(&read));
    // The picture went in between "a" and "b", so it is the character at 1.
    const QTextCharFormat inserted = formatAt(box, 1);
    QVERIFY(inserted.isImageFormat());
    const QString name = inserted.toImageFormat().name();
    QVERIFY(name != QLatin1String("beeld"));
    const auto colorOf = [box](const QString& n) {
        return box->document()->resource(QTextDocument::ImageResource, QUrl(n)).value<QImage>().pixelColor(0, 0);
    };
    QCOMPARE(colorOf(name), QColor(Qt::blue));
    QCOMPARE(colorOf(QStringLiteral("beeld")), QColor(Qt::red));
}

void TestVerslagEditor::textFilesKeepEveryCharacter_data()
{
    QTest::addColumn<QByteArray>("opened"); // rich text or another program's text file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("saved"); // as a text file
    // The last byte, E9, would begin a longer character in UTF-8, with nothing after it here. It
    // must be read as Windows-1252 and not be dropped as an unfinished character.
    QTest::newRow("ends in an accent") << QByteArray("Ren\xE9") << QString::fromUtf8("René") << QByteArray("Ren\xE9");
    QTest::newRow("Windows-1252 of another program") << QByteArray("Koffie\r\nen caf\xE9") << QString::fromUtf8("Koffie\nen café")
                                                     << QByteArray("Koffie\r\nen caf\xE9");
    // Qt's toPlainText() turns a non-breaking space into an ordinary one, so this row fails if
    // text is taken from the document that way.
    QTest::newRow("non-breaking space") << QByteArray("1\xA0mei") << QString::fromUtf8("1\u00A0mei") << QByteArray("1\xA0mei");
    QTest::newRow("UTF-8 that Windows-1252 cannot hold") << QByteArray("\xEF\xBB\xBF\xC5\x81ucja") << QString::fromUtf8("Łucja")
                                                         << QByteArray("\xEF\xBB\xBF\xC5\x81ucja");
    // A line break inside a paragraph is a line end in a text file.
    QTest::newRow("rich text") << QByteArray("{\\rtf1\\ansi Zo\\'eb\\line 1\\~mei\\par caf\\'e9}")
                               << QString::fromUtf8("Zoë\n1\u00A0mei\ncafé") << QByteArray("Zo\xEB\r\n1\xA0mei\r\ncaf\xE9");
}

void TestVerslagEditor::textFilesKeepEveryCharacter()
{
    // Opened, shown, copied, saved as a text file and opened again: the
    // same characters each time.
    QFETCH(QByteArray, opened);
    QFETCH(QString, text);
    QFETCH(QByteArray, saved);
    RichTextBox* box = editor->richTextBox();
    // The editor decides by the file's name how to read it, so the name has to fit the bytes of
    // the row.
    const QString source = dir.filePath(opened.startsWith("{\\rtf") ? QStringLiteral("bron.rtf") : QStringLiteral("bron.txt"));
    writeFile(source, opened);
    seam->fileAnswers.push_back(chosen(source));
    editor->openen();
    QCOMPARE(box->text(), text);
    editor->allesSelecteren();
    editor->kopieren();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    const QString plain = dir.filePath(QStringLiteral("verslag.txt"));
    seam->fileAnswers.push_back(chosen(plain));
    editor->opslaanAls();
    QCOMPARE(readFile(plain), saved);
    // Clears the box without a question, as nothing has been changed since the opening, so the
    // second check on the text is about the file just written.
    editor->nieuw();
    seam->fileAnswers.push_back(chosen(plain));
    editor->openen();
    QCOMPARE(box->text(), text);
    QVERIFY(seam->messages.isEmpty());
}

// Makes the application object that the widgets and the clipboard need and runs the test slots.
// The class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestVerslagEditor)
#include "tst_verslag_editor.moc"
