/*
 * Checks how 33 questionnaire answers become eight segment scores, when two high scores count as
 * inconsistent, and what the A1 and B1 scoring procedures leave behind. Answers go into the global
 * state(), berekenen_scores_A1() or berekenen_scores_B1() works on them, and the results are read
 * back from state().scores, while a local ScriptedUi records the message boxes. The plain
 * calculation, with its rounding and overflow, is tested directly through computeScores().
 */
#include "platform/scriptedui.h"
#include "scores/current_scores.h"
#include "scores/scoring.h"

#include <QtTest>

using namespace rlv;
using namespace rlv::platform;

namespace {

// Answers that give the wanted score per segment (pairs share the value).
std::array<float, 33> answersFor(const Scores& wanted)
{
    // A score is twice the rounded sum of its pair, so a quarter of the wanted score in both
    // answers gives it back: 12 becomes 3 + 3 = 6, doubled 12. This holds for even scores only; 13
    // would give 6.5, round to 6 and come out as 12.
    std::array<float, 33> a{};
    for (int s = 1; s <= 8; ++s) {
        const float each = wanted[s] / 4.0f;
        a[questionPairs()[s].first] = each;
        a[questionPairs()[s].second] = each;
    }
    return a;
}

} // namespace

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each data row as well, so no scores, answers or flag pass from one
    // row to the next.
    void init() { state() = AppState{}; }

    void pairsOfHighSegments_data();
    void pairsOfHighSegments();
    void scores_data();
    void scores();
    void overflow_data();
    void overflow();
    void flagRule_data();
    void flagRule();
    void warningTexts();
    void failedScoringChangesNothing();
};

void TestScoring::pairsOfHighSegments_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("inconsistent");
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) {
            // Distance round a circle of eight segments, taking the shorter way: 1-8 gives min(7,
            // 1) = 1, consistent, and 1-6 gives min(5, 3) = 3, inconsistent.
            const int d = qMin(b - a, 8 - (b - a));
            QTest::addRow("%d-%d", a, b) << a << b << (d == 3 || d == 4);
        }
}

void TestScoring::pairsOfHighSegments()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, inconsistent);
    Scores s{};
    s[first] = 12;
    s[second] = 16;
    // The qualified name is needed because the fetched local variable hides the function of the
    // same name.
    QCOMPARE(rlv::inconsistent(s), inconsistent);
    // Through the answers and the procedure: the box and the flag.
    ScriptedUi seam;
    state().answers.antwoorden_A1 = answersFor(s);
    QVERIFY(!berekenen_scores_A1().isError());
    QCOMPARE(state().scores.scores_A[first], Integer(12));
    QCOMPARE(state().scores.scores_A[second], Integer(16));
    QCOMPARE(seam.messages.size(), inconsistent ? 1 : 0);
    QCOMPARE(state().scores.inconsistentie, Integer(inconsistent ? 1 : 0));
    // Ten is not high.
    s[first] = 10;
    // Together with the 12 above this puts the limit for a high score above 10 and at most 12.
    QVERIFY(!rlv::inconsistent(s));
}

void TestScoring::scores_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("score");
    QTest::newRow("both -2") << 0.0f << 0.0f << 0;
    QTest::newRow("both +2") << 4.0f << 4.0f << 16;
    QTest::newRow("sum 5") << 2.0f << 3.0f << 10;
    QTest::newRow("sum 6") << 3.0f << 3.0f << 12;
    // Halves go to the even neighbour and the doubling comes last: 2.5 becomes 2 and scores 4, 3.5
    // becomes 4 and scores 8.
    QTest::newRow("2.5 rounds down") << 2.5f << 0.0f << 4;
    QTest::newRow("3.5 rounds up") << 3.5f << 0.0f << 8;
    QTest::newRow("0.5 rounds to 0") << 0.5f << 0.0f << 0;
    // The pair is added before rounding. Rounded one by one, 1.0 and 0.5 would give 1 + 0 and
    // score 2 instead of 4.
    QTest::newRow("1.5 rounds to 2") << 1.0f << 0.5f << 4;
    QTest::newRow("negative -1.5") << -1.5f << 0.0f << -4;
    QTest::newRow("odd from a file") << 7.0f << 0.0f << 14;
}

void TestScoring::scores()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(int, score);
    // zorgen: statements 3 and 7; the other segments stay 0.
    std::array<float, 33> answers{};
    answers[3] = a;
    answers[7] = b;
    const auto s = computeScores(answers);
    QVERIFY(s);
    QCOMPARE(int((*s)[1]), score);
    for (int seg = 2; seg <= 8; ++seg)
        QCOMPARE(int((*s)[seg]), 0);
}

void TestScoring::overflow_data()
{
    QTest::addColumn<float>("sum");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("score");
    // A score must fit a signed 16-bit integer, -32768 to 32767. After doubling, a sum of -16384
    // still fits as -32768, while 16384 would give 32768 and overflows.
    QTest::newRow("16383") << 16383.0f << false << 32766;
    QTest::newRow("16384") << 16384.0f << true << 0;
    QTest::newRow("-16384") << -16384.0f << false << -32768;
    QTest::newRow("-16385") << -16385.0f << true << 0;
    QTest::newRow("16383.5 rounds to 16384") << 16383.5f << true << 0;
    QTest::newRow("32767.5 leaves the range when rounded") << 32767.5f << true << 0;
    QTest::newRow("huge") << 1.0e30f << true << 0;
}

void TestScoring::overflow()
{
    QFETCH(float, sum);
    QFETCH(bool, overflows);
    QFETCH(int, score);
    std::array<float, 33> answers{};
    answers[2] = sum; // volgen: 2 and 16
    const auto s = computeScores(answers);
    QCOMPARE(!s.has_value(), overflows);
    // Overflowing rows have no value to read; their score column is only a filler.
    if (s)
        QCOMPARE(int((*s)[8]), score);
}

void TestScoring::flagRule_data()
{
    QTest::addColumn<bool>("a1Inconsistent");
    QTest::addColumn<bool>("b1Inconsistent");
    QTest::addColumn<int>("flag");
    QTest::newRow("neither") << false << false << 0;
    QTest::newRow("A1 only") << true << false << 1;
    QTest::newRow("B1 only") << false << true << 2;
    QTest::newRow("both") << true << true << 3;
}

void TestScoring::flagRule()
{
    QFETCH(bool, a1Inconsistent);
    QFETCH(bool, b1Inconsistent);
    QFETCH(int, flag);
    ScriptedUi seam;
    std::array<float, 33> all4{};
    // With 4 everywhere each segment scores 16, so opposite segments are both high; with 0
    // everywhere none is.
    all4.fill(4.0f);
    std::array<float, 33> all0{};
    state().answers.antwoorden_A1 = a1Inconsistent ? all4 : all0;
    state().answers.antwoorden_B1 = b1Inconsistent ? all4 : all0;
    berekenen_scores_A1();
    berekenen_scores_B1();
    QCOMPARE(int(state().scores.inconsistentie), flag);
    QStringList titles;
    for (const MessageRequest& m : seam.messages)
        titles << m.title;
    QStringList expected;
    if (a1Inconsistent)
        expected << warningTitleA1();
    if (b1Inconsistent)
        expected << warningTitleB1();
    QCOMPARE(titles, expected); // the A1 box first
    // A consistent result leaves the flag as it was.
    state().answers.antwoorden_A1 = all0;
    berekenen_scores_A1();
    QCOMPARE(int(state().scores.inconsistentie), flag);
}

void TestScoring::warningTexts()
{
    ScriptedUi seam;
    state().answers.antwoorden_A1.fill(4.0f);
    state().answers.antwoorden_B1.fill(4.0f);
    berekenen_scores_A1();
    berekenen_scores_B1();
    QCOMPARE(seam.messages.size(), 2);
    const MessageRequest& a = seam.messages[0];
    QCOMPARE(a.title, QStringLiteral(" Onderdeel A-1: relatie kind - opvoeder"));
    QCOMPARE(a.style, int(vbOKOnly + vbExclamation));
    // The texts are compared to the character, with a bare \r as the line break, so a change of
    // wording has to be made here too.
    QCOMPARE(a.text, QStringLiteral("ATTENTIE !!!\r\rAnalyse van de gegevens van vragenlijst A1 levert een een inconsistent "
                                    "beeld op.\r\rDaarvoor bestaan twee mogelijkheden:\r\r- Dit kind reageert in "
                                    "verschillende situaties heel anders op jou.\rOF:\r- De problematiek is complexer of "
                                    "ernstiger van aard.\r\rNader overleg met een deskundige kan gewenst zijn voordat "
                                    "je\rhandelingsprincipes uit de Relavisor toepast.\r"));
    const MessageRequest& b = seam.messages[1];
    QCOMPARE(b.title, QStringLiteral(" Onderdeel B-1: relatie kind - andere kinderen"));
    QCOMPARE(b.text, QStringLiteral("ATTENTIE !!!\r\rAnalyse van de gegevens van vragenlijst B1 levert een inconsistent "
                                    "beeld op.\r\rDaarvoor bestaan twee mogelijkheden:\r\r- Dit kind reageert in "
                                    "verschillende situaties met andere kinderen heel anders.\rOF:\r- De problematiek is "
                                    "complexer of ernstiger van aard.\r\rNader overleg met een deskundige kan gewenst "
                                    "zijn voordat\rje handelingsprincipes uit de Relavisor toepast.\r"));
    for (int s = 1; s <= 8; ++s)
        QCOMPARE(state().scores.scores_B[s], Integer(16));
}

void TestScoring::failedScoringChangesNothing()
{
    ScriptedUi seam;
    // Known old scores, 2, 4 and so on up to 16, show whether a failed run has written anything.
    for (int s = 1; s <= 8; ++s)
        state().scores.scores_B[s] = Integer(2 * s);
    state().scores.inconsistentie = 1;
    state().answers.antwoorden_B1.fill(4.0f);   // inconsistent ...
    state().answers.antwoorden_B1[16] = 4.0e4f; // ... but volgen overflows
    // Only segment 8 overflows: 4 + 40000 doubles to 80008. The other seven would each score 16,
    // so finding the old values afterwards shows that a failure stores no part of the result.
    // Error 6 is Visual Basic's overflow.
    QCOMPARE(berekenen_scores_B1().number, 6);
    for (int s = 1; s <= 8; ++s)
        QCOMPARE(state().scores.scores_B[s], Integer(2 * s));
    QCOMPARE(state().scores.inconsistentie, Integer(1));
    QVERIFY(seam.messages.isEmpty());
}

QTEST_MAIN(TestScoring)
#include "tst_scoring.moc"
