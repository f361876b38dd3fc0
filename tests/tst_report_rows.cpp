// Which rows of the rules database the report reads, as pure functions of
// the scores: no database, no widgets.
#include "report/composition.h"

#include <QtTest>

#include <limits>

using namespace rlv;
using namespace rlv::report;

namespace {

using Slots = std::array<int, 8>;

// Scores and ring answers given per slot in table order (leiden, zorgen,
// volgen, afwachten, terugtrekken, protesteren, strijden, winnen).
struct Input {
    ScoreSet scores;
    AnswerSet answers;
};

// Callers write the four arrays in table order, while the report's tables use other indexes:
// scores sit at slotSegment(s), ring answers at slotQuestion(s). Slots counts from 0 and s from 1,
// hence the s - 1.
Input make(const Slots& scoresA, const Slots& ringA, const Slots& scoresB, const Slots& ringB, int inconsistentie = 0)
{
    Input in;
    for (int s = 1; s <= 8; ++s) {
        in.scores.scores_A[size_t(slotSegment(s))] = Integer(scoresA[size_t(s - 1)]);
        in.scores.scores_B[size_t(slotSegment(s))] = Integer(scoresB[size_t(s - 1)]);
        in.answers.antwoorden_A2[size_t(slotQuestion(s))] = Integer(ringA[size_t(s - 1)]);
        in.answers.antwoorden_B2[size_t(slotQuestion(s))] = Integer(ringB[size_t(s - 1)]);
    }
    // The neutral value for a statement: the cases below use 4 for the top and 0 for the bottom,
    // each adding rows to B normal, while 2 adds none.
    for (int item = 1; item <= 16; ++item)
        in.answers.antwoorden_B1[size_t(item)] = 2;
    // The cases expect 1 and 3 to replace the A description, and 3 the B description as well; 2
    // leaves A described.
    in.scores.inconsistentie = Integer(inconsistentie);
    return in;
}

Slots all(int v)
{
    Slots s;
    s.fill(v);
    return s;
}

// Both ends are included, so range(276, 282) holds seven rows; from greater than to gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

const QList<int> kClosingA = range(276, 282);
const QList<int> kClosingB = range(479, 486);
const QList<int> kHeadB = {420, 450, 451, 452, 453, 454};

enum Section { ANormal, AOutstanding, BNormal, BOutstanding };

SectionRows run(Section section, const Input& in)
{
    // No default, so a compiler can warn when a new enumerator has no case; the empty return is
    // reached only by a value outside the four.
    switch (section) {
    case ANormal: return maken_verslag_A_normaal(in.scores, in.answers);
    case AOutstanding: return maken_verslag_A_opvallend(in.scores, in.answers);
    case BNormal: return maken_verslag_B_normaal(in.scores, in.answers);
    case BOutstanding: return maken_verslag_B_opvallend(in.scores, in.answers);
    }
    return {};
}

// Every section, and the whole body, for some input: each finishes and
// reads only rows the database holds.
void checkReadable(const Input& in)
{
    // binary_search needs this list in ascending order; readableRowsAreTheShippedTable pins that
    // order by comparing it with an ascending table.
    const QList<int> readable = readableRows();
    // A failing QVERIFY2 returns from this helper only, not from the test that called it, so keep
    // the call last in a test or check for failure after it.
    const SectionRows body = maken_verslag(in.scores, in.answers);
    for (int row : body.rows)
        QVERIFY2(std::binary_search(readable.begin(), readable.end(), row), qPrintable(QString::number(row)));
}

} // namespace

// Lets QTest columns carry these types through addColumn and QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Section)

class TestReportRows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row added
    // there; a slot without such a partner runs once.
    void sections_data();
    void sections();
    void body();
    void weights_data();
    void weights();
    void choice_data();
    void choice();
    void zoekenWaarde();
    void outOfRangeValuesFinish_data();
    void outOfRangeValuesFinish();
    void readableRowsAreTheShippedTable();
};

void TestReportRows::sections_data()
{
    // Each newRow must stream its values in this column order and with exactly these types; a
    // mismatch is caught only when the test runs.
    QTest::addColumn<Section>("section");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QList<int>>("rows");
    // In the cases with a value, it is one more than the number of slots described: 2 for leiden
    // alone, 4 for three slots, 1 when only a low B score is reported.
    QTest::addColumn<int>("teller"); // -1: left alone

    const QList<int> openA = {23, 24, 39, 25};
    // Indexes 0 and 2 are slots 1 and 3. In the A normal rows a described slot s gives 3 + s,
    // later 26 + s and 14 + s: slot 1 gives 4, 27, 15 and slot 3 gives 6, 29, 17. Row 35 stands
    // between the two slots.
    Slots s13 = all(4);
    s13[0] = s13[2] = 8;
    Slots twos = all(0);
    twos[0] = twos[2] = 2;
    QTest::newRow("A normal: slots 1 and 3")
        << ANormal << make(s13, twos, all(8), all(5)) << (openA + QList<int>{1, 2, 3, 4, 6, 26, 27, 15, 35, 29, 17}) << -1;
    // Slots 4 to 8 also score 8 but have ring answer 0, so only the first three qualify; slot 3 is
    // then dropped because two is the limit.
    Slots three = all(8);
    QTest::newRow("A normal: three qualify, two described")
        << ANormal << make(three, {2, 2, 2, 0, 0, 0, 0, 0}, all(8), all(5))
        << (openA + QList<int>{1, 2, 3, 4, 5, 26, 27, 15, 35, 28, 16}) << -1;
    // Slot 1 has the score but the wrong answer, which leaves slot 3 alone and so no joining row
    // 35.
    Slots passed = all(4);
    passed[0] = passed[2] = 8;
    QTest::newRow("A normal: answer 1 passed over")
        << ANormal << make(passed, {1, 0, 2, 0, 0, 0, 0, 0}, all(8), all(5))
        << (openA + QList<int>{1, 2, 3, 6, 26, 29, 17}) << -1;
    Slots s45 = all(4);
    s45[3] = s45[4] = 8;
    QTest::newRow("A normal: afwachten and terugtrekken")
        << ANormal << make(s45, {0, 0, 0, 2, 2, 0, 0, 0}, all(8), all(5))
        << (openA + QList<int>{1, 2, 3, 7, 8, 26, 30, 18, 35, 31, 19, 37, 38}) << -1;
    // Index 1 is zorgen. Its low score adds 13, 518, 519, 520 here, and the same four rows come
    // after the closing rows in the outstanding section.
    Slots lowZorgen = all(4);
    lowZorgen[1] = 2;
    QTest::newRow("A normal: nothing found, zorgen 2")
        << ANormal << make(lowZorgen, all(0), all(8), all(5)) << (openA + QList<int>{1, 2, 13, 518, 519, 520}) << -1;
    // Score 10 with answer 2 weighs 2 * 10 + 3 = 23, the lowest weight that stands out, so the
    // description is left to the outstanding section.
    QTest::newRow("A normal: one slot at 23 writes the opening only")
        << ANormal << make({10, 4, 4, 4, 4, 4, 4, 4}, {2, 0, 0, 0, 0, 0, 0, 0}, all(8), all(5)) << openA << -1;

    // Leiden weighs 2 * 16 + 3 = 35; the other slots weigh 16 and stay below 23.
    Slots leiden = all(8);
    leiden[0] = 16;
    QTest::newRow("A outstanding: leiden only")
        << AOutstanding << make(leiden, {2, 0, 0, 0, 0, 0, 0, 0}, all(8), all(5))
        << (QList<int>{124, 125, 135, 136, 151, 152, 13, 249, 250, 251, 252} + kClosingA) << 2;
    // Four slots weigh 24. Slots 1 to 3 compete, and 2 and 3 come before 1 because their
    // neighbours are high on both sides. The first slot described gives row 124 plus its number,
    // here 126.
    QTest::newRow("A outstanding: four tie")
        << AOutstanding << make({12, 12, 12, 12, 0, 0, 0, 0}, all(0), all(8), all(5))
        << (QList<int>{124, 126, 175, 176, 190, 191, 288, 289, 226, 227, 228, 300, 301, 247, 248, 13, 249, 250, 251,
                       253, 262, 268}
            + kClosingA)
        << 4;
    // Strijden weighs 2 * 14 + 1 = 29 and is the only one at 23 or more; the rows for low zorgen
    // follow the closing rows.
    QTest::newRow("A outstanding: strijden, zorgen 2")
        << AOutstanding << make({8, 2, 8, 8, 8, 8, 14, 8}, all(1), all(8), all(5))
        << (QList<int>{124, 131, 167, 168, 13, 249, 250, 251, 258} + kClosingA + QList<int>{13, 518, 519, 520}) << 2;
    for (int inconsistentie : {1, 3})
        QTest::addRow("A outstanding: A1 inconsistent (%d)", inconsistentie)
            << AOutstanding << make(leiden, {2, 0, 0, 0, 0, 0, 0, 0}, all(8), all(5), inconsistentie)
            << QList<int>{12, 530, 531, 532} << -1;
    QTest::newRow("A outstanding: B1 inconsistent describes")
        << AOutstanding << make(leiden, {2, 0, 0, 0, 0, 0, 0, 0}, all(8), all(5), 2)
        << (QList<int>{124, 125, 135, 136, 151, 152, 13, 249, 250, 251, 252} + kClosingA) << 2;
    // Score 8 with answer 2 weighs 19, under 23, so not even the closing rows are written and
    // teller stays unset.
    QTest::newRow("A outstanding: nothing stands out")
        << AOutstanding << make(all(8), all(2), all(8), all(5)) << QList<int>{} << -1;

    const QList<int> openB = {12, 41, 42, 43};
    // The same scores make the outstanding section write, in "zorgen 4 only" below: a low B score
    // counts as standing out just as a high weight does.
    QTest::newRow("B normal: a B score of 4 writes nothing")
        << BNormal << make(all(8), all(0), {8, 4, 8, 8, 8, 8, 8, 8}, all(5)) << QList<int>{} << -1;
    // For B it is code 0 that adds 3, so 2 * 10 + 3 = 23 already belongs to the outstanding
    // section.
    QTest::newRow("B normal: 10 with code 0 writes nothing")
        << BNormal << make(all(8), all(0), {10, 8, 8, 8, 8, 8, 8, 8}, {0, 5, 5, 5, 5, 5, 5, 5}) << QList<int>{} << -1;
    Input top = make(all(8), all(0), all(6), all(5));
    top.answers.antwoorden_B1[3] = 4;
    top.answers.antwoorden_B1[20] = 4; // beyond the sixteen statements: never read
    QTest::newRow("B normal: statement 3 at the top") << BNormal << top << (openB + QList<int>{45, 46, 318}) << -1;
    Input bottom = make(all(8), all(0), all(6), all(5));
    bottom.answers.antwoorden_B1[3] = 0;
    bottom.answers.antwoorden_B1[1] = 0;
    QTest::newRow("B normal: statements 1 and 3 at the bottom, in table order")
        << BNormal << bottom << (openB + QList<int>{83, 84, 55, 79, 80, 85, 86}) << -1;
    // Slots 2 and 5 both score 10, but only slot 5 has code 1. It gives 87 + 5, 97 + 5 and 106 +
    // 5.
    QTest::newRow("B normal: code 2 passed over")
        << BNormal << make(all(8), all(0), {6, 10, 6, 6, 10, 6, 6, 6}, {5, 2, 5, 5, 1, 5, 5, 5})
        << (openB + QList<int>{87, 92, 97, 102, 106, 111}) << -1;
    // With two slots the last rows differ: the first gives 106 + 1 = 107, the second 114 + 8 =
    // 122.
    QTest::newRow("B normal: slots 1 and 8")
        << BNormal << make(all(8), all(0), {10, 6, 6, 6, 6, 6, 6, 8}, {1, 5, 5, 5, 5, 5, 5, 1})
        << (openB + QList<int>{87, 88, 95, 97, 98, 105, 106, 107, 122}) << -1;

    Slots leidenB = all(8);
    leidenB[0] = 16;
    Slots code0 = all(5);
    code0[0] = 0;
    // Mark 2 by itself writes nothing when no score stands out.
    QTest::newRow("B outstanding: every score 8, code 5")
        << BOutstanding << make(all(8), all(0), all(8), all(5), 2) << QList<int>{} << -1;
    QTest::newRow("B outstanding: leiden only")
        << BOutstanding << make(all(8), all(0), leidenB, code0)
        << (QList<int>{40, 41, 349, 350, 351, 352, 404, 405} + kHeadB + QList<int>{455} + kClosingB + QList<int>{487, 495})
        << 2;
    // No slot weighs 23, yet the low score alone brings the section out. A low slot s gives row
    // 436 + s, here 438.
    QTest::newRow("B outstanding: zorgen 4 only")
        << BOutstanding << make(all(8), all(0), {8, 4, 8, 8, 8, 8, 8, 8}, all(5))
        << QList<int>{40, 41, 40, 515, 516, 438, 446, 447, 448} << 1;
    // Unlike the A section, the two leading rows 40 and 41 are still written before the
    // inconsistency rows.
    QTest::newRow("B outstanding: B1 inconsistent")
        << BOutstanding << make(all(8), all(0), leidenB, code0, 3) << QList<int>{40, 41, 12, 533, 534, 535} << -1;
    // Weights 35, 32 and 28 put slots 1, 2 and 4 in that order. After the head rows the first
    // gives 454 + 1, the second 462 + 2, the third 470 + 4; the first returns after the closing
    // rows as 486 + 1. Slots 5 and 8, scoring 2 and 4, are the low ones.
    QTest::newRow("B outstanding: three described, two low")
        << BOutstanding << make(all(8), all(0), {16, 16, 8, 14, 2, 8, 8, 4}, code0)
        << (QList<int>{40, 41, 349, 350, 351, 352, 404, 405, 371, 372, 427, 428, 429, 393, 394, 427, 428, 429, 40, 435,
                       436, 441, 444, 446, 447, 448}
            + kHeadB + QList<int>{455, 464, 474} + kClosingB + QList<int>{487, 495})
        << 4;
    // Score 6 is not low, so no low rows appear; the order is slots 2, 3, 1, as for A.
    QTest::newRow("B outstanding: four tie")
        << BOutstanding << make(all(8), all(0), {12, 12, 12, 12, 6, 6, 6, 6}, all(5))
        << (QList<int>{40, 41, 349, 350, 353, 354, 427, 428, 429, 373, 374, 427, 428, 429, 387, 388, 427, 428, 429}
            + kHeadB + QList<int>{456, 465, 471} + kClosingB + QList<int>{488, 495})
        << 4;
}

void TestReportRows::sections()
{
    QFETCH(Section, section);
    QFETCH(Input, input);
    QFETCH(QList<int>, rows);
    QFETCH(int, teller);
    const SectionRows out = run(section, input);
    QCOMPARE(out.rows, rows);
    // An unset teller is mapped to -1, the value the table uses for it.
    QCOMPARE(out.teller.value_or(-1), teller);
}

void TestReportRows::body()
{
    // Exactly one A body and one B body, then the closing rows.
    const QList<int> closing = {521, 522, 523, 524, 13, 13, 13, 13, 526, 527, 13, 13, 13, 13, 529};
    // Nothing stands out on either side, so both bodies come from the normal sections.
    const Input normal = make(all(4), all(0), all(6), all(5));
    const QList<int> normalRows = QList<int>{23, 24, 39, 25, 1, 2, 12, 41, 42, 43} + closing;
    QCOMPARE(maken_verslag(normal.scores, normal.answers).rows, normalRows);

    Slots leiden = all(8);
    leiden[0] = 16;
    Slots code0 = all(5);
    code0[0] = 0;
    // A alone would leave teller at 2 and B leaves it at 1, so the final check can tell which one
    // wins. The A opening still precedes the outstanding A rows, while B normal writes nothing.
    const Input outstanding = make(leiden, {2, 0, 0, 0, 0, 0, 0, 0}, {8, 4, 8, 8, 8, 8, 8, 8}, all(5));
    const SectionRows both = maken_verslag(outstanding.scores, outstanding.answers);
    const QList<int> bothRows = QList<int>{23, 24, 39, 25, 124, 125, 135, 136, 151, 152, 13, 249, 250, 251, 252}
                                + kClosingA + QList<int>{40, 41, 40, 515, 516, 438, 446, 447, 448} + closing;
    QCOMPARE(both.rows, bothRows);
    QCOMPARE(both.teller.value_or(-1), 1); // B's value comes last
}

void TestReportRows::weights_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("weightedA");
    QTest::addColumn<int>("weightedB");
    // A weight is twice the score plus a bonus: answers 0, 1, 2 add 0, 1, 3 for A and 3, 1, 1 for
    // B. Any other answer tried here adds nothing.
    QTest::newRow("10, 0") << 10 << 0 << 20 << 23;
    QTest::newRow("10, 1") << 10 << 1 << 21 << 21;
    QTest::newRow("10, 2") << 10 << 2 << 23 << 21;
    QTest::newRow("10, 3") << 10 << 3 << 20 << 20;
    QTest::newRow("10, 9") << 10 << 9 << 20 << 20;
    QTest::newRow("16, -1") << 16 << -1 << 32 << 32;
}

void TestReportRows::weights()
{
    QFETCH(int, score);
    QFETCH(int, answer);
    QFETCH(int, weightedA);
    QFETCH(int, weightedB);
    // One slot at a time is filled, so a score paired with another slot's answer would show up as
    // a wrong weight.
    for (int slot = 1; slot <= 8; ++slot) {
        Slots scores = all(0);
        Slots answers = all(0);
        scores[size_t(slot - 1)] = score;
        answers[size_t(slot - 1)] = answer;
        const Input in = make(scores, answers, scores, answers);
        QCOMPARE(gewogenScoresA(in.scores, in.answers)[size_t(slot)], weightedA);
        QCOMPARE(gewogenScoresB(in.scores, in.answers)[size_t(slot)], weightedB);
    }
}

void TestReportRows::choice_data()
{
    // Slot tables have nine entries; index 0 is unused so that the index equals the slot number.
    QTest::addColumn<SlotTable>("weighted");
    QTest::addColumn<SlotTable>("sums");
    QTest::addColumn<int>("maxRanks");
    QTest::addColumn<QList<int>>("described");

    QTest::newRow("one rank") << SlotTable{0, 0, 0, 35, 0, 0, 0, 0, 0} << SlotTable{} << 5 << QList<int>{3};
    QTest::newRow("two tied, higher sum first")
        << SlotTable{0, 0, 0, 27, 0, 27, 0, 0, 0} << SlotTable{0, 0, 0, 40, 0, 50, 0, 0, 0} << 5 << QList<int>{5, 3};
    QTest::newRow("two tied, equal sums in rank order")
        << SlotTable{0, 0, 0, 27, 0, 27, 0, 0, 0} << SlotTable{0, 0, 0, 50, 0, 50, 0, 0, 0} << 5 << QList<int>{3, 5};
    QTest::newRow("two, higher score first")
        << SlotTable{0, 23, 0, 0, 0, 0, 0, 0, 31} << SlotTable{0, 99, 0, 0, 0, 0, 0, 0, 1} << 5 << QList<int>{8, 1};
    QTest::newRow("four-way tie: the fourth never competes")
        << SlotTable{0, 24, 24, 24, 24, 0, 0, 0, 0} << SlotTable{0, 48, 72, 72, 99, 0, 0, 0, 0} << 5
        << QList<int>{2, 3, 1};
    // The sums of 99 belong to slots 4 to 6, which are never compared; among slots 1 to 3 the sums
    // 30, 20, 10 give the order 3, 2, 1.
    QTest::newRow("six-way tie: the three lowest slots compete")
        << SlotTable{0, 24, 24, 24, 24, 24, 24, 0, 0} << SlotTable{0, 10, 20, 30, 99, 99, 99, 0, 0} << 5
        << QList<int>{3, 2, 1};
    // Sums only settle ties: slot 6 beats slot 2 by 20 to 10, but slot 4 stays last with weight 33
    // despite its sum of 99.
    QTest::newRow("35, 35, 33") << SlotTable{0, 0, 35, 0, 33, 0, 35, 0, 0} << SlotTable{0, 0, 10, 0, 99, 0, 20, 0, 0}
                                << 5 << QList<int>{6, 2, 4};
    QTest::newRow("one, then three tied for two places")
        << SlotTable{0, 35, 24, 24, 24, 0, 0, 0, 0} << SlotTable{0, 0, 10, 30, 20, 0, 0, 0, 0} << 5
        << QList<int>{1, 3, 4};
    // Slots 3, 4 and 5 tie for the last place. Five ranks let slot 5 in with sum 99; the next case
    // allows four, so slot 4 wins with 20.
    QTest::newRow("third place: a fifth rank counts with five ranks")
        << SlotTable{0, 35, 33, 24, 24, 24, 0, 0, 0} << SlotTable{0, 0, 0, 10, 20, 99, 0, 0, 0} << 5
        << QList<int>{1, 2, 5};
    QTest::newRow("third place: not with four ranks")
        << SlotTable{0, 35, 33, 24, 24, 24, 0, 0, 0} << SlotTable{0, 0, 0, 10, 20, 99, 0, 0, 0} << 4
        << QList<int>{1, 2, 4};
    QTest::newRow("a value above 35 is ranked, highest first")
        << SlotTable{0, 23, 0, 0, 0, 0, 0, 0, 40} << SlotTable{} << 5 << QList<int>{8, 1};
}

void TestReportRows::choice()
{
    QFETCH(SlotTable, weighted);
    QFETCH(SlotTable, sums);
    QFETCH(int, maxRanks);
    QFETCH(QList<int>, described);
    // kiezen_dimensies changes the table it is given, so it gets a copy and the original stays for
    // comparison. Slots of 23 or more that were not described are left unchecked.
    SlotTable w = weighted;
    QCOMPARE(kiezen_dimensies(w, sums, maxRanks), described);
    // Ranked slots are used up; the others keep their score.
    for (int s = 1; s <= 8; ++s)
        if (weighted[size_t(s)] >= 23 && described.contains(s))
            QCOMPARE(w[size_t(s)], 0);
        else if (weighted[size_t(s)] < 23)
            QCOMPARE(w[size_t(s)], weighted[size_t(s)]);
}

void TestReportRows::zoekenWaarde()
{
    const SlotTable values{0, 6, 8, 10, 8, 0, 0, 0, 10};
    // The arguments are the table, the last index to search and the value; the lowest matching
    // index wins, so 8 is found at 2 and not at 4. With limit 2 the 10 at index 3 is out of reach.
    QCOMPARE(zoeken_waarde(values, 8, 8), 2);
    QCOMPARE(zoeken_waarde(values, 8, 10), 3);
    QCOMPARE(zoeken_waarde(values, 8, 12), -1);
    QCOMPARE(zoeken_waarde(values, 2, 10), -1);
    QCOMPARE(zoeken_waarde(values, 0, 6), -1);
    QCOMPARE(zoeken_waarde(values, 8, 0), 5); // index 0 is never searched
    const SlotTable sums{0, 103, 6, 9, 12, 15, 18, 113, 108};
    // Each sum covers a slot and its two neighbours on a closed ring. The 100 in slot 8 shows the
    // wrap: slot 1 gives 100 + 1 + 2 = 103 and slot 8 gives 7 + 100 + 1 = 108.
    QCOMPARE(buursommen(SlotTable{0, 1, 2, 3, 4, 5, 6, 7, 100}), sums);
}

void TestReportRows::outOfRangeValuesFinish_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QList<int>>("aRows"); // A normal and A outstanding together
    QTest::addColumn<QList<int>>("bRows"); // B normal and B outstanding together

    const QList<int> openA = {23, 24, 39, 25};
    Slots s13 = all(4);
    s13[0] = s13[2] = 8;
    QTest::newRow("A2 answer 5 on a slot with A score 8 is passed over")
        << make(s13, {5, 0, 2, 0, 0, 0, 0, 0}, all(6), all(5)) << (openA + QList<int>{1, 2, 3, 6, 26, 29, 17})
        << QList<int>{12, 41, 42, 43};
    // Slot 1 has a fitting score but no valid code, so the search goes on to slot 8, which gives
    // 95, 105 and 114.
    QTest::newRow("a negative B2 code where B normal searches is passed over")
        << make(all(4), all(0), {10, 6, 6, 6, 6, 6, 6, 8}, {-3, 5, 5, 5, 5, 5, 5, 1})
        << (openA + QList<int>{1, 2}) << QList<int>{12, 41, 42, 43, 87, 95, 97, 105, 106, 114};
    Slots high = all(8);
    // 18 weighs 36, one above the 35 that a score of 16 can reach with the largest bonus.
    high[0] = 18;
    QTest::newRow("an A score above 16 is ranked and described")
        << make(high, all(0), all(8), all(5))
        << (openA + QList<int>{124, 125, 173, 174, 190, 191, 13, 249, 250, 251, 252} + kClosingA) << QList<int>{12, 41, 42, 43};
    Slots extreme = all(std::numeric_limits<Integer>::max());
    // Doubling either extreme leaves the 16-bit range, so weights need a wider type. Zorgen's
    // negative score also counts as low, which brings in 518 to 520 for A and 438 for B.
    extreme[1] = std::numeric_limits<Integer>::min();
    // Every weighted score 65534 but zorgen's: slots 1, 3, 4 compete, 4 has
    // the highest neighbour sum; no ring answer is valid.
    QTest::newRow("16-bit extremes")
        << make(extreme, all(std::numeric_limits<Integer>::min()), extreme, all(std::numeric_limits<Integer>::max()))
        << (openA + QList<int>{124, 128, 284, 285, 304, 305, 13, 249, 250, 251, 255, 260, 270} + kClosingA
            + QList<int>{13, 518, 519, 520})
        << (QList<int>{40, 41, 349, 350, 357, 358, 369, 370, 391, 392, 40, 515, 516, 438, 446, 447, 448} + kHeadB
            + QList<int>{458, 463, 473} + kClosingB + QList<int>{490, 495});
}

void TestReportRows::outOfRangeValuesFinish()
{
    QFETCH(Input, input);
    QFETCH(QList<int>, aRows);
    QFETCH(QList<int>, bRows);
    // Normal before outstanding is the order in which the whole body writes them.
    QCOMPARE(run(ANormal, input).rows + run(AOutstanding, input).rows, aRows);
    QCOMPARE(run(BNormal, input).rows + run(BOutstanding, input).rows, bRows);
    checkReadable(input);
}

void TestReportRows::readableRowsAreTheShippedTable()
{
    // The row table of the texts, range by range.
    const QList<QPair<int, int>> table = {
        {1, 13}, {15, 35}, {37, 43}, {45, 46}, {50, 50}, {52, 57}, {60, 60}, {62, 62}, {68, 68}, {70, 72}, {74, 74},
        {77, 77}, {79, 95}, {97, 122}, {124, 132}, {135, 152}, {155, 170}, {173, 188}, {190, 191}, {194, 243},
        {245, 282}, {284, 331}, {349, 366}, {369, 384}, {387, 402}, {404, 425}, {427, 429}, {431, 433}, {435, 444}, {446, 448},
        {450, 495}, {515, 516}, {518, 524}, {526, 527}, {529, 535}};
    QList<int> expected;
    // The pairs ascend without overlap, so the joined list is sorted and free of duplicates.
    for (const auto& r : table)
        expected += range(r.first, r.second);
    QCOMPARE(readableRows(), expected);
    // The total guards the table above against a slip in one of its ranges.
    QCOMPARE(expected.size(), 453);
}

// No application object is created; the tested functions are plain computations and need no event
// loop.
QTEST_APPLESS_MAIN(TestReportRows)
#include "tst_report_rows.moc"
