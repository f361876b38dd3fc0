// The report editor screen: what its load composes from the current scores
// and the shipped rules database, its activation, layout and closing.
#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/scriptedui.h"
#include "report_screen_fixture.h"
#include "report/composition.h"
#include "report/verslag_handplan.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;

namespace {

// Scores are stored by segment and answers by question, so a slot number has to go through
// slotSegment() or slotQuestion() before it can serve as an index. The a values go to the A side
// and the b values to the B side; a2 and b2 are answers.
void setSlot(int slot, int a, int a2, int b, int b2)
{
    AppState& s = state();
    s.scores.scores_A[size_t(report::slotSegment(slot))] = Integer(a);
    s.answers.antwoorden_A2[size_t(report::slotQuestion(slot))] = Integer(a2);
    s.scores.scores_B[size_t(report::slotSegment(slot))] = Integer(b);
    s.answers.antwoorden_B2[size_t(report::slotQuestion(slot))] = Integer(b2);
}

// Three outstanding A and B slots; everything else in the middle.
void outstandingChild()
{
    // Writes into the global state, so call it before open(): the report is composed while the
    // screen loads.
    AppState& s = state();
    s.client.naam = QStringLiteral("Anna Jansen");
    s.client.geslacht = QStringLiteral("v");
    for (int slot = 1; slot <= 8; ++slot)
        setSlot(slot, 8, 1, 8, 5);
    // The loop above gives every slot the middle values first and these lines then raise slots 1,
    // 2 and 4. In the other order the loop would wipe the three out again.
    setSlot(1, 16, 2, 16, 0);
    setSlot(2, 14, 2, 16, 5);
    setSlot(4, 12, 2, 14, 5);
    for (int item = 1; item <= 16; ++item)
        s.answers.antwoorden_B1[size_t(item)] = 2;
    // Marks the scores as present. A test that wants them absent clears this flag after the call.
    s.statusvlaggen[flag::scores_in_geheugen] = 1;
}

// Returns the row texts in list order, so comparing two results compares the order as well.
QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestVerslag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadComposesTheReport();
    void withoutScoresEveryActivationTells();
    void missingRulesKeepTheScores();
    void layout_data();
    void layout();

private:
    Verslag_handplan* open() { return fix.open(); }
    fixture::ReportScreen fix;
    // References to the pointers inside fix, not copies, so they show whatever start() and stop()
    // put there. Keep fix declared above them: members are initialised in order of declaration.
    std::unique_ptr<ScriptedUi>& seam = fix.seam;
    std::unique_ptr<MDIForm1>& frame = fix.frame;
};

void TestVerslag::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestVerslag::init()
{
    // The reset comes before start(), so a screen opened by the test finds nothing left over from
    // the previous one.
    state() = AppState{};
    fix.start();
}

void TestVerslag::cleanup()
{
    fix.stop();
}

void TestVerslag::loadComposesTheReport()
{
    outstandingChild();
    // A leftover value. The load must end on 4 all the same, so it may not count on from what it
    // finds.
    state().screen.teller = 7;
    // A full copy taken before the load, used below to show that composing leaves the A scores as
    // they were.
    const AppState before = state();
    Verslag_handplan* screen = open();
    QVERIFY(screen);
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(screen->objectName(), QStringLiteral("Verslag_handplan"));
    QVERIFY(!screen->hasControlBox());
    QVERIFY(!screen->hasMinButton());

    const QString text = screen->richTextBox()->text();
    QVERIFY(text.contains(QLatin1String("VERSLAG / HANDELINGSPLAN")));
    QVERIFY(text.contains(QLatin1String("Naam \t\t: Anna Jansen  (v)")));
    QVERIFY(state().text.werktekst.startsWith(QLatin1String("{\\rtf1")));
    QCOMPARE(state().screen.teller, Integer(4)); // three B dimensions described
    QCOMPARE(state().scores.scores_A, before.scores.scores_A);

    // The heading list: hidden, sorted, every heading of the report, lower case.
    QListWidget* list = screen->headingList();
    QCOMPARE(list->objectName(), QStringLiteral("List1"));
    QVERIFY(list->isHidden());
    QStringList sorted = items(list);
    QVERIFY(sorted.size() >= 8);
    QStringList copy = sorted;
    // QString's own comparison goes by character code and not by locale, so the list has to be in
    // that order too.
    std::sort(copy.begin(), copy.end());
    QCOMPARE(sorted, copy);
    for (const QString& h : sorted)
        QCOMPARE(h, h.toLower());
    QVERIFY(QSet<QString>(sorted.cbegin(), sorted.cend()).size() < sorted.size()); // a heading of A and of B twice

    // Reopening composes anew, with a list of its own.
    screen->sluiten();
    // Deferred deletions wait for the event loop, which does not run inside a test function, so
    // they are delivered by hand. Do not use screen after this until open() has set it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Verslag_handplan")));
    QVERIFY(frame->toolbar1().isEnabled());
    screen = open();
    QCOMPARE(items(screen->headingList()), sorted);
}

void TestVerslag::withoutScoresEveryActivationTells()
{
    outstandingChild();
    // The scores themselves stay filled in; only the flag is cleared. This shows that the flag
    // decides whether there is anything to report, not the numbers.
    state().statusvlaggen[flag::scores_in_geheugen] = 0;
    Verslag_handplan* screen = open();
    QVERIFY(screen);
    QCOMPARE(seam->messages.size(), 1);
    // A copy on purpose: the message list grows later in this test, and a reference into it could
    // then become invalid.
    const MessageRequest m = seam->messages.first();
    QCOMPARE(m.text, QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    \r"));
    QCOMPARE(m.style, int(vbInformation));
    QCOMPARE(m.title, appTitle());
    QVERIFY(screen->headingList()->count() == 0);
    // Even without scores the working text must be a closed RTF document.
    QVERIFY(state().text.werktekst.endsWith(QLatin1String("\\par }")));

    // Another screen becomes active, then the editor again.
    frame->host().show(QStringLiteral("openingsscherm"));
    QCOMPARE(seam->messages.size(), 1);
    frame->host().show(QStringLiteral("Verslag_handplan"));
    // The editor was still loaded, so show() brings back the same object. The second message
    // therefore belongs to the activation and not to a new load.
    QCOMPARE(frame->host().active(), screen);
    QCOMPARE(seam->messages.size(), 2);
    QCOMPARE(seam->messages.last().text, m.text);
}

void TestVerslag::missingRulesKeepTheScores()
{
    QTemporaryDir empty;
    setProgramFolder(empty.path());
    outstandingChild();
    const AppState before = state();
    Verslag_handplan* screen = open();
    // Put back before the first check. A failing QVERIFY leaves the function at once, and since
    // initTestCase() runs only once, later tests would go on with the empty folder.
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    QVERIFY(screen);
    // One message of the report (the missing pictures have their own).
    QList<MessageRequest> report;
    for (const MessageRequest& m : std::as_const(seam->messages))
        if (m.text.contains(QLatin1String("rlv_data.mdb")))
            report << m;
    QCOMPARE(report.size(), 1);
    QVERIFY(report.first().text.startsWith(QLatin1String("Het verslag kan niet worden gemaakt")));
    QCOMPARE(report.first().icon(), int(vbExclamation));
    QVERIFY(screen->richTextBox()->text().contains(QLatin1String("VERSLAG / HANDELINGSPLAN")));
    QVERIFY(state().text.werktekst.endsWith(QLatin1String("\\par }")));
    // Without the rules the report stays bare, but flags, B scores and counter must be what they
    // were before the load.
    QCOMPARE(state().statusvlaggen, before.statusvlaggen);
    QCOMPARE(state().scores.scores_B, before.scores.scores_B);
    QCOMPARE(state().screen.teller, before.screen.teller);
}

void TestVerslag::layout_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<QRect>("box"); // twips
    // The box is 9750 wide and centred: (15000 - 9750) / 2 = 2625. Its height is that of the
    // window less 1250: 9000 - 1250 = 7750.
    QTest::newRow("large") << 15000 << 9000 << QRect(2625, 100, 9750, 7750);
    // A window narrower than the box gives a negative left side: (9000 - 9750) / 2 = -375. The
    // height would be 900 - 1250 = -350 and is held at 0.
    QTest::newRow("below 1250 high") << 9000 << 900 << QRect(-375, 100, 9750, 0);
}

void TestVerslag::layout()
{
    QFETCH(int, widthTwips);
    QFETCH(int, heightTwips);
    QFETCH(QRect, box);
    outstandingChild();
    Verslag_handplan* screen = open();
    RichTextBox* b = screen->richTextBox();

    // Selected text keeps its font; new typing gets "ms sans serif" 12.
    QTextCursor c = b->textCursor();
    c.setPosition(30);
    c.setPosition(35, QTextCursor::KeepAnchor);
    b->setTextCursor(c);
    const QTextCharFormat selected = c.charFormat();
    screen->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    QCOMPARE(b->geometry(), twipsRect(box.x(), box.y(), box.width(), box.height()));
    // rightMargin() stays in twips whatever the window size, while the wrap width of the text edit
    // is the same measure in pixels.
    QCOMPARE(b->rightMargin(), 9250);
    QCOMPARE(b->lineWrapColumnOrWidth(), twipsToPixels(9250));
    QTextCursor check = b->textCursor();
    // A cursor reports the format of the character before it, so 31 reads character 30, the first
    // one of the selection.
    check.setPosition(31);
    QCOMPARE(check.charFormat().fontPointSize(), selected.fontPointSize());

    c.clearSelection();
    b->setTextCursor(c);
    // Qt sends no resize event when the size stays the same. The extra 15 pixels make sure the
    // resize code runs again, this time without a selection, so the font goes to new typing.
    screen->resize(twipsToPixels(widthTwips) + 15, twipsToPixels(heightTwips));
    QCOMPARE(b->currentCharFormat().fontPointSize(), 12.0);
    QCOMPARE(b->currentCharFormat().fontFamilies().toStringList().value(0), QStringLiteral("ms sans serif"));
}

QTEST_MAIN(TestVerslag)
#include "tst_verslag.moc"
