// The report editor screen: what its load composes from the current scores
// and the shipped rules database, its activation, layout and closing.
#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/rtfreader.h"
#include "platform/scriptedui.h"
#include "report_screen_fixture.h"
#include "report/composition.h"
#include "report/rules.h"
#include "report/verslag_handplan.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QListWidget>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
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

// What a reader of the report stumbles over first, in plain text.
// Imperatives at the start of a sentence (or after "Advies:"), and the
// second person, outside what is quoted as said to the child: the report
// speaks of "de opvoeder" throughout.
const QStringList kImperatives = {
    "bedank", "begin", "benoem", "bespreek", "betrek", "bied", "blijf", "bouw", "dring", "evalueer", "ga", "geef",
    "grijp", "help", "herhaal", "houd", "kies", "kijk", "koppel", "laat", "leg", "let", "luister", "maak", "moedig",
    "neem", "noteer", "observeer", "oefen", "plan", "probeer", "reageer", "respecteer", "speel", "spreek", "stel",
    "tel", "vermijd", "vraag", "vul", "waardeer", "wacht", "wissel", "zoek", "zorg"};

QString withoutQuotes(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("(?<!\\w)'[^']*'(?!\\w)"));
    QString t = text;
    return t.replace(quoted, QStringLiteral("''"));
}

QStringList addressFaults(const QString& text)
{
    static const QRegularExpression sentenceStart(QStringLiteral("(?:^|[.:;?!]\\s+|^-\\s+)(\\w+)"),
                                                  QRegularExpression::MultilineOption);
    static const QRegularExpression secondPerson(QStringLiteral("\\b(je|jij|jou|jouw|jezelf|u|uw)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    const QString t = withoutQuotes(text);
    for (auto m = sentenceStart.globalMatch(t); m.hasNext();) {
        const QString word = m.next().captured(1);
        if (kImperatives.contains(word.toLower()))
            faults << word;
    }
    for (auto m = secondPerson.globalMatch(t); m.hasNext();)
        faults << m.next().captured(1);
    return faults;
}

// The general steps of the plan: each belongs once in a report.
const QList<QPair<const char*, QRegularExpression>>& generalSteps()
{
    static const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const QList<QPair<const char*, QRegularExpression>> steps = {
        {"observation", QRegularExpression(QStringLiteral("observ"), ci)},
        {"colleagues", QRegularExpression(QStringLiteral("collega"), ci)},
        {"parents", QRegularExpression(QStringLiteral("\\bouders\\b"), ci)},
        {"filling in again", QRegularExpression(QStringLiteral("drie maanden"), ci)},
    };
    return steps;
}

int occurrences(const QRegularExpression& re, const QString& text)
{
    int n = 0;
    for (auto m = re.globalMatch(text); m.hasNext(); m.next())
        ++n;
    return n;
}

QStringList doubledWords(const QString& text)
{
    static const QRegularExpression doubled(QStringLiteral("\\b(\\w+)\\s+\\1\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (auto m = doubled.globalMatch(line); m.hasNext();)
            out << m.next().captured(0);
    return out;
}

// The group's answer blocks of section B: one block under every described
// dimension whose group code falls in its band, so one report may hold a
// block three times; each has to stay a brief reminder.
const QList<QList<int>> kAnswerBlocks = {{421, 422, 423, 424, 425}, {427, 428, 429}, {431, 432, 433}};

int wordCount(const QString& text)
{
    int words = 0;
    bool inWord = false;
    for (QChar c : text) {
        words += !inWord && !c.isSpace();
        inWord = !c.isSpace();
    }
    return words;
}

// Lines of some length that a report says more than once (the answer
// blocks, which repeat by design, left aside).
QStringList repeatedLines(const QString& text, const QSet<QString>& byDesign)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (wordCount(line) < 3 || byDesign.contains(line))
            continue;
        if (seen.contains(line))
            out << line;
        seen.insert(line);
    }
    return out;
}

// A row of the rules database as the reader sees it.
QString plainRow(const QString& fragment)
{
    QTextDocument doc;
    platform::readRtf(QByteArray("{\\rtf1 ") + fragment.toLatin1() + "}", &doc);
    return doc.toPlainText();
}

QHash<int, QString> shippedRows()
{
    const report::RuleTexts t = report::readRuleTexts(QStringLiteral(RLV_PROGRAM_DIR "/rlv_data.mdb"),
                                                      report::readableRows());
    QHash<int, QString> plain;
    for (auto it = t.texts.cbegin(); it != t.texts.cend(); ++it)
        plain.insert(it.key(), plainRow(it.value()));
    return plain;
}

using SlotValues = QList<int>; // per slot in table order

struct Child {
    SlotValues a, a2, b, b2;
    int inconsistentie = 0;
    QList<int> b1 = {}; // items 1..16; empty: all in the middle
};

void setChild(const Child& c)
{
    for (int slot = 1; slot <= 8; ++slot)
        setSlot(slot, c.a.value(slot - 1), c.a2.value(slot - 1), c.b.value(slot - 1), c.b2.value(slot - 1));
    for (int item = 1; item <= 16; ++item)
        state().answers.antwoorden_B1[size_t(item)] = float(c.b1.isEmpty() ? 2 : c.b1.value(item - 1));
    state().scores.inconsistentie = Integer(c.inconsistentie);
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
}

} // namespace

Q_DECLARE_METATYPE(Child)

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
    void reportReadsAsOne_data();
    void reportReadsAsOne();
    void everyRowSpeaksOfTheEducator();
    void generalStepsAndLinesOncePerReport();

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

void TestVerslag::reportReadsAsOne_data()
{
    QTest::addColumn<Child>("child");
    QTest::addColumn<QList<int>>("rows"); // some rows the case must show
    const SlotValues mid(8, 8), one(8, 1), five(8, 5);
    {
        // Two average A dimensions with a clear reaction (one of them
        // afwachten), a very low zorgen score; B normal with two
        // dimensions the group reacts to and items at both ends.
        Child c{{8, 2, 6, 8, 6, 6, 6, 6}, {2, 0, 1, 2, 1, 1, 1, 1}, {8, 8, 10, 8, 8, 8, 8, 8}, {5, 5, 1, 5, 5, 0, 5, 5}};
        c.b1 = QList<int>(16, 2);
        c.b1[2] = 4;
        c.b1[9] = 0;
        c.b1[15] = 0;
        QTest::newRow("A normal, B normal") << c << QList<int>{3, 35, 37, 38, 318, 50, 71, 87, 97, 106, 518};
    }
    // Three outstanding dimensions in each wheel, each with another
    // reaction; one B score low as well.
    QTest::newRow("A and B outstanding")
        << Child{{16, 8, 8, 8, 14, 8, 12, 8}, {2, 1, 1, 1, 0, 1, 1, 1}, {8, 16, 8, 14, 8, 12, 8, 4}, {5, 0, 5, 8, 5, 4, 5, 5}}
        << QList<int>{151, 234, 246, 421, 427, 515, 444, 250, 277, 452, 480, 495};
    // The first A description with a reaction of "nauwelijks of niet";
    // B holds only low scores.
    QTest::newRow("A outstanding, B only low scores")
        << Child{{8, 8, 12, 16, 8, 8, 8, 8}, {1, 1, 2, 0, 1, 1, 1, 1}, {4, 8, 8, 8, 2, 8, 8, 8}, five}
        << QList<int>{190, 191, 196, 435, 437, 441, 446, 448};
    QTest::newRow("A normal, one low B score")
        << Child{mid, one, {8, 4, 8, 8, 8, 8, 8, 8}, five} << QList<int>{1, 2, 515, 516, 438};
    QTest::newRow("both lists inconsistent")
        << Child{{16, 8, 8, 8, 8, 8, 8, 8}, one, {16, 8, 8, 8, 8, 8, 8, 8}, {0, 5, 5, 5, 5, 5, 5, 5}, 3}
        << QList<int>{530, 531, 532, 533, 534, 535};
    // Four tying dimensions in both wheels: three descriptions each, the
    // group's answer rows three times.
    QTest::newRow("ties, the same answer rows three times")
        << Child{{12, 12, 12, 12, 0, 0, 0, 0}, SlotValues(8, 0), {12, 12, 12, 12, 6, 6, 6, 6}, five}
        << QList<int>{288, 289, 300, 301, 247, 248, 373, 387, 427};
    // Every A score low; in B three dimensions that the group hardly meets
    // in the way they invite (withdrawing among them), and one low score.
    QTest::newRow("A all low, three B dimensions in the band of hardly")
        << Child{SlotValues(8, 2), one, {8, 8, 8, 8, 14, 14, 14, 4}, {5, 5, 5, 5, 9, 8, 9, 5}}
        << QList<int>{1, 2, 518, 361, 377, 399, 421, 425, 515, 444, 454, 460};
    // Two B dimensions the group takes within normal bounds.
    QTest::newRow("B answered within bounds twice")
        << Child{mid, one, {12, 8, 8, 8, 8, 8, 12, 8}, {6, 5, 5, 5, 5, 5, 7, 5}} << QList<int>{351, 381, 431, 433, 487};
}

void TestVerslag::reportReadsAsOne()
{
    QFETCH(Child, child);
    QFETCH(QList<int>, rows);
    setChild(child);
    const QList<int> body = report::maken_verslag(state().scores, state().answers).rows;
    for (int row : rows)
        QVERIFY2(body.contains(row), qPrintable(QString::number(row)));

    Verslag_handplan* screen = open();
    QVERIFY(screen);
    const QString text = screen->richTextBox()->text();
    const QHash<int, QString> plain = shippedRows();
    for (int row : rows)
        QVERIFY2(text.contains(plain.value(row)), qPrintable(QString::number(row)));

    const QStringList address = addressFaults(text);
    QVERIFY2(address.isEmpty(), qPrintable(address.join(QStringLiteral(", "))));
    for (const auto& step : generalSteps())
        QVERIFY2(occurrences(step.second, text) == 1, step.first);
    const QStringList doubled = doubledWords(text);
    QVERIFY2(doubled.isEmpty(), qPrintable(doubled.join(QStringLiteral(", "))));

    QSet<QString> byDesign;
    for (const QList<int>& block : kAnswerBlocks) {
        if (!body.contains(block.first()))
            continue;
        QString words;
        for (int row : block) {
            words += plain.value(row) + QLatin1Char(' ');
            byDesign.insert(plain.value(row).trimmed());
        }
        QVERIFY2(wordCount(words) < 50, qPrintable(QStringLiteral("rows %1: %2 words").arg(block.first()).arg(wordCount(words))));
    }
    const QStringList repeated = repeatedLines(text, byDesign);
    QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(QStringLiteral(" | "))));
}

void TestVerslag::everyRowSpeaksOfTheEducator()
{
    // Also the rows no case above shows.
    const QHash<int, QString> plain = shippedRows();
    QCOMPARE(plain.size(), report::readableRows().size());
    for (auto it = plain.cbegin(); it != plain.cend(); ++it) {
        const QStringList faults = addressFaults(it.value()) + doubledWords(it.value());
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("rij %1: %2").arg(it.key()).arg(faults.join(", "))));
    }
}

void TestVerslag::generalStepsAndLinesOncePerReport()
{
    // Every general step lives in rows that every report holds once,
    // whichever sections and rows the scores choose; and no other line is
    // said twice.
    const QHash<int, QString> plain = shippedRows();
    QSet<QString> byDesign;
    for (const QList<int>& block : kAnswerBlocks)
        for (int row : block)
            byDesign.insert(plain.value(row).trimmed());
    QRandomGenerator random(20);
    for (int run = 0; run < 3000; ++run) {
        ScoreSet scores;
        AnswerSet answers;
        for (int s = 1; s <= 8; ++s) {
            scores.scores_A[size_t(s)] = Integer(2 * random.bounded(9));
            scores.scores_B[size_t(s)] = Integer(2 * random.bounded(9));
            answers.antwoorden_A2[size_t(s)] = Integer(random.bounded(3));
            answers.antwoorden_B2[size_t(s)] = Integer(random.bounded(10));
        }
        for (int item = 1; item <= 16; ++item)
            answers.antwoorden_B1[size_t(item)] = float(random.bounded(5));
        scores.inconsistentie = Integer(random.bounded(4));
        QString text;
        for (int row : report::maken_verslag(scores, answers).rows)
            text += plain.value(row) + QLatin1Char('\n');
        for (const auto& step : generalSteps())
            QVERIFY2(occurrences(step.second, text) == 1, qPrintable(QStringLiteral("%1 in run %2").arg(step.first).arg(run)));
        const QStringList repeated = repeatedLines(text, byDesign);
        QVERIFY2(repeated.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(repeated.join(QStringLiteral(" | ")))));
    }
}

QTEST_MAIN(TestVerslag)
#include "tst_verslag.moc"
