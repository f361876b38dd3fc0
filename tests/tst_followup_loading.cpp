/*
 * Follows score files from the user's choice to the follow-up store, first by calling the loader
 * directly and then by clicking and dragging in the selection screen. For each row init() resets
 * the shared state and store, writes a fresh folder of small score files and makes a ScriptedUi,
 * in which the tests read the messages and queue their answers. The screen tests open a main
 * window through a helper, choose files, start a load and compare the store, the status flags, the
 * toolbars and the current folder with the expected values. Closed screens are deleted later by
 * Qt, so flush() has to run before a test looks at what remains. cleanup() takes the window down
 * before the ScriptedUi.
 */
#include "followup/followup_loader.h"
#include "followup/followup_screens.h"
#include "followup/followup_store.h"
#include "followup/volgladen.h"
#include "platform/buttons.h"
#include "platform/filelists.h"
#include "platform/outlinedrag.h"
#include "platform/programfolder.h"
#include "platform/userfolders.h"
#include "platform/scriptedui.h"
#include "scores/scorefile.h"
#include "scores/scoring.h"
#include "shell/mainwindow.h"

#include "followup_fixture.h"
#include "screen_menus.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;
using rlv::testing::menuAction;

namespace {

const QString ATTENTIE = QStringLiteral("ATTENTIE");

// Gives all sixteen A1 answers one value and all sixteen B1 answers another, which keeps expected
// scores easy to work out: answers of 1 give 2 x (1 + 1) = 4 for "winnen". The arrays are used
// from index 1.
ScoreFileRecord record(const QString& naam, float a1, float b1, const QString& leeftijd = QStringLiteral("4"))
{
    ScoreFileRecord r;
    r.versieregel = tagLine();
    r.naam = naam;
    r.geslacht = QStringLiteral("v");
    r.leeftijd = leeftijd;
    r.ingevuld_door = QStringLiteral("juf ") + naam;
    r.invuldatum = QStringLiteral("05 mrt 2004");
    for (int i = 1; i <= 16; ++i) {
        r.antwoorden_A1[i] = a1;
        r.antwoorden_B1[i] = b1;
    }
    // Varied small values: the A2 answers run through 0 to 2, and the B2 answers are 7, 4, 1, 8,
    // 5, 2, 9, 6, all different. A loader that shifted a row or mixed up the two sets would be
    // noticed.
    for (int q = 1; q <= 8; ++q) {
        r.antwoorden_A2[q] = Integer(q % 3);
        r.antwoorden_B2[q] = Integer((q * 7) % 10);
    }
    return r;
}

// Goes through the program's own encoder and writer, so the files have the form that the loader
// expects. Malformed files are made with writeBytes() instead.
void writeRecord(const QString& path, const ScoreFileRecord& r)
{
    QByteArray bytes;
    QVERIFY(encodeScoreFile(r, &bytes));
    QVERIFY(!writeScoreFile(path, bytes).isError());
}

// Writes the bytes as given, without checking them as a score file. The file closes when the
// function returns, so it is complete for the next reader.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The bytes of a record with one line replaced (1-based), or cut after n lines.
QByteArray changedLine(const ScoreFileRecord& r, int line, const QByteArray& value)
{
    // The lines end in CR LF and are split at LF, so each piece still carries its CR. The
    // replacement needs a CR of its own to keep the line endings alike.
    QByteArray bytes;
    encodeScoreFile(r, &bytes);
    QList<QByteArray> lines = bytes.split('\n');
    lines[line - 1] = value + '\r';
    return lines.join('\n');
}

// Cuts a valid file after n values and closes it with a line feed, so that the last line left is
// whole and the fault is a missing value, not a broken one.
QByteArray firstLines(const ScoreFileRecord& r, int n)
{
    QByteArray bytes;
    encodeScoreFile(r, &bytes);
    return bytes.split('\n').mid(0, n).join('\n') + '\n';
}

// The measurement m holds exactly the record.
void compareMeasurement(int m, const ScoreFileRecord& r)
{
    // Calculates the expected scores anew from the record's answers with computeScores(). This
    // checks that the right answers reached the right measurement; the correctness of the numbers
    // themselves is checked by the fixed scores in the loader table.
    const FollowUpStore& v = followUpStore();
    QCOMPARE(v.volg_versieregels[m], r.versieregel);
    QCOMPARE(v.volg_namen[m], r.naam);
    QCOMPARE(v.volg_geslachten[m], r.geslacht);
    QCOMPARE(v.volg_leeftijden[m], r.leeftijd);
    QCOMPARE(v.volg_ingevuld_door[m], r.ingevuld_door);
    QCOMPARE(v.volg_invuldata[m], r.invuldatum);
    // computeScores() takes 33 places counted from 1. Only 1 to 16 are filled here and the rest
    // stay 0. Its result is dereferenced without a test, so the record passed in must not
    // overflow.
    std::array<float, 33> a1{}, b1{};
    for (int i = 1; i <= 16; ++i) {
        a1[i] = r.antwoorden_A1[i];
        b1[i] = r.antwoorden_B1[i];
    }
    const Scores a = *computeScores(a1);
    const Scores b = *computeScores(b1);
    for (int s = 1; s <= 8; ++s) {
        QCOMPARE(v.volgscores_A[m][s], a[s]);
        QCOMPARE(v.volgscores_B[m][s], b[s]);
        QCOMPARE(v.volg_antwoorden_A2[m][s], r.antwoorden_A2[s]);
        QCOMPARE(v.volg_antwoorden_B2[m][s], r.antwoorden_B2[s]);
    }
}

// Says that slot m holds no measurement: its texts are empty and its scores and answers are 0. The
// store always has eight slots, so the unused ones have to be checked and not just left out.
void compareCleared(int m)
{
    const FollowUpStore& v = followUpStore();
    QVERIFY(v.volg_namen[m].isEmpty());
    QVERIFY(v.volg_versieregels[m].isEmpty());
    QVERIFY(v.volg_leeftijden[m].isEmpty());
    for (int s = 1; s <= 8; ++s) {
        QCOMPARE(v.volgscores_A[m][s], Integer(0));
        QCOMPARE(v.volgscores_B[m][s], Integer(0));
        QCOMPARE(v.volg_antwoorden_A2[m][s], Integer(0));
        QCOMPARE(v.volg_antwoorden_B2[m][s], Integer(0));
    }
}

// The point is in viewport coordinates, which is where the mouse events of a list widget are sent.
// The row must exist.
QPoint rowCentre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

// A press in a list box, a move onto the target and the release there.
void dragTo(QListWidget* list, const QPoint& from, QWidget* target, Qt::MouseButton button = Qt::LeftButton)
{
    // Move and release go to the list where the press happened, since Qt delivers a drag to the
    // widget that was pressed. The target is therefore expressed in that viewport's coordinates,
    // by way of the screen.
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, button, {}, from);
    const QPoint to = viewport->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mouseMove(viewport, from + QPoint(3, 3));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, button, {}, to);
}

} // namespace

// Every test starts from its own folder, state and ScriptedUi made in init(), so rows do not
// depend on their order. The main window is made only by the tests that open the selection screen.
class TestFollowUpLoading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loaderTable_data();
    void loaderTable();
    void loaderBorrowsTheAnswerBuffer();
    void loaderEmptyList();
    void otherChildOnLoading_data();
    void otherChildOnLoading();
    void setUp();
    void errorTable_data();
    void errorTable();
    void selectionTable_data();
    void selectionTable();
    void dragOutlineAndPointer();
    void entriesKeepTheirFolder();
    void throughTheMainWindow();

private:
    Volgladen* openVolgladen();
    QString file(const QString& name) const { return dir->filePath(name); }
    // A screen that closes is deleted through a deferred event, and in a test no main loop is
    // running to handle it. This carries out those deletions now; pointers to the closed screens
    // are invalid afterwards.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before the frame, so that it is also destroyed after it: members go in reverse
    // order, and the window's screens report through this object.
    std::unique_ptr<ScriptedUi> seam;
    std::unique_ptr<MDIForm1> frame;
    std::unique_ptr<QTemporaryDir> dir;
    // The volume check as it was at the start. One error row replaces it with a function that
    // always says no, and cleanup() puts this one back.
    VolumeReadiness systemReadiness;
};

void TestFollowUpLoading::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    systemReadiness = volumeReadiness();
}

void TestFollowUpLoading::init()
{
    // State and store are global and survive a test, so both are replaced by fresh values before
    // anything is opened.
    state() = AppState{};
    followUpStore() = FollowUpStore{};
    seam = std::make_unique<ScriptedUi>();
    dir = std::make_unique<QTemporaryDir>();
    // Assigned after the folder is made: the selection screen starts in this folder when it is
    // opened from the menu.
    setUserFilesFolder(dir->path());
    // Files named so that they sort in this order in File1.
    // One child's files, at four ages.
    writeRecord(file("a.rlb"), record(QStringLiteral("Anna Bos"), 1, 3));
    writeRecord(file("b.rlb"), record(QStringLiteral("Anna Bos"), 2, 4, QStringLiteral("5")));
    ScoreFileRecord halves = record(QStringLiteral("Anna Bos"), 2, 2, QStringLiteral("6"));
    halves.antwoorden_A1[1] = 1.5f; // winnen: 1 and 5, 3.5 rounds to the even 4
    halves.antwoorden_B1[1] = 0.5f; // 2.5 rounds to 2
    writeRecord(file("c.rlb"), halves);
    // The capitals in the extension are there to show that the list matches its pattern in either
    // case.
    writeRecord(file("d.RLB"), record(QStringLiteral("Anna Bos"), 0, 1, QStringLiteral("7")));
    // Two files that look like score files by name only. The first has a different tag line, the
    // second the right words in lower case; both must be refused when they are chosen.
    writeBytes(file("geen.rlb"), "\"RLV versie 2\"\r\n\"Eva\"\r\n");
    writeBytes(file("klein.rlb"), "\"rlv versie 3/brumini\"\r\n");
    QDir(dir->path()).mkdir(QStringLiteral("map.rlb")); // a folder is not a file
    // Does not match the pattern, so it must not appear in the file list.
    writeBytes(file("notities.txt"), "tekst");
}

// Also runs after a failure in the middle of a test. The window goes first, then its deferred
// deletions are carried out, and only then the ScriptedUi, so no screen outlives the object that
// takes its messages.
void TestFollowUpLoading::cleanup()
{
    frame.reset();
    flush();
    seam.reset();
    volumeReadiness() = systemReadiness;
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    // The tests change the current folder of the process. Leaving the temporary folder here keeps
    // the next test from starting in a directory that is about to be deleted.
    enterProgramFolder();
}

void TestFollowUpLoading::loaderTable_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<int>>("winnenA"); // score of segment 3 per measurement
    QTest::addColumn<QList<int>>("winnenB");
    // A score is twice the rounded sum of two answers. For A, a.rlb gives 2 x (1 + 1) = 4, b.rlb 2
    // x (2 + 2) = 8 and d.RLB 0; for B, answers of 3, 4 and 1 give 12, 16 and 4.
    QTest::newRow("three files") << QStringList{"a.rlb", "b.rlb", "d.RLB"} << QList<int>{4, 8, 0}
                                 << QList<int>{12, 16, 4};
    QTest::newRow("the same file twice") << QStringList{"b.rlb", "b.rlb"} << QList<int>{8, 8} << QList<int>{16, 16};
    // Rounding goes to the even number before the doubling. For A, 1.5 + 2 = 3.5 becomes 4 and
    // scores 8; for B, 0.5 + 2 = 2.5 becomes 2 and scores 4. Rounding halves up would give 6 for
    // B.
    QTest::newRow("halves to even") << QStringList{"c.rlb"} << QList<int>{8} << QList<int>{4};
    // Fills all eight slots of the store, the most that can be chosen, and repeats files to show
    // that a repeat is loaded like any other.
    QTest::newRow("eight") << QStringList{"a.rlb", "b.rlb", "c.rlb", "d.RLB", "a.rlb", "b.rlb", "c.rlb", "d.RLB"}
                           << QList<int>{4, 8, 8, 0, 4, 8, 8, 0} << QList<int>{12, 16, 4, 4, 12, 16, 4, 4};
}

void TestFollowUpLoading::loaderTable()
{
    QFETCH(QStringList, files);
    QFETCH(QList<int>, winnenA);
    QFETCH(QList<int>, winnenB);
    // What an earlier load left is cleared by every entry first.
    wissen_volgdata();
    QStringList paths;
    for (const QString& f : files)
        paths << file(f);
    const LoadOutcome out = loadMeasurements(paths);
    QCOMPARE(int(out.result), int(LoadResult::Loaded));
    QVERIFY(seam->messages.isEmpty());
    const FollowUpStore& v = followUpStore();
    for (int m = 1; m <= 8; ++m) {
        // Slots beyond the number of files must be empty, not left with older data.
        if (m > files.size()) {
            compareCleared(m);
            continue;
        }
        // These fixed numbers are independent of computeScores(), which compareMeasurement()
        // relies on.
        QCOMPARE(int(v.volgscores_A[m][3]), winnenA[m - 1]);
        QCOMPARE(int(v.volgscores_B[m][3]), winnenB[m - 1]);
        ScoreFileRecord r;
        QByteArray bytes;
        // The file is read again with the program's own reader, so the store is compared with what
        // is on disk.
        QVERIFY(!readChosenFile(paths[m - 1], &bytes).isError());
        QVERIFY(!readScoreFile(bytes, &r, nullptr).isError());
        compareMeasurement(m, r);
    }
    QCOMPARE(state().statusvlaggen[flag::volgscores_geladen], Integer(1));
}

// Loading measurements reads the answers through the arrays of the current child. The test pins
// down how far that reaches: A1 and B1 hold the last file's answers afterwards, while scores, A2
// answers and name stay as they were.
void TestFollowUpLoading::loaderBorrowsTheAnswerBuffer()
{
    AppState& s = state();
    // Marker values, unlike those in the files. Finding 14 and 2 again after the load shows that
    // these fields were not written.
    s.scores.scores_A[1] = 14;
    s.answers.antwoorden_A2[2] = 2;
    s.text.versieregel = tagLine();
    QCOMPARE(int(loadMeasurements({file("a.rlb"), file("c.rlb")}).result), int(LoadResult::Loaded));
    // The second file's answers, read into the current arrays.
    QCOMPARE(s.answers.antwoorden_A1[1], 1.5f);
    QCOMPARE(s.answers.antwoorden_A1[2], 2.0f);
    QCOMPARE(s.answers.antwoorden_B1[1], 0.5f);
    QCOMPARE(s.answers.antwoorden_B1[16], 2.0f);
    QCOMPARE(s.statusvlaggen[flag::scores_in_geheugen], Integer(0));
    // The rest of the current scores are not touched.
    QCOMPARE(s.scores.scores_A[1], Integer(14));
    QCOMPARE(s.answers.antwoorden_A2[2], Integer(2));
    QVERIFY(s.client.naam.isEmpty());
}

void TestFollowUpLoading::loaderEmptyList()
{
    // Moves away from the program folder first; otherwise the check that an empty load returns
    // there could not fail.
    QDir::setCurrent(dir->path());
    QCOMPARE(int(loadMeasurements({}).result), int(LoadResult::Empty));
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].text, QStringLiteral(" Er zijn geen .rlb-bestanden gekozen! \r\n"));
    QCOMPARE(seam->messages[0].title, ATTENTIE);
    QCOMPARE(seam->messages[0].style, int(vbOKOnly + vbExclamation));
    // The program folder is resolved to its canonical form because currentPath() gives a path
    // without symbolic links.
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).canonicalPath());
    QCOMPARE(state().statusvlaggen[flag::volgscores_geladen], Integer(0));
}

void TestFollowUpLoading::otherChildOnLoading_data()
{
    QTest::addColumn<QStringList>("names"); // the child's name in each chosen file
    QTest::addColumn<int>("answer");        // to the question, when it is asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("shown"); // the wheels open
    QTest::newRow("one child, blanks and case aside") << QStringList{"Anna Bos", " anna bos ", "ANNA BOS"} << 0 << false << true;
    QTest::newRow("accented letters in either case") << QStringList{"Zoë Öztürk", "ZOË ÖZTÜRK"} << 0 << false << true;
    // A file without a name says nothing about the child, so an empty name or one of only blanks
    // does not count as different.
    QTest::newRow("an empty name is no other child") << QStringList{"Anna Bos", "", "  "} << 0 << false << true;
    QTest::newRow("another child: Nee") << QStringList{"Anna Bos", "Bram Bos"} << int(vbNo) << true << false;
    QTest::newRow("another child: Ja shows them") << QStringList{"Anna Bos", "anna bos", "Bram Bos"} << int(vbYes) << true
                                                  << true;
    // An empty first name must not switch the comparison off: the two names after it still differ
    // from each other.
    QTest::newRow("first name empty, then two children") << QStringList{"", "Anna Bos", "Bram Bos"} << int(vbNo) << true
                                                         << false;
}

void TestFollowUpLoading::otherChildOnLoading()
{
    QFETCH(QStringList, names);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, shown);
    // A folder of its own, so that the file list holds nothing but this row's files.
    QTemporaryDir files;
    QStringList paths;
    for (int i = 0; i < names.size(); ++i) {
        // Numbered names sort in the order they are written, so row i of the file list is file i +
        // 1 and the chosen list can be compared with paths directly.
        paths << files.filePath(QStringLiteral("meting%1.rlb").arg(i + 1));
        writeRecord(paths.last(), record(names[i], 2, 2, QString::number(4 + i)));
    }
    Volgladen* v = testing::openSelectionScreen(frame, files.path());
    QVERIFY(v);
    for (int i = 0; i < names.size(); ++i) {
        v->file1()->setCurrentRow(i);
        v->command3()->click();
    }
    QCOMPARE(v->chosenFiles(), paths);
    // Queued for all rows, also those that expect no question. There the value 0 is never asked
    // for.
    seam->messageAnswers.push_back(answer);
    v->toolbar().click(QStringLiteral("volgladen_A_wielen"));
    flush();
    QCOMPARE(seam->messages.size(), asked ? 1 : 0);
    if (asked) {
        // The expected text numbers the files in their chosen order, for example "2. meting2.rlb:
        // Bram Bos". The number's placeholder occurs twice in a line, and a single arg() fills
        // both places. An empty name is shown as "(geen naam)".
        QString text = QStringLiteral("De gekozen score-bestanden zijn niet allemaal van hetzelfde kind:\r\n\r\n");
        for (int i = 0; i < names.size(); ++i)
            text += QStringLiteral("%1. meting%1.rlb: %2\r\n")
                        .arg(i + 1)
                        .arg(names[i].isEmpty() ? QStringLiteral("(geen naam)") : names[i]);
        QCOMPARE(seam->messages[0].text, text + QStringLiteral("\r\nToch samen tonen?"));
        QCOMPARE(seam->messages[0].title, ATTENTIE);
        // The second button, No, is the default, so pressing Enter without reading does not mix
        // two children.
        QCOMPARE(seam->messages[0].style, int(vbYesNo + vbExclamation + vbDefaultButton2));
    }
    QCOMPARE(frame->host().isLoaded(QStringLiteral("volgwielen")), shown);
    if (shown) {
        // Names are compared without blanks and case but stored as the file has them, so " anna
        // bos " is expected back with its blanks.
        for (int m = 1; m <= names.size(); ++m)
            QCOMPARE(followUpStore().volg_namen[m], names[m - 1]);
        return;
    }
    // Back on the selection screen with its list as it was, nothing loaded.
    QCOMPARE(frame->host().active(), v);
    // After No the user must be able to correct the choice: the screen is still there and the list
    // still holds the same paths.
    QVERIFY(v->frame1()->isVisible());
    QCOMPARE(v->chosenFiles(), paths);
    for (int m = 1; m <= 8; ++m)
        compareCleared(m);
    QCOMPARE(state().statusvlaggen[flag::volgscores_geladen], Integer(0));
}

// The helper fills frame, so the window exists only after this call and frame may be used once the
// result has been checked. It also points the file boxes at the test's folder.
Volgladen* TestFollowUpLoading::openVolgladen()
{
    return testing::openSelectionScreen(frame, dir->path());
}

void TestFollowUpLoading::setUp()
{
    Volgladen* v = openVolgladen();
    QVERIFY(v);
    QVERIFY(!v->hasControlBox());
    QVERIFY(!v->hasMinButton());
    QCOMPARE(v->frame1()->title(), QStringLiteral("laden .rls-scores"));
    QCOMPARE(v->frame1()->size(), QSize(654, 347));
    QCOMPARE(v->frame1()->pos(), Volgladen::framePlace(v->size(), v->bottomToolbar()->height()));
    // The comment's figures are in fifteenths of a pixel: 5185 / 2 = 2592.5, divided by 15 is
    // 172.8 and rounds to 173; 3135 / 3 = 1045, divided by 15 is 69.7 and rounds to 70.
    QCOMPARE(Volgladen::framePlace(QSize(1000, 600), 44), QPoint(173, 70)); // (15000-9815)/2, (9000-5205-660)/3
    const QString text = QStringLiteral(
        "Sleep maximaal 8 .rlb-bestanden naar vak\nhierboven. Terugslepen = verwijderen.\n"
        "Indien minimaal 1 bestand in dit vak:\nwisselen van drive en map niet meer mogelijk.\n\n"
        "..Klik vervolgens op de knop met A-wiel\n   om naar de wielen »kind - opvoeder« te gaan.\n"
        "..Klik op de knop met B-wiel om naar de wielen\n   »kind - andere kinderen« te gaan.\n"
        "..Klik op knop met wiel indien maximaal 4 scores\n   geladen zijn.\n");
    QCOMPARE(v->label1()->caption(), text);
    QCOMPARE(state().text.werktekst, text);
    // The explanation fits its label in the screen's font.
    const QRect needed = v->label1()->fontMetrics().boundingRect(v->label1()->rect(), Qt::AlignLeft | Qt::TextWordWrap,
                                                               displayLines(text));
    QVERIFY2(needed.height() <= v->label1()->height(), qPrintable(QString::number(needed.height())));
    // The height check allows wrapped lines. This one rules them out, so the text keeps the line
    // breaks it was written with.
    for (const QString& line : text.split(QLatin1Char('\n')))
        QVERIFY2(v->label1()->fontMetrics().horizontalAdvance(line) <= v->label1()->width(), qPrintable(line));
    // Regular files matching the pattern in any case, sorted; none selected
    // after the change of folder.
    QStringList listed;
    for (int i = 0; i < v->file1()->count(); ++i)
        listed << v->file1()->item(i)->text();
    // The two files with a wrong tag are listed, because the list looks at names only and the tag
    // is read when a file is chosen. The folder map.rlb and notities.txt are missing from it.
    QCOMPARE(listed, QStringList({"a.rlb", "b.rlb", "c.rlb", "d.RLB", "geen.rlb", "klein.rlb"}));
    QVERIFY(v->file1()->fileName().isEmpty());
    QCOMPARE(QDir::currentPath(), QDir(dir->path()).canonicalPath());
    QVERIFY(v->drive1()->drives().contains(QStringLiteral("/")));
    QVERIFY(!v->command1()->isVisible());
    QVERIFY(!v->draglabel()->isVisible());
    QVERIFY(v->toolbar().visible(6));
    QCOMPARE(v->toolbar().style(9), ButtonStyle::Check);
    QCOMPARE(frame->shownMenus().size(), 3);
    // At load the box starts in the user's folder of score files, its first
    // file selected; the program's folder stays the current folder.
    frame->toolbarVolg().setEnabled(true);
    // Closes and reopens the screen from the menu, because openVolgladen() sets the folder itself
    // and would hide where the screen starts by its own choice. The flush removes the old screen,
    // so that find() returns the new one.
    v->sluiten();
    flush();
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).canonicalPath());
    frame->menuItem(QStringLiteral("volgsysteem_laden"))->trigger();
    v = frame->host().find<Volgladen>(QStringLiteral("Volgladen"));
    QCOMPARE(v->file1()->fileName(), QStringLiteral("a.rlb"));
    QCOMPARE(v->dir1()->path(), QDir(dir->path()).canonicalPath());
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).canonicalPath());
}

void TestFollowUpLoading::errorTable_data()
{
    QTest::addColumn<QString>("bad");    // what goes wrong
    QTest::addColumn<int>("error");
    QTest::newRow("deleted after it was chosen") << "deleted" << 53;
    // A score file holds 6 header values and 16 + 8 + 16 + 8 answers, 54 in all. With 53 the
    // reader comes to the end of the file one value early.
    QTest::newRow("53 values") << "53 values" << 62;
    // 40000 does not fit the Integer in which A2 answers are kept, so the error arises while
    // reading.
    QTest::newRow("A2 of 40000") << "a2" << 6;
    // Here the file itself reads well, as A1 answers are floating point. The overflow comes later,
    // when the score is calculated: 20000 + 2 = 20002, doubled 40004.
    QTest::newRow("score overflow") << "score" << 6;
    QTest::newRow("volume not ready") << "volume" << 71;
    QTest::newRow("folder gone") << "folder" << 76;
    // The file has no tag line to read, so the error comes when it is added and not during the
    // load.
    QTest::newRow("empty file added") << "empty" << 62;
}

// Three rows fail while the user is still choosing, the others during the load. All must end
// alike: one message with the error's number and text, the selection screen closed and the main
// menu's toolbar back.
void TestFollowUpLoading::errorTable()
{
    QFETCH(QString, bad);
    QFETCH(int, error);
    const ScoreFileRecord r = record(QStringLiteral("Fout Kind"), 2, 2);
    if (bad == QLatin1String("53 values"))
        writeBytes(file("e.rlb"), firstLines(r, 53));
    else if (bad == QLatin1String("a2"))
        writeBytes(file("e.rlb"), changedLine(r, 23, "40000"));
    else if (bad == QLatin1String("score"))
        writeBytes(file("e.rlb"), changedLine(r, 7, "20000")); // winnen: 2 x 20002
    else if (bad == QLatin1String("empty"))
        writeBytes(file("e.rlb"), "");
    else
        writeRecord(file("e.rlb"), r);
    QDir(dir->path()).mkdir(QStringLiteral("sub"));

    Volgladen* v = openVolgladen();
    QVERIFY(v);
    // value(0) yields null when no item has the name, and the list then has no current item; the
    // add button would have nothing to add.
    auto select = [v](const QString& name) {
        v->file1()->setCurrentItem(v->file1()->findItems(name, Qt::MatchExactly).value(0));
    };
    // A good file goes first, so that the load has one complete measurement before it meets the
    // bad one.
    select(QStringLiteral("b.rlb"));
    v->command3()->click();
    // True for the rows whose error comes from the load itself. For the other three no load is
    // started, which also decides the status flag expected at the end.
    const bool loads = bad != QLatin1String("volume") && bad != QLatin1String("folder") && bad != QLatin1String("empty");
    if (bad == QLatin1String("volume")) {
        volumeReadiness() = [](const QString&) { return false; };
        // An entry in the list can lock the drive box, so it is enabled by hand to let the choice
        // of a drive reach the volume check.
        v->drive1()->setEnabled(true);
        QVERIFY(v->drive1()->choose(QStringLiteral("/")));
    } else if (bad == QLatin1String("folder")) {
        QVERIFY(v->list1()->count() == 1);
        v->verwijderen(); // nothing selected: nothing removed
        // Once the only entry is removed the folder box can be used again, which this row needs in
        // order to open a folder.
        v->list1()->setCurrentRow(0);
        v->verwijderen();
        const int row = v->dir1()->count() - 1;
        QCOMPARE(v->dir1()->rowPath(row), QDir(dir->path()).canonicalPath() + QStringLiteral("/sub"));
        // The folder disappears after the box has listed it, so opening its row meets a path that
        // no longer exists.
        QDir(dir->path()).rmdir(QStringLiteral("sub"));
        v->dir1()->openRow(row);
    } else {
        select(QStringLiteral("e.rlb"));
        v->command3()->click();
        if (loads) {
            QCOMPARE(v->list1()->count(), 2);
            // Deleted between choosing and loading: the file passed the tag check and is missing
            // only when the loader opens it.
            if (bad == QLatin1String("deleted"))
                QFile::remove(file("e.rlb"));
            v->toolbar().click(QStringLiteral("volgladen_B_wielen"));
        }
    }
    // The error closes the screen, so v must not be used beyond this point; the checks below go
    // through the frame.
    flush();
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, QStringLiteral("Error %1 in laden rlv-scores").arg(error));
    QCOMPARE(seam->messages[0].text, QStringLiteral("De volgende fout is opgetreden:\r\n\r\n") + errorDescription(error));
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Volgladen")));
    QVERIFY(!frame->toolbarWidget(QStringLiteral("Toolbar_volg"))->isVisible());
    QVERIFY(frame->toolbarWidget(QStringLiteral("Toolbar_hoofdmenu"))->isVisible());
    QVERIFY(!frame->toolbarVolg().pressed(4));
    QVERIFY(frame->toolbarVolg().visible(7));
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).canonicalPath());
    // The flag stays 1 after a load that failed halfway. The first measurement is kept with its
    // age of 5, and the slot of the bad file is cleared.
    QCOMPARE(state().statusvlaggen[flag::volgscores_geladen], Integer(loads ? 1 : 0));
    if (loads) {
        QCOMPARE(followUpStore().volg_leeftijden[1], QStringLiteral("5"));
        compareCleared(2);
    }
}

void TestFollowUpLoading::selectionTable_data()
{
    // Steps: "add:NAME" (select with a click, then the add button), "drop:NAME"
    // (drag from File1 onto List1), "click" (press and release on a row of
    // List1), "remove" (select the first entry, then the remove button),
    // "back" (drag the first entry onto File1), "focus" (Drive1 and Dir1 get
    // the focus), "folder" (a folder change), "below" (drag from below
    // File1's last row onto List1), "add" (the add button alone).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("button6");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("messages");
    // Alternates the add button with dragging, so the row built on it covers both ways of adding.
    const QStringList four{"add:a.rlb", "drop:b.rlb", "add:c.rlb", "drop:d.RLB"};
    const QString limit = QStringLiteral(" U mag maximaal 8 .rlb-bestanden kiezen! \r\n");
    const QString wrongTag = QStringLiteral("» geen.rlb«\n\r\n is GEEN RLV versie 3/brumini bestand!\n");
    QTest::newRow("four, then a click in List1") << (four + QStringList{"click"}) << 4 << true << true << QStringList{};
    // Button 6 may be used for at most four measurements: it is visible with 4 entries, hidden
    // with 5 and visible again when one is removed.
    QTest::newRow("a fifth hides button 6") << (four + QStringList{"add:a.rlb"}) << 5 << false << true << QStringList{};
    QTest::newRow("a fifth dropped hides button 6") << (four + QStringList{"drop:a.rlb"}) << 5 << false << true
                                                    << QStringList{};
    QTest::newRow("a fifth, then a removal") << (four + QStringList{"add:a.rlb", "remove"}) << 4 << true << true
                                             << QStringList{};
    QTest::newRow("a fifth, then dragged back") << (four + QStringList{"drop:a.rlb", "back"}) << 4 << true << true
                                                << QStringList{};
    // The ninth file is refused with a message and the list stays at 8. The next row asks the same
    // of a drop, which takes another way in.
    QTest::newRow("eight, then Add") << (four + four + QStringList{"add:b.rlb"}) << 8 << false << true
                                     << QStringList{limit};
    QTest::newRow("eight, then a drop") << (four + four + QStringList{"drop:b.rlb"}) << 8 << false << true
                                        << QStringList{limit};
    QTest::newRow("a wrong tag dropped") << (four + QStringList{"drop:geen.rlb"}) << 4 << true << true
                                         << QStringList{wrongTag};
    QTest::newRow("a non-score file added") << QStringList{"add:geen.rlb"} << 0 << true << false
                                            << QStringList{wrongTag};
    QTest::newRow("a tag in other case") << QStringList{"drop:klein.rlb"} << 0 << true << false
                                         << QStringList{"» klein.rlb«\n\r\n is GEEN RLV versie 3/brumini bestand!\n"};
    // The boxes for drive and folder are not locked by the first drop itself. They lock when one
    // of them gets the focus while the list has an entry, or at the second drop, as the next two
    // rows show.
    QTest::newRow("the first drop leaves the boxes") << QStringList{"drop:a.rlb"} << 1 << true << false
                                                     << QStringList{};
    QTest::newRow("the first drop, then focus") << QStringList{"drop:a.rlb", "focus"} << 1 << true << true
                                                << QStringList{};
    QTest::newRow("the second drop locks") << QStringList{"drop:a.rlb", "drop:a.rlb"} << 2 << true << true
                                           << QStringList{};
    QTest::newRow("focus with an empty list") << QStringList{"focus"} << 0 << true << false << QStringList{};
    // Removes one entry with the button and the other by dragging. The boxes must open again once
    // the list is empty.
    QTest::newRow("the last removal") << QStringList{"add:a.rlb", "add:b.rlb", "remove", "back"} << 0 << true << false
                                      << QStringList{};
    QTest::newRow("removal with an empty list") << QStringList{"remove", "back"} << 0 << true << false
                                                << QStringList{};
    QTest::newRow("add after a folder change") << QStringList{"folder", "add"} << 0 << true << false << QStringList{};
    QTest::newRow("drop from below the last row") << QStringList{"below"} << 0 << true << false << QStringList{};
    // The step "right:NAME" is "drop:NAME" done with the right mouse button, which has to add the
    // file as well.
    QTest::newRow("a right-button drag adds") << QStringList{"right:c.rlb"} << 1 << true << false << QStringList{};
}

void TestFollowUpLoading::selectionTable()
{
    QFETCH(QStringList, steps);
    QFETCH(int, entries);
    QFETCH(bool, button6);
    QFETCH(bool, locked);
    QFETCH(QStringList, messages);
    Volgladen* v = openVolgladen();
    QVERIFY(v);
    FileListBox* files = v->file1();
    QListWidget* list = v->list1();
    // Looks rows up by name, so the steps do not depend on how the list is sorted.
    auto rowOf = [files](const QString& name) { return files->row(files->findItems(name, Qt::MatchExactly).value(0)); };
    for (const QString& step : steps) {
        const QString name = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("add:"))) {
            // A real mouse click rather than setCurrentRow(), because a press in this list also
            // starts a drag. A click that ends where it began must select the file and add
            // nothing.
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, rowCentre(files, rowOf(name)));
            QCOMPARE(files->fileName(), name);
            v->command3()->click();
        } else if (step == QLatin1String("add")) {
            v->command3()->click();
        } else if (step.startsWith(QLatin1String("drop:"))) {
            dragTo(files, rowCentre(files, rowOf(name)), list);
        } else if (step.startsWith(QLatin1String("right:"))) {
            dragTo(files, rowCentre(files, rowOf(name)), list, Qt::RightButton);
        } else if (step == QLatin1String("click")) {
            // Clicks row 1, so the steps before it must have added at least two entries. The press
            // starts a drag that ends on the same list, and nothing may change.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        } else if (step == QLatin1String("remove")) {
            // With an empty list the button is pressed all the same, since that case must pass
            // without a message or an error.
            if (list->count() > 0)
                list->setCurrentRow(0);
            v->command4()->click();
        } else if (step == QLatin1String("back")) {
            if (list->count() > 0)
                dragTo(list, rowCentre(list, 0), files);
            else
                dragTo(list, QPoint(5, 5), files);
        } else if (step == QLatin1String("focus")) {
            // The focus events are sent directly, so the step does not depend on the window being
            // active on the machine that runs the test.
            for (QWidget* w : {static_cast<QWidget*>(v->drive1()), static_cast<QWidget*>(v->dir1())}) {
                QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
                QApplication::sendEvent(w, &in);
            }
        } else if (step == QLatin1String("folder")) {
            // Setting the folder fills the file list but selects nothing, so a following "add" has
            // no file to take and must do nothing, without a message.
            v->dir1()->setPath(dir->path());
            QVERIFY(files->count() > 0);
        } else if (step == QLatin1String("below")) {
            // Presses near the lower edge of the list, beneath its six rows. No row is hit, so
            // there is nothing to drag.
            dragTo(files, QPoint(10, files->viewport()->height() - 5), list);
            QVERIFY(files->fileName().isEmpty());
        }
    }
    flush();
    // A refused file only brings a message. Unlike the errors in the error table, it must not
    // close the screen.
    QVERIFY(frame->host().isLoaded(QStringLiteral("Volgladen")));
    QCOMPARE(list->count(), entries);
    QCOMPARE(v->toolbar().visible(6), button6);
    QCOMPARE(!v->drive1()->isEnabled(), locked);
    QCOMPARE(!v->dir1()->isEnabled(), locked);
    QStringList shown;
    for (const MessageRequest& m : seam->messages) {
        shown << m.text;
        QCOMPARE(m.title, ATTENTIE);
        QCOMPARE(m.style, int(vbOKOnly + vbExclamation));
    }
    QCOMPARE(shown, messages);
    // Whatever the steps were, no drag may be left over: an override cursor that is not taken back
    // would stay on the whole application.
    QVERIFY(!v->drag().active());
    QVERIFY(!v->drag().outline()->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
    // Must also hold after a refused file, whose own tag line differs from this one.
    QCOMPARE(state().text.versieregel, tagLine());
}

void TestFollowUpLoading::dragOutlineAndPointer()
{
    Volgladen* v = openVolgladen();
    QVERIFY(v);
    FileListBox* files = v->file1();
    QWidget* viewport = files->viewport();
    const QPoint from = rowCentre(files, 1);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The press does two things at once: it selects the row under the mouse and starts the drag,
    // before any movement.
    QCOMPARE(files->fileName(), QStringLiteral("b.rlb"));
    QVERIFY(v->drag().active());
    // One row high, File1's width, centred on the mouse's row.
    const QRect outline = v->drag().outline()->geometry();
    const int textHeight = v->fontMetrics().height();
    QCOMPARE(outline.size(), QSize(files->width(), textHeight));
    const QPoint frame1 = v->frame1()->pos();
    // The outline belongs to the screen, so the places of the frame and of the list are added up.
    // Half a text height centres it on the mouse: with a text height of 16 and the mouse at 30
    // within the list, it starts at 22.
    QCOMPARE(outline.topLeft(),
             QPoint(frame1.x() + files->x(), frame1.y() + files->y() + viewport->mapTo(files, from).y() - textHeight / 2));
    QVERIFY(v->drag().outline()->isVisible());
    // It follows the mouse; the listed controls refuse the drop, the lists take it.
    const struct {
        QWidget* over;
        Qt::CursorShape shape;
    } moves[] = {{v->dir1(), Qt::ForbiddenCursor},
                 {v->label1(), Qt::ForbiddenCursor},
                 {v->list1(), Qt::ArrowCursor},
                 {v->command3(), Qt::ForbiddenCursor},
                 {v->file1(), Qt::ArrowCursor},
                 {v->bottomToolbar(), Qt::ArrowCursor}};
    for (const auto& m : moves) {
        // The positions are turned into those of the pressed list, also outside its own area,
        // because the moves keep going there during a drag.
        const QPoint to = viewport->mapFromGlobal(m.over->mapToGlobal(m.over->rect().center()));
        QTest::mouseMove(viewport, to);
        // Outline and mouse must move by the same distance. Both points are converted to the
        // screen's coordinates before subtracting, so the result holds wherever the target lies.
        QCOMPARE(v->drag().outline()->pos(), outline.topLeft() + v->mapFromGlobal(viewport->mapToGlobal(to))
                                                 - v->mapFromGlobal(viewport->mapToGlobal(from)));
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), m.shape);
    }
    // Dropped on a control without a drop handler: nothing happens.
    const QPoint on = viewport->mapFromGlobal(v->label1()->mapToGlobal(QPoint(5, 5)));
    // Where the button is released decides the drop, so the release alone is sent to the label
    // without a move before it.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, on);
    QVERIFY(!v->drag().active());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(v->list1()->count(), 0);
    // A click without moving drops on File1 itself: nothing happens either.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, from);
    QCOMPARE(v->list1()->count(), 0);
    QVERIFY(seam->messages.isEmpty());
    // A press in an empty List1 starts no drag.
    QTest::mousePress(v->list1()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // An empty list has no entry to drag. If a drag started anyway, the outline and the cursor
    // would appear for nothing.
    QVERIFY(!v->drag().active());
    QTest::mouseRelease(v->list1()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
}

void TestFollowUpLoading::entriesKeepTheirFolder()
{
    // The program's folder holds a file of the same name, another child's.
    QTemporaryDir program;
    // The decoys make a wrong folder visible: this a.rlb would load as "Ander Kind", and b.rlb has
    // no valid tag and would bring a message when added.
    writeRecord(program.filePath(QStringLiteral("a.rlb")), record(QStringLiteral("Ander Kind"), 0, 0));
    writeBytes(program.filePath(QStringLiteral("b.rlb")), "\"geen score\"\r\n");
    // Set before the window is made, so that the program works with the decoy folder from the
    // start. cleanup() restores the real one.
    setProgramFolder(program.path());
    Volgladen* v = openVolgladen();
    QVERIFY(v);
    // A view with the empty list makes the program's folder current; back
    // to loading, File1 still shows the chosen folder.
    v->bekijken(QStringLiteral("volgwielen"));
    QCOMPARE(QDir::currentPath(), QDir(program.path()).canonicalPath());
    // (A program folder without the pictures also says so, once a run.)
    QCOMPARE(seam->messages.size() - int(std::count_if(seam->messages.cbegin(), seam->messages.cend(), [](const auto& m) {
                 return m.text.startsWith(QLatin1String("Deze plaatjes ontbreken"));
             })),
             1);
    // Forgets the message about the empty list, so that the later check for no messages is about
    // adding the two files only.
    seam->clearRecords();
    auto* view = frame->host().find<FollowUpScreen>(QStringLiteral("volgwielen"));
    QVERIFY(view);
    view->terugNaarLaden();
    flush();
    QCOMPARE(frame->host().active(), v);
    // The current folder of the process has changed in the meantime, but the box must keep its own
    // path. Names taken relative to the current folder would now lead to the decoys.
    QCOMPARE(v->file1()->path(), QDir(dir->path()).canonicalPath());
    for (const char* name : {"a.rlb", "b.rlb"}) {
        v->file1()->setCurrentItem(v->file1()->findItems(QLatin1String(name), Qt::MatchExactly).value(0));
        v->command3()->click();
    }
    QVERIFY(seam->messages.isEmpty()); // b.rlb of the chosen folder has the tag
    QCOMPARE(v->list1()->item(0)->text(), QStringLiteral("a.rlb"));
    // The list shows bare names while the chosen files are full paths in the folder they came
    // from.
    QCOMPARE(v->chosenFiles(), QStringList({file("a.rlb"), file("b.rlb")}));
    QCOMPARE(int(v->laden()), int(LoadResult::Loaded));
    // The name and the age of 5 occur only in the user's files, which proves where the loader read
    // them.
    QCOMPARE(followUpStore().volg_namen[1], QStringLiteral("Anna Bos"));
    QCOMPARE(followUpStore().volg_leeftijden[2], QStringLiteral("5"));
}

void TestFollowUpLoading::throughTheMainWindow()
{
    Volgladen* v = openVolgladen();
    QVERIFY(v);
    // While the selection screen is open the follow-up toolbar is disabled, with its button 4
    // pressed and button 7 hidden. Closing the screen has to undo all three, as checked further
    // down.
    QVERIFY(!frame->toolbarVolg().isEnabled());
    QVERIFY(frame->toolbarVolg().pressed(4));
    QVERIFY(!frame->toolbarVolg().visible(7));
    QCOMPARE(frame->shownMenus().value(0)->title(), QStringLiteral("&Menu laden"));
    v->file1()->setCurrentRow(0);
    v->command3()->click();
    // Row 2 is c.rlb, the file with age 6, which the check on the second measurement uses to
    // recognise it.
    v->file1()->setCurrentRow(2);
    v->command3()->click();
    // The segment-name button sets the switch at once and at each view.
    v->toolbar().click(QStringLiteral("volgladen_met"));
    QCOMPARE(state().screen.schakelaar, Integer(1));
    menuAction(v, QStringLiteral("menu_volg_laden_B"))->trigger();
    QCOMPARE(followUpStore().volg_leeftijden[2], QStringLiteral("6"));
    QCOMPARE(state().statusvlaggen[flag::volgscores_geladen], Integer(1));
    // Releases the button and then sets the switch to 1 by hand, so the two disagree. The hidden
    // loader must leave the switch alone; had it copied the button's state, the value would no
    // longer be 1.
    v->toolbar().click(QStringLiteral("volgladen_met"));
    state().screen.schakelaar = 1;
    v->command1()->click(); // the hidden loader alone
    QCOMPARE(state().screen.schakelaar, Integer(1));
    QCOMPARE(followUpStore().volg_namen[1], QStringLiteral("Anna Bos"));

    menuAction(v, QStringLiteral("menu_volg_laden_help2"))->trigger();
    v->toolbar().click(QStringLiteral("volgladen_help"));
    // The menu item and the toolbar button must ask for the same topic, so two requests with
    // context 310 are expected.
    QCOMPARE(seam->helps.size(), 2);
    QCOMPARE(seam->helps[0].file, QStringLiteral("rlv-help.hlp"));
    QCOMPARE(seam->helps[0].context, 310);
    QCOMPARE(seam->helps[1].context, 310);

    // Ctrl+F4 closes as "Sluiten" does.
    frame->host().closeActive();
    // Needed before asking whether the screen is loaded; v is not to be used again until it is
    // looked up anew.
    flush();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Volgladen")));
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).canonicalPath());
    QVERIFY(!frame->toolbarVolg().pressed(4));
    QVERIFY(frame->toolbarVolg().visible(7));
    QVERIFY(frame->toolbarVolg().isEnabled());
    QVERIFY(frame->toolbarWidget(QStringLiteral("Toolbar_volg"))->isVisible());
    QCOMPARE(frame->helpContextId(), 103);
    // Closing the selection screen also empties the store and its flag, although measurements were
    // loaded above. Old measurements must not remain for a screen that starts with an empty list.
    QVERIFY(followUpStore().volg_namen[1].isEmpty());
    QCOMPARE(state().statusvlaggen[flag::volgscores_geladen], Integer(0));
    QVERIFY(seam->messages.isEmpty());

    // And by its menu item, after opening again.
    frame->menuItem(QStringLiteral("volgsysteem_laden"))->trigger();
    // The first screen has been deleted, so the pointer is fetched again. The new one must start
    // without entries and with its drive box unlocked, keeping nothing of the earlier choice.
    v = frame->host().find<Volgladen>(QStringLiteral("Volgladen"));
    QVERIFY(v && v->list1()->count() == 0 && v->drive1()->isEnabled());
    menuAction(v, QStringLiteral("menu_volg_laden_sluiten"))->trigger();
    flush();
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Volgladen")));
    QVERIFY(frame->toolbarVolg().isEnabled());
}

QTEST_MAIN(TestFollowUpLoading)
#include "tst_followup_loading.moc"
