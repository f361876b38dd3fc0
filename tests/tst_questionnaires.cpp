/*
 * Walks the questionnaire screens from the personal data to the final scores, and checks texts,
 * layout, keys, stored answers and what closing does. state().screen.huidige_vragenlijst decides
 * which list a screen shows: Uitleg explains it, the Vragenlijst_A1 screen serves A1, A2 and B1,
 * and B2 has a screen of its own. Tests either walk there with startQuestionnaires() or set that
 * name and show a screen directly; the name must be set before the screen is shown. The
 * explanations come from a small database made at the start, in a folder of links to the real
 * program files. A screen that has moved on is deleted late, so flush() comes before the next one
 * is looked up.
 */
#include "platform/buttons.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "questionnaires/vragenlijst_a1.h"
#include "questionnaires/vragenlijst_b2.h"
#include "scores/current_scores.h"
#include "scores/scoring.h"
#include "shell/gegevens.h"
#include "shell/mainwindow.h"
#include "shell/uitleg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;

namespace {

// A small explanations database: cell texts name their key; keys ending in 0
// have an empty ("#") left cell.
bool makeFixtureDatabase(const QString& path)
{
    // Stays false when the database cannot be opened, and a failing statement turns it false
    // again, so the caller learns of either.
    bool ok = false;
    {
        // The connection and the query live in an inner block, because Qt wants no copy of them
        // left when removeDatabase() is called after it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("CREATE TABLE vrg_data (sleutel INTEGER PRIMARY KEY, links TEXT, rechts TEXT)"));
            // One transaction round the 288 inserts, so that SQLite commits once and not for every
            // row.
            db.transaction();
            q.prepare(QStringLiteral("INSERT INTO vrg_data VALUES (?, ?, ?)"));
            // Six keys belong to a statement, starting at 7: the 16 of A1 take 7 to 102, the 8 of
            // A2 103 to 150, the 16 of B1 151 to 246 and the 8 of B2 247 to 294. The loop ends
            // early when an insert fails.
            for (int key = 7; key <= 294 && ok; ++key) {
                q.addBindValue(key);
                // Key 73 gets "L73" and "R73"; key 80 gets "#" and "R80".
                q.addBindValue(key % 10 == 0 ? QStringLiteral("#") : QStringLiteral("L%1").arg(key));
                q.addBindValue(QStringLiteral("R%1").arg(key));
                ok = q.exec();
            }
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// Builds the caption expected for the six rows from key first on. The "#" of a left cell is
// expected on the screen as a single space: column("L", 7) is L7, L8, L9, a space, L11 and L12,
// with \r\n after each, while column("R", 7) does include R10.
QString column(const char* prefix, int first)
{
    QString text;
    for (int key = first; key < first + 6; ++key)
        text += (prefix[0] == 'L' && key % 10 == 0 ? QStringLiteral(" ") : QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(key))
                + QStringLiteral("\r\n");
    return text;
}

// Counts line ends, so a last line without \r\n would not be counted.
int lineCount(const QString& text)
{
    return int(text.count(QStringLiteral("\r\n")));
}

} // namespace

// The program folder is made once for the whole run, while the seam and the frame are made anew
// for each test or table row.
class TestQuestionnaires : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uitlegTexts_data();
    void uitlegTexts();
    void uitlegLayoutAndClose();
    void uitlegTextShowsWhole_data();
    void uitlegTextShowsWhole();
    void answerListEntriesShowWhole_data();
    void answerListEntriesShowWhole();
    void wholeRoad();
    void reaskPairs_data();
    void reaskPairs();
    void backAndEndLines();
    void explanationPanel();
    void closeBoxOnEndLine();
    void b2Screen();
    void b2KeysThatChoose_data();
    void b2KeysThatChoose();
    void b2TabChoosesNothing();
    void missingDatabase();

private:
    VragenlijstA1* startQuestionnaires();
    // Looks the screen up by name at the moment of the call. Moving from one list to the next
    // replaces the screen, so call this again after flush() instead of keeping the pointer.
    VragenlijstA1* questionnaire() { return frame->host().find<VragenlijstA1>(QStringLiteral("Vragenlijst_A1")); }
    Uitleg* uitleg() { return frame->host().find<Uitleg>(QStringLiteral("Uitleg")); }
    // Runs the waiting deferred deletes, since no event loop runs between the steps of a test.
    // Calling code must treat pointers to closed screens as dead afterwards.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Moves the list's selection with the arrow keys and confirms with Enter.
    void answerWithKeys(VragenlijstA1* s, int index);
    void finishWithDefaults(VragenlijstA1* s, int untilCounter);
    // A new B2 screen, statement 1 holding the answer 3 from before.
    VragenlijstB2* openB2WithAnswer3()
    {
        // Goes straight to B2 without the lists before it. The old answer 3 lets a test tell
        // "nothing was chosen", which leaves 3, from a choice that overwrites it.
        state().screen.huidige_vragenlijst = QStringLiteral("B2_vragenlijst");
        state().answers.antwoorden_B2[1] = 3;
        frame->host().show(QStringLiteral("Vragenlijst_B2"));
        return frame->host().find<VragenlijstB2>(QStringLiteral("Vragenlijst_B2"));
    }

    // dir outlives the single tests, so a test that changes a file in it has to put it back.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedUi> seam;
    std::unique_ptr<MDIForm1> frame;
};

namespace {

void linkProgramFilesButDatabase(const QString& folder)
{
    // Links the program's files into the folder, leaving out the explanations database. In the
    // main folder that name belongs to the fixture; in missingDatabase() it must stay absent. The
    // pictogrammen folder is linked separately, since the listing holds files and no folders.
    const QDir program(QStringLiteral(RLV_PROGRAM_DIR));
    for (const QString& f : program.entryList(QDir::Files))
        if (f != QLatin1String("vrg_toel.mdb"))
            QFile::link(program.filePath(f), QDir(folder).filePath(f));
    QFile::link(program.filePath(QStringLiteral("pictogrammen")), QDir(folder).filePath(QStringLiteral("pictogrammen")));
}

} // namespace

void TestQuestionnaires::initTestCase()
{
    dir = std::make_unique<QTemporaryDir>();
    // When this fails, Qt Test runs none of the tests, which would otherwise fail one by one on
    // missing texts.
    QVERIFY(makeFixtureDatabase(dir->filePath(QStringLiteral("vrg_toel.mdb"))));
    // Pictures and help from the build's program folder, the database from the fixture.
    linkProgramFilesButDatabase(dir->path());
    setProgramFolder(dir->path());
}

void TestQuestionnaires::init()
{
    state() = AppState{};
    seam = std::make_unique<ScriptedUi>();
    frame = std::make_unique<MDIForm1>();
    frame->show();
    frame->activateOnce();
    // The focus only counts in an active window, and b2TabChoosesNothing() sends its keys to the
    // focused widget.
    QApplication::setActiveWindow(frame.get());
    frame->tonen_vragenlijstmenu();
}

void TestQuestionnaires::cleanup()
{
    frame.reset();
    // Deletes left over from the frame run while the seam still exists.
    flush();
    seam.reset();
    // missingDatabase() points this global at a folder of its own that disappears when the test
    // returns, so it is set back after every test.
    setProgramFolder(dir->path());
}

// Goes the user's way to statement 1 of A1: menu entry, personal data, explanation, questionnaire.
// Returns null as soon as the data screen or the A1 explanation does not come up.
VragenlijstA1* TestQuestionnaires::startQuestionnaires()
{
    frame->menuItem(QStringLiteral("vragenlijst_maken"))->trigger();
    auto* g = frame->host().find<Gegevens>(QStringLiteral("Gegevens"));
    if (!g)
        return nullptr;
    const char* values[5] = {"Anna", "de Vries", "v", "4", "juf Els"};
    // The boxes are numbered from 1 and the array from 0.
    for (int n = 1; n <= 5; ++n)
        g->box(n)->setText(QLatin1String(values[n - 1]));
    // Leaving the data screen should both open the explanation and make A1 the current list; the
    // next check asks for the two together.
    g->verder();
    if (!uitleg() || state().screen.huidige_vragenlijst != QLatin1String("A1_vragenlijst"))
        return nullptr;
    uitleg()->toolbar().click(QStringLiteral("uitleg_verder"));
    // Without this the screens just left would still be waiting for their deletion when the
    // questionnaire is looked up.
    flush();
    return questionnaire();
}

// The index is the row counted from 0, and on A1 the row is also the value stored: row 0 is -2,
// row 2 is normal, row 4 is +2. It starts from the preselected row, so row 0 takes two presses of
// Up there.
void TestQuestionnaires::answerWithKeys(VragenlijstA1* s, int index)
{
    QListWidget* list = s->list();
    int row = list->currentRow();
    while (row < index) {
        QTest::keyClick(list, Qt::Key_Down);
        ++row;
    }
    while (row > index) {
        QTest::keyClick(list, Qt::Key_Up);
        --row;
    }
    // Stops before Enter if the list did not follow the arrow keys. QCOMPARE leaves just this
    // helper, and the calling test runs on with the failure recorded.
    QCOMPARE(list->currentRow(), index);
    QTest::keyClick(list, Qt::Key_Return);
}

void TestQuestionnaires::finishWithDefaults(VragenlijstA1* s, int untilCounter)
{
    while (s->vraagteller() < untilCounter)
        QTest::mouseClick(s->verderButton(), Qt::LeftButton);
}

// The number of lines per explanation, counted by their \r\n, and the exact title, in which the
// number of spaces before "opvoeder" or "kind" differs between the lists.
void TestQuestionnaires::uitlegTexts_data()
{
    QTest::addColumn<QString>("vragenlijst");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("title");
    QTest::newRow("A1") << "A1_vragenlijst" << 17 << "Vragenlijst A1   kind-opvoeder";
    QTest::newRow("A2") << "A2_vragenlijst" << 15 << "Vragenlijst A2  opvoeder-kind";
    QTest::newRow("B1") << "B1_vragenlijst" << 16 << "Vragenlijst B1  kind-andere kinderen";
    QTest::newRow("B2") << "B2_vragenlijst" << 15 << "Vragenlijst B2  andere kinderen-kind";
}

void TestQuestionnaires::uitlegTexts()
{
    QFETCH(QString, vragenlijst);
    QFETCH(int, lines);
    QFETCH(QString, title);
    const QString text = uitlegTekst(vragenlijst);
    QCOMPARE(lineCount(text), lines);
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    // As many \n as there are \r\n means that no bare line feed has slipped in.
    QVERIFY(!text.contains(QLatin1Char('\n')) || text.count(QLatin1Char('\n')) == lines);
    QCOMPARE(uitlegTitel(vragenlijst), title);
    // The text ends with \r\n, so the split has one empty entry more than there are lines: the 17
    // lines of A1 are l[0] to l[16].
    const QStringList l = text.split(QStringLiteral("\r\n"));
    if (vragenlijst == QLatin1String("A1_vragenlijst")) {
        QCOMPARE(l[6], QStringLiteral("                                                        -2         veel te weinig   "));
        QCOMPARE(l[8], QStringLiteral("                                                         0               normaal    (komt voor in situaties waar dat nodig is)"));
        // A1 does have an empty line here, unlike B1 in the block below.
        QCOMPARE(l[13], QString());
        QVERIFY(l[16].contains(QStringLiteral("met de de cursortoetsen")));
    }
    if (vragenlijst == QLatin1String("B1_vragenlijst")) {
        // The choosing lines follow directly, without an empty line.
        QCOMPARE(l[12], QStringLiteral("Kiezen kun je op 3 manieren doen:"));
        QVERIFY(l[13].startsWith(QString(19, QLatin1Char(' ')) + QStringLiteral("1- ")));
        QCOMPARE(l[8], QStringLiteral("                                 op momenten dat het nodig is "));
    }
    if (vragenlijst == QLatin1String("B2_vragenlijst"))
        QCOMPARE(l[6], QStringLiteral("     1 'poppetje'  verbeeldt : de minderheid van de groep"));
}

void TestQuestionnaires::uitlegTextShowsWhole_data()
{
    QTest::addColumn<QString>("vragenlijst");
    QTest::addColumn<QSize>("screenSize"); // maximised on a 1280 x 1024, 1366 x 768 and 1024 x 768 display
    // Four lists at three sizes make twelve rows, named like "A1_vragenlijst 1280x870".
    for (const char* v : {"A1_vragenlijst", "A2_vragenlijst", "B1_vragenlijst", "B2_vragenlijst"})
        for (const QSize size : {QSize(1280, 870), QSize(1366, 614), QSize(1024, 614)})
            QTest::addRow("%s %dx%d", v, size.width(), size.height()) << QString::fromLatin1(v) << size;
}

void TestQuestionnaires::uitlegTextShowsWhole()
{
    QFETCH(QString, vragenlijst);
    QFETCH(QSize, screenSize);
    // The screen picks its text by this name, so it is set before show().
    state().screen.huidige_vragenlijst = vragenlijst;
    frame->host().show(QStringLiteral("Uitleg"));
    Uitleg* u = uitleg();
    QVERIFY(u);
    // The label is placed anew on a resize, so its geometry is read after this.
    u->resize(screenSize);
    const QRect label = u->label()->geometry();
    // The label ends inside the frame's border...
    QVERIFY(label.right() <= u->frame()->contentsRect().right());
    QVERIFY(label.bottom() <= u->frame()->contentsRect().bottom());
    // ...and its text, wrapped at the label's width, fits in it.
    const QFontMetrics fm(u->label()->font());
    // The height of 100000 is just room enough, so the result is what the wrapped text really
    // needs. Word wrap does not break a long word, which is why the width is checked as well as
    // the height.
    const QRect text = fm.boundingRect(QRect(0, 0, label.width(), 100000), Qt::TextWordWrap | Qt::AlignLeft,
                                       u->label()->text());
    QVERIFY(text.width() <= label.width());
    QVERIFY2(text.height() <= label.height(), qPrintable(QString::number(text.height())));
}

void TestQuestionnaires::answerListEntriesShowWhole_data()
{
    QTest::addColumn<QString>("vragenlijst");
    // B2 is absent because it has pictures to choose from and no answer list.
    for (const char* v : {"A1_vragenlijst", "A2_vragenlijst", "B1_vragenlijst"})
        QTest::newRow(v) << QString::fromLatin1(v);
}

// Checks two sides of the font choice: at the size in use the entries fit the text width, and half
// a point more would be too wide for at least one of them, unless the size is already the limit of
// 12.
void TestQuestionnaires::answerListEntriesShowWhole()
{
    QFETCH(QString, vragenlijst);
    state().screen.huidige_vragenlijst = vragenlijst;
    frame->host().show(QStringLiteral("Vragenlijst_A1"));
    auto* q = frame->host().find<VragenlijstA1>(QStringLiteral("Vragenlijst_A1"));
    QVERIFY(q);
    QListWidget* list = q->list();
    // The shortest list has three entries; an empty one would pass the loop below without testing
    // anything.
    QVERIFY(list->count() >= 3);
    const QFontMetrics fm(list->font());
    for (int i = 0; i < list->count(); ++i)
        QVERIFY2(fm.horizontalAdvance(list->item(i)->text()) <= q->listTextWidth(), qPrintable(list->item(i)->text()));
    // The largest such size, and never above the list's own 12.
    QVERIFY(list->font().pointSizeF() <= 12);
    QFont larger = list->font();
    larger.setPointSizeF(larger.pointSizeF() + 0.5);
    const QFontMetrics wider(larger);
    // At 12 points no larger size is allowed, so there is nothing left to prove. At 10.5, say,
    // some entry has to overflow at 11.
    bool oneTooWide = list->font().pointSizeF() == 12;
    for (int i = 0; i < list->count(); ++i)
        oneTooWide = oneTooWide || wider.horizontalAdvance(list->item(i)->text()) > q->listTextWidth();
    QVERIFY(oneTooWide);
}

void TestQuestionnaires::uitlegLayoutAndClose()
{
    state().screen.huidige_vragenlijst = QStringLiteral("B1_vragenlijst");
    frame->host().show(QStringLiteral("Uitleg"));
    Uitleg* u = uitleg();
    QVERIFY(u);
    QCOMPARE(u->frame()->title(), QStringLiteral("Vragenlijst B1  kind-andere kinderen"));
    QCOMPARE(u->label()->caption(), uitlegTekst(QStringLiteral("B1_vragenlijst")));
    u->resize(1000, 600); // 15000 x 9000 twips
    // A pixel is 15 twips, so this frame is 1500, 450, 12000 by 7200 twips. The label further down
    // follows from it: 700 / 15 rounds to 47, 650 / 15 to 43, 11200 / 15 to 747, and 6450 / 15 is
    // 430.
    QCOMPARE(u->frame()->geometry(), QRect(100, 30, 800, 480));
    QCOMPARE(u->label()->font().pointSizeF(), 12.5);
    // Left 1500 - 800 twips, top 450 + 200; the width and height (12000 - 500
    // and 7200 - 650 in the form) end 100 twips inside the frame:
    // 12000 - 700 - 100 and 7200 - 650 - 100.
    QCOMPARE(u->label()->geometry(), QRect(47, 43, 747, 430));
    // Close, No: nothing happens; Yes: back to the menu, answers kept.
    state().answers.antwoorden_A1[4] = 3;
    // The next message box takes this answer; the list is filled again before the second click.
    seam->messageAnswers = {vbNo};
    u->toolbar().click(QStringLiteral("uitleg_annuleren"));
    QCOMPARE(seam->messages.last().text, QStringLiteral("Als je 'JA' kiest gaan alle ingevulde vragen verloren!"));
    QVERIFY(frame->host().isLoaded(QStringLiteral("Uitleg")));
    seam->messageAnswers = {vbYes};
    u->toolbar().click(QStringLiteral("uitleg_annuleren"));
    // Holds without a flush(): the host forgets the screen at once, and just the object itself is
    // deleted later.
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Uitleg")));
    // Closing from the explanation keeps the answers, whereas closing the questionnaire itself
    // clears them, as closeBoxOnEndLine() checks.
    QCOMPARE(state().answers.antwoorden_A1[4], 3.0f);
    QVERIFY(frame->toolbar1().isEnabled());
    // Continue on the B2 text opens the B2 screen.
    state().screen.huidige_vragenlijst = QStringLiteral("B2_vragenlijst");
    frame->host().show(QStringLiteral("Uitleg"));
    uitleg()->toolbar().click(QStringLiteral("uitleg_verder"));
    QVERIFY(frame->host().isLoaded(QStringLiteral("Vragenlijst_B2")));
    flush();
}

void TestQuestionnaires::wholeRoad()
{
    // One long run through the four lists in order, since each step starts from what the one
    // before left. On A1 and B1 the counter is 1 to 16 in the first pass, 17 to 32 in the re-ask
    // pass and 33 on the end line.
    VragenlijstA1* s = startQuestionnaires();
    QVERIFY(s);
    QVERIFY(frame->toolbar1().pressed(4));
    QVERIFY(!frame->toolbar1().isEnabled());
    QCOMPARE(s->questionFrame()->title(), QStringLiteral(" A1-vragenlijst "));
    QCOMPARE(s->label(2)->caption(), QStringLiteral("vraag: 1/16"));
    QCOMPARE(s->label(3)->caption(), QStringLiteral(" Eist van mij"));
    QCOMPARE(s->list()->count(), 5);
    QCOMPARE(s->list()->item(2)->text(), QStringLiteral("  0 =    normaal"));
    // Row 2, normal, is preselected for every new statement; answerWithKeys() and the double click
    // below both start from it.
    QCOMPARE(s->list()->currentRow(), 2);
    QCOMPARE(s->list()->font().family(), QStringLiteral("Liberation Mono"));

    // An Enter released here that was pressed elsewhere answers nothing.
    QTest::keyRelease(s->list(), Qt::Key_Return);
    // An answer counts when the key was also pressed in this list, so the lone release left the
    // counter at 1.
    QCOMPARE(s->vraagteller(), 1);

    // A1: statement 1 at -2 and 5 at +2 (a pair that differs by 4); the rest normal.
    answerWithKeys(s, 0);
    for (int n = 2; n <= 4; ++n)
        answerWithKeys(s, 2);
    answerWithKeys(s, 4);
    // A double click (a click, then the second press) answers too.
    const QPoint at = s->list()->visualItemRect(s->list()->item(2)).center();
    QTest::mouseClick(s->list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(s->list()->viewport(), Qt::LeftButton, {}, at);
    // Five answers had brought the counter to 6. The single click and the double click together
    // add one, so a click by itself just selects.
    QCOMPARE(s->vraagteller(), 7);
    for (int n = 7; n <= 16; ++n)
        answerWithKeys(s, 2);
    // The re-ask pass asks statement 1 again, with the panel forced open.
    QCOMPARE(s->vraagteller(), 17);
    // Counter 17 less the 16 of the first pass gives statement 1.
    QCOMPARE(state().screen.vraagnummer, Integer(1));
    QCOMPARE(s->panel()->title(), QStringLiteral("Jouw antwoord op vraag  1 valt op. Lees de toelichting en kies opnieuw"));
    QVERIFY(!s->panel()->isHidden());
    QVERIFY(!s->check()->isEnabled());
    QVERIFY(s->terugButton()->isHidden());
    answerWithKeys(s, 4); // now 1 agrees with 5: 5 is not asked again
    QCOMPARE(s->vraagteller(), 33);
    QCOMPARE(s->label(3)->caption(), QStringLiteral(" Klik op knop 'volgende vraag' voor A2-vragenlijst"));
    QVERIFY(s->label(1)->caption().isEmpty());
    QVERIFY(s->panel()->isHidden());
    // The second answer has replaced the first, 0 by 4, and 5 still holds its original 4.
    QCOMPARE(state().answers.antwoorden_A1[1], 4.0f);
    QCOMPARE(state().answers.antwoorden_A1[5], 4.0f);
    QCOMPARE(state().answers.antwoorden_A1[2], 2.0f);

    // The end line leads to the explanation of A2, then A2 on the same screen.
    QTest::keyClick(s->list(), Qt::Key_Return);
    flush();
    QCOMPARE(state().screen.huidige_vragenlijst, QStringLiteral("A2_vragenlijst"));
    QVERIFY(uitleg());
    QCOMPARE(uitleg()->frame()->title(), QStringLiteral("Vragenlijst A2  opvoeder-kind"));
    uitleg()->findChild<QMenu*>(QStringLiteral("uitleg_menu"));
    // Goes on by the menu entry this time, where startQuestionnaires() used the toolbar button and
    // the later lists call verder() directly.
    for (QMenu* m : uitleg()->menus())
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String("menu_verder"))
                a->trigger();
    flush();
    // The A1 screen was deleted by the flush, so the variable needs the new one.
    s = questionnaire();
    QVERIFY(s);
    QCOMPARE(s->questionFrame()->title(), QStringLiteral(" A2-vragenlijst "));
    // A2 has three choices and preselects the middle one, row 1.
    QCOMPARE(s->list()->count(), 3);
    QCOMPARE(s->list()->currentRow(), 1);
    QVERIFY(s->label(4)->caption().isEmpty());
    // q % 3 gives 1, 2, 0, 1, 2, 0, 1, 2, so each of the three rows is used and neighbouring
    // answers differ.
    for (int q = 1; q <= 8; ++q) {
        if (q == 3)
            QCOMPARE(s->label(2)->caption(), QStringLiteral("vraag: 3/8"));
        answerWithKeys(s, q % 3);
    }
    // The end line comes right after the eighth statement; there is no second pass here.
    QCOMPARE(s->vraagteller(), 9);
    QVERIFY(s->label(2)->caption().isEmpty());
    for (int q = 1; q <= 8; ++q)
        QCOMPARE(state().answers.antwoorden_A2[q], Integer(q % 3));
    s->verder();
    flush();
    QCOMPARE(state().screen.huidige_vragenlijst, QStringLiteral("B1_vragenlijst"));
    uitleg()->verder();
    flush();

    // B1: all normal but zorgen (3, 7) and strijden (4, 10) at +2: inconsistent.
    s = questionnaire();
    QCOMPARE(s->label(1)->caption(), QStringLiteral("KIND - ANDERE KINDEREN"));
    for (int n = 1; n <= 16; ++n)
        answerWithKeys(s, n == 3 || n == 7 || n == 4 || n == 10 ? 4 : 2);
    // The two statements of each pair got the same answer, so the re-ask pass skips them all and
    // the counter goes from 16 to 33.
    QCOMPARE(s->vraagteller(), 33);
    QTest::mouseClick(s->verderButton(), Qt::LeftButton);
    flush();
    QCOMPARE(state().screen.huidige_vragenlijst, QStringLiteral("B2_vragenlijst"));
    uitleg()->verder();
    flush();

    // B2: each choice by a mouse release, each confirmation by Enter.
    auto* b2 = frame->host().find<VragenlijstB2>(QStringLiteral("Vragenlijst_B2"));
    QVERIFY(b2);
    // Empties the record, so that the message count below covers the end of B2 and nothing before
    // it.
    seam->clearRecords();
    for (int q = 1; q <= 8; ++q) {
        QCOMPARE(state().screen.vraagnummer, Integer(q));
        // The confirm button has to be disabled again for each new statement, until a picture is
        // chosen.
        QVERIFY(!b2->verderButton()->isEnabled());
        // Uses the right button deliberately; a release of another mouse button chooses as well,
        // as b2Screen() shows.
        QTest::mouseRelease(b2->choice(q), Qt::RightButton);
        QVERIFY(b2->verderButton()->isEnabled());
        QTest::keyClick(b2->verderButton(), Qt::Key_Return);
    }
    flush();
    // The box, then the menu restored, then the B1 warning.
    QCOMPARE(seam->messages.size(), 2);
    QCOMPARE(seam->messages[0].text, QStringLiteral("Alle vragen zijn nu ingevuld.\r\nDenk eraan om de scores eventueel te bewaren!"));
    QCOMPARE(seam->messages[0].style, int(vbOKOnly + vbInformation));
    QCOMPARE(seam->messages[1].title, warningTitleB1());
    for (int q = 1; q <= 8; ++q)
        QCOMPARE(state().answers.antwoorden_B2[q], Integer(q));
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    QCOMPARE(state().scores.inconsistentie, Integer(2));
    QCOMPARE(state().scores.scores_A[3], Integer(16)); // winnen: 1 and 5 both +2
    QCOMPARE(state().scores.scores_B[1], Integer(16));
    QVERIFY(frame->toolbar1().isEnabled());
    QVERIFY(!frame->toolbar1().pressed(4));
    // The questionnaire and explanation screens are gone, and just the opening screen is left.
    QCOMPARE(frame->host().loadedNames(), QStringList{QStringLiteral("openingsscherm")});
}

// A pair is asked again when its two answers are 2 or more apart: 2 and 3 pass, 1 and 3 do not,
// and equal answers pass even at the far end of the scale.
void TestQuestionnaires::reaskPairs_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("asked");
    QTest::newRow("differ by 1") << 2 << 3 << false;
    QTest::newRow("differ by 2") << 1 << 3 << true;
    QTest::newRow("the same") << 4 << 4 << false;
}

void TestQuestionnaires::reaskPairs()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, asked);
    VragenlijstA1* s = startQuestionnaires();
    for (int n = 1; n <= 16; ++n)
        answerWithKeys(s, n == 8 ? first : n == 15 ? second : 2); // terugtrekken: 8 and 15
    if (asked) {
        // The pass stops at the first statement of the pair, 8, so the counter is 16 + 8.
        QCOMPARE(s->vraagteller(), 24);
        QCOMPARE(s->label(3)->caption(), QStringLiteral(" Grenst zich af door te zwijgen naar mij"));
        QCOMPARE(s->panel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    } else {
        QCOMPARE(s->vraagteller(), 33);
    }
}

// On statement 1 the back button does nothing; later it goes back one without storing the row
// selected at that moment, which is why statement 3 still holds its old answer.
void TestQuestionnaires::backAndEndLines()
{
    VragenlijstA1* s = startQuestionnaires();
    QTest::mouseClick(s->terugButton(), Qt::LeftButton); // back on statement 1
    QCOMPARE(s->vraagteller(), 1);
    for (int n = 1; n <= 3; ++n)
        answerWithKeys(s, 3);
    QCOMPARE(s->vraagteller(), 4);
    // Moves the selection without confirming it, to make sure that going back neither stores row 0
    // nor keeps it selected.
    s->list()->setCurrentRow(0);
    QTest::mouseClick(s->terugButton(), Qt::LeftButton);
    QCOMPARE(s->vraagteller(), 3);
    QCOMPARE(s->list()->currentRow(), 2); // the preselected entry, not the answer
    QCOMPARE(state().answers.antwoorden_A1[3], 3.0f);
    QCOMPARE(s->label(4)->caption(), QStringLiteral(" NORMAAL:\r\n  komt voor in situaties waar dat nodig is"));
    // A click in the list empties the hint.
    QTest::mouseClick(s->list()->viewport(), Qt::LeftButton, {}, s->list()->visualItemRect(s->list()->item(1)).center());
    QVERIFY(s->label(4)->caption().isEmpty());
}

void TestQuestionnaires::explanationPanel()
{
    // The switch lives in the shared state and is on before the first screen opens, so the panel
    // must show from the start.
    state().screen.schakelaar = 1;
    VragenlijstA1* s = startQuestionnaires();
    QVERIFY(s->check()->isChecked());
    QVERIFY(!s->panel()->isHidden());
    QCOMPARE(s->panel()->title(), QStringLiteral("Toelichting vraag  1"));
    // Statement n of A1 starts at key 7 + 6 * (n - 1): statement 1 at 7, and statement 12, reached
    // after eleven answers, at 73.
    QCOMPARE(s->label(5)->caption(), column("L", 7));
    QCOMPARE(s->label(8)->caption(), column("R", 7));
    QCOMPARE(s->label(5)->font().pointSizeF(), 9.0);
    for (int n = 1; n <= 11; ++n)
        answerWithKeys(s, 2);
    QCOMPARE(s->panel()->title(), QStringLiteral("Toelichting vraag  12"));
    QCOMPARE(s->label(5)->caption(), column("L", 73)); // keys 73..78, 80 has "#"
    // The box switches the panel and the shared switch; Enter on it as well.
    QTest::mouseClick(s->check(), Qt::LeftButton);
    // Panel, check box and shared switch have to change together, whether by mouse or by Enter.
    QVERIFY(s->panel()->isHidden());
    QCOMPARE(state().screen.schakelaar, Integer(0));
    QTest::keyClick(s->check(), Qt::Key_Return);
    QVERIFY(s->check()->isChecked());
    QVERIFY(!s->panel()->isHidden());
    QCOMPARE(state().screen.schakelaar, Integer(1));
    QTest::keyClick(s->check(), Qt::Key_Return);
    QCOMPARE(state().screen.schakelaar, Integer(0));
    // Off carries to the next screen.
    for (int n = 12; n <= 16; ++n)
        answerWithKeys(s, 2);
    s->verder();
    flush();
    uitleg()->verder();
    flush();
    s = questionnaire();
    QVERIFY(!s->check()->isChecked());
    QVERIFY(s->panel()->isHidden());
    // A2 starts after the 16 * 6 = 96 keys of A1, which are 7 to 102.
    QCOMPARE(s->label(8)->caption(), column("R", 96 + 6 + 1)); // A2 statement 1: keys 103..108
    for (int q = 1; q <= 4; ++q)
        answerWithKeys(s, 1);
    // Four statements further is 24 keys further: 103 + 24.
    QCOMPARE(s->label(8)->caption(), column("R", 127)); // A2 statement 5: keys 127..132
}

void TestQuestionnaires::closeBoxOnEndLine()
{
    VragenlijstA1* s = startQuestionnaires();
    for (int n = 1; n <= 16; ++n)
        answerWithKeys(s, 2);
    // The counter is kept in the shared state and not just in the screen, so it could outlive the
    // screen that is closed next.
    QCOMPARE(state().screen.vraagteller_A1, Integer(33));
    seam->messageAnswers = {vbYes};
    // The top window refuses to close and gives false; the question is put by the questionnaire,
    // and Yes ends that screen and leaves the program open.
    QVERIFY(!s->window()->close());
    QCOMPARE(seam->messages.last().text, QStringLiteral("Als je 'JA' kiest gaan alle ingevulde vragen verloren!"));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Vragenlijst_A1")));
    QVERIFY(frame->toolbar1().isEnabled());
    // Yes has cleared the answers; this one held 2.
    QCOMPARE(state().answers.antwoorden_A1[4], 0.0f);
    flush();
    // A new run starts at statement 1, and its first answer is stored.
    s = startQuestionnaires();
    // If the counter had stayed at 33, the new run would open on the end line and its first answer
    // would be lost.
    QCOMPARE(s->vraagteller(), 1);
    answerWithKeys(s, 3);
    QCOMPARE(state().answers.antwoorden_A1[1], 3.0f);
    QCOMPARE(s->vraagteller(), 2);
}

void TestQuestionnaires::b2Screen()
{
    state().screen.huidige_vragenlijst = QStringLiteral("B2_vragenlijst");
    state().screen.schakelaar = 1;
    state().answers.antwoorden_A1[1] = 4;
    frame->host().show(QStringLiteral("Vragenlijst_B2"));
    auto* b2 = frame->host().find<VragenlijstB2>(QStringLiteral("Vragenlijst_B2"));
    QVERIFY(b2);
    QVERIFY(b2->check()->isChecked());
    QVERIFY(!b2->panel()->isHidden());
    QCOMPARE(b2->label(2)->caption(), QStringLiteral(" vraag:  1 / 8"));
    QCOMPARE(b2->verderButton()->caption(), QStringLiteral("Kies met de muis een van de 10 mogelijkheden en klik op deze toets om je keuze te bevestigen."));
    QVERIFY(!b2->verderButton()->isEnabled());
    // B2 starts after the 16 + 8 + 16 = 40 statements of the other lists: 7 + 40 * 6 is 247.
    QCOMPARE(b2->label(5)->caption(), column("R", 247));
    // There is nothing before statement 1, so the counter must stay at 1.
    b2->terug();
    QCOMPARE(state().screen.teller, Integer(1));
    // Choose twice on statement 1: the second counts; a key press chooses too.
    QTest::mouseRelease(b2->choice(0), Qt::LeftButton);
    QTest::keyClick(b2->choice(9), Qt::Key_Space);
    // The mouse chose 0 and the key then chose 9; until it is confirmed, a later choice replaces
    // the earlier one.
    QCOMPARE(state().answers.antwoorden_B2[1], Integer(9));
    QCOMPARE(b2->verderButton()->caption(), QStringLiteral("De hele groep reageert niet of nauwelijks zo"));
    QVERIFY(b2->verderButton()->hasPicture());
    b2->bevestig();
    // Passes statement 2 without a choice, which is why its answer is still 0 further down.
    b2->bevestig(); // disabled in the screen; by code it moves on
    QCOMPARE(state().screen.teller, Integer(3));
    QTest::mouseRelease(b2->choice(4), Qt::MiddleButton);
    QCOMPARE(state().answers.antwoorden_B2[3], Integer(4));
    QTest::mouseClick(b2->terugButton(), Qt::LeftButton); // back to 2: the button keeps the choice of 3
    QCOMPARE(state().screen.teller, Integer(2));
    QVERIFY(b2->verderButton()->isEnabled());
    QCOMPARE(b2->verderButton()->caption(), QStringLiteral("De groep reageert sterk verdeeld"));
    QCOMPARE(state().answers.antwoorden_B2[2], Integer(0));
    // Starts from statement 2, where the back button left it, and the confirmation of statement 8
    // finishes the series and closes the screen.
    for (int q = 2; q <= 8; ++q) {
        b2->kies(q);
        b2->bevestig();
    }
    flush();
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(1));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Vragenlijst_B2")));
    // Missing group bitmap: the text alone.
    frame->host().show(QStringLiteral("Vragenlijst_B2"));
    b2 = frame->host().find<VragenlijstB2>(QStringLiteral("Vragenlijst_B2"));
    // Removes just the link in the test folder; the bitmap it points to stays.
    QFile::remove(dir->filePath(QStringLiteral("000.bmp")));
    b2->kies(6);
    QCOMPARE(b2->verderButton()->caption(), QStringLiteral("De hele groep reageert binnen de normale grenzen zo"));
    QVERIFY(!b2->verderButton()->hasPicture());
    QVERIFY(seam->messages.last().text.contains(QStringLiteral("000.bmp"))); // told, once
    // Put back because the tests after this one use the same folder.
    QFile::link(QStringLiteral(RLV_PROGRAM_DIR "/000.bmp"), dir->filePath(QStringLiteral("000.bmp")));
    // Close: No keeps everything, Yes clears the series.
    seam->messageAnswers = {vbNo, vbYes};
    QTest::mouseClick(b2->findChild<QPushButton*>(QStringLiteral("B2_vragenlijst_einde")), Qt::LeftButton);
    QVERIFY(frame->host().isLoaded(QStringLiteral("Vragenlijst_B2")));
    b2->closeRequested();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Vragenlijst_B2")));
    // Statement 6 held 6 from the loop above, so a 0 here shows that the series was really
    // cleared.
    QCOMPARE(state().answers.antwoorden_B2[6], Integer(0));
    QCOMPARE(state().statusvlaggen[flag::scores_in_geheugen], Integer(0));
    flush();
}

// Keys that move about or leave, such as Tab, Escape and the arrows, must not choose; letters,
// digits, Space and both Enter keys do. Keys and modifiers are stored as int and turned back into
// Qt's types in the test.
void TestQuestionnaires::b2KeysThatChoose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("chooses");
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << true;
    QTest::newRow("digit") << int(Qt::Key_7) << int(Qt::NoModifier) << true;
    QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    QTest::newRow("shift tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << false;
    QTest::newRow("arrow down") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
}

void TestQuestionnaires::b2KeysThatChoose()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, chooses);
    VragenlijstB2* b2 = openB2WithAnswer3();
    QVERIFY(b2);
    // Taken before the key, so the rows that choose nothing can show that the text on the button
    // did not change.
    const QString instruction = b2->verderButton()->caption();
    QTest::keyClick(b2->choice(8), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The key is sent to picture 8, so a choosing key stores 8 and the others leave the 3 from
    // before.
    QCOMPARE(state().answers.antwoorden_B2[1], Integer(chooses ? 8 : 3));
    QCOMPARE(b2->verderButton()->isEnabled(), chooses);
    QCOMPARE(b2->verderButton()->caption(), chooses ? groepTekst(8) : instruction);
    // Choosing and confirming are separate steps: even Return on a picture does not move on to the
    // next statement.
    QCOMPARE(state().screen.teller, Integer(1));
    b2->unloadMe();
    flush();
}

void TestQuestionnaires::b2TabChoosesNothing()
{
    // As a person does it: the keys go where the focus is.
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus is asked for at each press, since an earlier key may have moved it. A failing
        // QVERIFY here leaves the lambda and not the whole test.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key, modifiers);
    };
    VragenlijstB2* b2 = openB2WithAnswer3();
    QVERIFY(b2);
    const QString instruction = b2->verderButton()->caption();
    // Picture 5 has the focus when the screen opens, so the first Tab lands on 6.
    QCOMPARE(QApplication::focusWidget(), b2->choice(5));
    // Tab moves on to the next picture and Space on a disabled confirm
    // button does nothing: no answer, the instruction stays.
    const QImage unfocused = b2->choice(6)->grab().toImage();
    // The image of picture 6 was taken before this key, because a comparison needs it without the
    // focus.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b2->choice(6));
    // The picture with the focus shows it: a dotted rectangle over it.
    auto* marked = qobject_cast<CommandButton*>(b2->choice(6));
    QVERIFY(marked);
    const QImage focused = marked->grab().toImage();
    const QRect ring = marked->focusRect();
    // Counts the pixels on the top edge of the ring that differ between the two images. A dotted
    // line changes only part of them, so more than a quarter is enough: for a ring 80 wide, more
    // than 20.
    int changed = 0;
    for (int x = ring.left(); x <= ring.right(); ++x)
        changed += focused.pixel(x, ring.top()) != unfocused.pixel(x, ring.top());
    QVERIFY2(changed > ring.width() / 4, qPrintable(QString::number(changed)));
    // Goes back to 5 and on to 6 again; passing over pictures in either direction must choose
    // nothing.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    QCOMPARE(state().answers.antwoorden_B2[1], Integer(3));
    QCOMPARE(b2->verderButton()->caption(), instruction);
    QVERIFY(!b2->verderButton()->isEnabled());
    // Sent to the button itself and not by press(), because the focus is on a picture.
    QTest::keyClick(b2->verderButton(), Qt::Key_Space);
    QCOMPARE(state().screen.teller, Integer(1));
    QCOMPARE(state().answers.antwoorden_B2[1], Integer(3));
    // The space bar on the picture with the focus chooses it; the next one
    // confirms it.
    press(Qt::Key_Space);
    QCOMPARE(state().answers.antwoorden_B2[1], Integer(6));
    QCOMPARE(b2->verderButton()->caption(), groepTekst(6));
    // Choosing moves the focus to the confirm button, which is what makes the next Space confirm
    // instead of choosing once more.
    QCOMPARE(QApplication::focusWidget(), b2->verderButton());
    press(Qt::Key_Space);
    QCOMPARE(state().screen.teller, Integer(2));
    QCOMPARE(b2->verderButton()->caption(), instruction);
    // A new statement starts without a choice too.
    press(Qt::Key_Tab);
    QCOMPARE(b2->verderButton()->caption(), instruction);
    QCOMPARE(state().answers.antwoorden_B2[2], Integer(0));
    b2->unloadMe();
    flush();
}

void TestQuestionnaires::missingDatabase()
{
    // Lives in this function and is removed when it returns; cleanup() then points the program
    // folder back at the shared one.
    QTemporaryDir empty;
    linkProgramFilesButDatabase(empty.path());
    setProgramFolder(empty.path());
    VragenlijstA1* s = startQuestionnaires();
    QVERIFY(s);
    // The count stays at 1 after the two answers below, so the missing database is reported once
    // and not again for each statement.
    QCOMPARE(seam->messages.size(), 1); // one message for the screen
    QVERIFY(s->label(5)->caption().isEmpty());
    answerWithKeys(s, 2);
    answerWithKeys(s, 2);
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(s->vraagteller(), 3);
    // SQLite makes a missing file when it opens one for writing, so an empty database could easily
    // appear here and hide the problem the next time.
    QVERIFY(!QFile::exists(empty.filePath(QStringLiteral("vrg_toel.mdb")))); // never created
    // Just the explanation texts are missing; the title still follows the statement number.
    QCOMPARE(s->panel()->title(), QStringLiteral("Toelichting vraag  3"));
}

QTEST_MAIN(TestQuestionnaires)
#include "tst_questionnaires.moc"
