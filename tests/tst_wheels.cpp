/*
 * Tests the drawing of two kinds of wheel, A and B, and the model functions that turn answers and
 * scores into fills, angles and radii. Two routes are used: some tests draw on an ImageSurface and
 * judge the pixels with seen(), others draw on a RecordingSurface and compare the list of drawing
 * calls by index. The expected values come from literal tables or from model functions that other
 * tests pin down, such as subSegmentKinds() and segmentStart(). Segments, sub-segments and
 * questions count from 1, so index 0 of the ring and score arrays is a placeholder. Tests that go
 * through state() rely on init() having reset it.
 */
#include "platform/surface.h"
#include "scores/current_scores.h"
#include "wheels/wheel_model.h"

#include <QtTest>
#include <cmath>

using namespace rlv;
using namespace rlv::platform;
using namespace rlv::wheels;

namespace {

const QColor teal(0, 128, 128);
const QColor lightGrey(192, 192, 192);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// Centre (200, 200), outer radius 144, inner radius 123. The wheel spans 56 to 344 on both axes,
// so it fits the 400 × 400 images below with white around it.
const WheelPlace place{200, 200, 144, 123};

// Other is the result when neither colour asked for is in the window, so it never equals what
// seenAs() gives for a FillKind and such a check fails.
enum class Seen { Solid, Hatch, Empty, Other };

// What a 9 × 9 window shows around the point at an angle (degrees,
// counter-clockwise from 3 o'clock) and a radius: only the fill colour
// (solid), only the colour behind (empty), or both (hatch).
Seen seen(const QImage& image, const WheelPlace& w, double degrees, double radius, const QColor& fill,
          const QColor& behind)
{
    // Image rows grow downwards, so the sine is subtracted to make angles run counter-clockwise.
    // At 90 degrees and radius 133.5 the point is x = 200, y = 66.5, rounded to 67.
    const double a = degrees * M_PI / 180.0;
    const int x = int(std::lround(w.cx + radius * std::cos(a)));
    const int y = int(std::lround(w.cy - radius * std::sin(a)));
    int f = 0, b = 0;
    // The window reaches 4 pixels each way, less than 6 along a diagonal. Around radius 133.5 it
    // therefore stays between the circles at 123 and 144, and it is wide enough to meet both the
    // lines and the gaps of a hatch.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            // The comparison is exact, and a pixel of a third colour counts for neither side.
            // Black outlines and guide circles that cross the window thus do not change the
            // result, but a blended shade would not count as fill either.
            const QColor c = image.pixelColor(x + dx, y + dy);
            if (c == fill)
                ++f;
            else if (c == behind)
                ++b;
        }
    // One pixel of the colour behind is enough to turn Solid into Hatch, so Solid also proves that
    // the background is nowhere in the window.
    if (f && !b)
        return Seen::Solid;
    if (f && b)
        return Seen::Hatch;
    if (b)
        return Seen::Empty;
    return Seen::Other;
}

Seen seenAs(FillKind k)
{
    switch (k) {
    case FillKind::Solid: return Seen::Solid;
    case FillKind::Hatch: return Seen::Hatch;
    case FillKind::Empty: return Seen::Empty;
    }
    // Reached only for a value outside the three enumerators; it gives Other, which no correct
    // drawing should match.
    return Seen::Other;
}

const char* name(Seen s)
{
    switch (s) {
    case Seen::Solid: return "solid";
    case Seen::Hatch: return "hatch";
    case Seen::Empty: return "empty";
    case Seen::Other: break;
    }
    return "other";
}

// The middle of the ring, and the middle angle of sub-segment j of segment s.
constexpr double ringMiddle = (144 + 123) / 2.0;
// Both arguments count from 1: subMiddle(1, 1) is 7.5 degrees and subMiddle(8, 3) is 352.5. The
// half steps keep the window away from the radii, as 7.5 degrees at radius 133.5 is about 17
// pixels.
double subMiddle(int s, int j) { return (s - 1) * 45.0 + (j - 0.5) * 15.0; }
// This is the same angle as subMiddle(s, 2), so on a B ring a sample here sees only the middle
// sub-segment, not the whole segment.
double segmentMiddle(int s) { return (s - 1) * 45.0 + 22.5; }

WheelData allRings(int code)
{
    WheelData d;
    // Fills index 0 too, which does no harm because segments start at 1. The scores keep the
    // defaults of WheelData.
    d.ring.fill(code);
    return d;
}

QImage screenB(const WheelData& d)
{
    // A new surface for each call keeps drawing state such as the fill style from leaking from one
    // wheel into the next.
    ImageSurface s(400, 400, 96);
    drawScreenBWheel(s, place, d);
    return s.image();
}

QImage screenA(const WheelData& d)
{
    ImageSurface s(400, 400, 96);
    drawScreenAWheel(s, place, d);
    return s.image();
}

// Reads one sign per fill: S is solid, H is hatch and any other character counts as empty, so a
// typing error in a table shows up as an expected empty fill.
QList<FillKind> kinds(const QString& signs)
{
    QList<FillKind> out;
    for (const QChar c : signs)
        out << (c == QLatin1Char('S') ? FillKind::Solid : c == QLatin1Char('H') ? FillKind::Hatch : FillKind::Empty);
    return out;
}

// The start angles of the pies of a recording.
QList<double> pieStarts(const RecordingSurface& r, int from, int count)
{
    QList<double> out;
    // A pie records centre x, centre y, radius, start and end, which puts the start at index 3.
    // The range must cover pies only: a circle records just three arguments.
    for (int i = from; i < from + count; ++i)
        out << r.calls()[i].args[3];
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the slots ending in _data. A _data
// slot fills the table for the test of the same name, which then runs once per row, so the two
// names must stay in step.
class TestWheels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ringQuestions();
    void anglesAndOffsets();
    void subSegmentKindsTable_data();
    void subSegmentKindsTable();
    void symbols();
    void wheelData();
    void wedgeRadiusStaysInside_data();
    void wedgeRadiusStaysInside();

    void groupCodePerSubSegment_data();
    void groupCodePerSubSegment();
    void groupCodeOfOneQuestion();
    void a2FillPerRingSegment_data();
    void a2FillPerRingSegment();
    void wedgesReachTheirRadius();
    void outOfRangeScoresStayInside();
    void emptyNameEmptiesTheBRing();
    void pagesLetTheBackgroundShowThrough();

    void screenWheelOrder();
    void pageWheelOrders();
};

// Qt Test calls this before every test function and every data row. The application state is
// global, so without the reset a name or answers set by one test would still be there in the next.
void TestWheels::init()
{
    state() = AppState{};
}

void TestWheels::ringQuestions()
{
    // Indexed by segment, with a placeholder at 0. Checking both directions in one loop proves the
    // two functions are inverses: segment 1 holds question 4, and question 4 leads back to segment
    // 1.
    const int questions[] = {0, 4, 7, 2, 8, 5, 6, 3, 1};
    for (int s = 1; s <= 8; ++s) {
        QCOMPARE(ringQuestion(s), questions[s]);
        QCOMPARE(segmentOfQuestion(questions[s]), s);
    }
    // Question q = 1..8 lies on segment 8, 3, 7, 1, 5, 6, 2, 4.
    const int segments[] = {0, 8, 3, 7, 1, 5, 6, 2, 4};
    for (int q = 1; q <= 8; ++q)
        QCOMPARE(segmentOfQuestion(q), segments[q]);
    // A question outside 1..8 gives 0, which is not a valid segment, so callers can use it as "not
    // found".
    QCOMPARE(segmentOfQuestion(9), 0);
    QCOMPARE(dimensionName(1), QStringLiteral("zorgen"));
    QCOMPARE(dimensionName(8), QStringLiteral("volgen"));
    QCOMPARE(wedgeColor(1), red);
    QCOMPARE(wedgeColor(3), blue);
    QCOMPARE(wedgeColor(5), QColor(0, 255, 0));
    QCOMPARE(wedgeColor(6), QColor(255, 255, 0));
    QCOMPARE(wedgeColor(8), red);
}

void TestWheels::anglesAndOffsets()
{
    // Segment 1 starts just above 0, so that its radius at 3 o'clock shows.
    QVERIFY(segmentStart(1) > 0);
    // The offset is a quarter of pi times 1e-10, far below a pixel. The tolerance can be 1e-16
    // here because the value itself is tiny; near pi neighbouring doubles lie about 4e-16 apart,
    // so the next check allows 1e-12.
    QVERIFY(std::abs(segmentStart(1) - 7.853981633974483e-11) < 1e-16);
    QVERIFY(std::abs(segmentStart(5) - (M_PI + 7.853981633974483e-11)) < 1e-12);
    // The offset carries through to the last segment, which therefore ends just past a full turn
    // instead of wrapping round to 0.
    QVERIFY(segmentEnd(8) > 2 * M_PI);
    // Sub-segment 2 runs from 15 to 30 degrees into its segment, hence pi / 12 and pi / 6 after
    // the start of segment 3.
    const auto [from, to] = subSegmentAngles(3, 2);
    QVERIFY(std::abs(from - (segmentStart(3) + M_PI / 12)) < 1e-15);
    QVERIFY(std::abs(to - (segmentStart(3) + M_PI / 6)) < 1e-15);
    // The page with both wheels widens three sub-segments by 0.375 degrees.
    const auto widened = [](int s, int j) {
        const auto [a, b] = twoWheelPageSubSegmentAngles(s, j);
        return (b - a) * 180 / M_PI;
    };
    QVERIFY(std::abs(widened(5, 1) - 15.375) < 1e-9);
    QVERIFY(std::abs(widened(6, 2) - 15.375) < 1e-9);
    QVERIFY(std::abs(widened(7, 2) - 15.375) < 1e-9);
    // Neighbours of the widened sub-segments keep their 15 degrees, so widening one does not shift
    // the width of another in the same segment.
    QVERIFY(std::abs(widened(5, 2) - 15) < 1e-9);
    QVERIFY(std::abs(widened(1, 1) - 15) < 1e-9);
    QVERIFY(std::abs(widened(7, 3) - 15) < 1e-9);
}

void TestWheels::subSegmentKindsTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kinds"); // sub-segments 1, 2, 3: S solid, H hatch, E empty

    // The position in the table is the code. Read across, code 4 is "EHS": sub-segment 1 empty, 2
    // hatched, 3 solid.
    const char* table[] = {"SSS", "HSS", "ESS", "HHS", "EHS", "EES", "HHH", "EHH", "EEH", "EEE"};
    for (int code = 0; code <= 9; ++code)
        QTest::addRow("code %d", code) << code << QString::fromLatin1(table[code]);
    // Codes outside 0..9 fall back to solid. The ends of the 16-bit range are included next to the
    // nearest misses, -1 and 10.
    for (int code : {-1, 10, 12, 255, -32768, 32767})
        QTest::addRow("out of range %d", code) << code << QStringLiteral("SSS");
}

void TestWheels::subSegmentKindsTable()
{
    QFETCH(int, code);
    QFETCH(QString, kinds);
    const auto got = subSegmentKinds(code);
    // The fetched string kinds hides the helper of the same name, so the leading :: is needed to
    // reach the function. Copying the result into a QList gives both sides one type for QCOMPARE.
    QCOMPARE(QList<FillKind>(got.begin(), got.end()), ::kinds(kinds));
}

void TestWheels::symbols()
{
    QCOMPARE(a2Symbol(0), QStringLiteral("-"));
    QCOMPARE(a2Symbol(1), QStringLiteral("o"));
    QCOMPARE(a2Symbol(2), QStringLiteral("+"));
    QCOMPARE(a2Symbol(3), QString());
    QCOMPARE(a2Symbol(-1), QString());
    QCOMPARE(groupTriple(0), QStringLiteral("+ + +"));
    // The signs run opposite to the sub-segments: code 4 is "+ o -" here but "EHS" in the fill
    // table, so the first sign belongs to sub-segment 3 and the last to sub-segment 1.
    QCOMPARE(groupTriple(4), QStringLiteral("+ o -"));
    QCOMPARE(groupTriple(9), QStringLiteral("- - -"));
    QCOMPARE(groupTriple(10), QString());
    QCOMPARE(aRingKind(0), std::optional<FillKind>(FillKind::Empty));
    QCOMPARE(aRingKind(1), std::optional<FillKind>(FillKind::Hatch));
    QCOMPARE(aRingKind(2), std::optional<FillKind>(FillKind::Solid));
    // No value means "leave the fill as it is", which differs from Empty; a2FillPerRingSegment()
    // shows the effect on screen.
    QVERIFY(!aRingKind(5));
}

void TestWheels::wheelData()
{
    AppState& st = state();
    for (int q = 1; q <= 8; ++q) {
        // Answers are stored by question and scores by segment. Each question gets its own B2
        // value, so a ring filled without the step through ringQuestion() would not match: segment
        // 1 must show 4, the answer to question 4, and not 1.
        st.answers.antwoorden_A2[size_t(q)] = Integer(q % 3);
        st.answers.antwoorden_B2[size_t(q)] = Integer(q);
    }
    for (int s = 1; s <= 8; ++s) {
        st.scores.scores_A[size_t(s)] = Integer(2 * s);
        st.scores.scores_B[size_t(s)] = Integer(16 - 2 * s);
    }
    st.client.naam = QStringLiteral("Anna Jansen");
    WheelData a = aWheelData(st);
    WheelData b = bWheelData(st);
    for (int s = 1; s <= 8; ++s) {
        QCOMPARE(a.score[size_t(s)], 2 * s);
        QCOMPARE(b.score[size_t(s)], 16 - 2 * s);
        QCOMPARE(a.ring[size_t(s)], ringQuestion(s) % 3);
        QCOMPARE(b.ring[size_t(s)], ringQuestion(s));
    }
    // No child: the B ring is 9 all around, the A ring keeps its answers.
    st.client.naam.clear();
    // The data must be built again, because the emptied name is taken into account when
    // bWheelData() runs. Only the ring is tied to the name here, and only for B.
    a = aWheelData(st);
    b = bWheelData(st);
    for (int s = 1; s <= 8; ++s) {
        QCOMPARE(b.ring[size_t(s)], 9);
        QCOMPARE(a.ring[size_t(s)], ringQuestion(s) % 3);
    }
}

void TestWheels::wedgeRadiusStaysInside_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<double>("radius");
    // The radius is score / 16 × inner radius, held between 0 and the inner radius. Score 4 gives
    // 4 / 16 × 123 = 30.75, while 18 would give 138.375 and is cut to 123.
    QTest::newRow("0") << 0 << 0.0;
    QTest::newRow("4") << 4 << 30.75;
    QTest::newRow("8 half way") << 8 << 61.5;
    QTest::newRow("12 on the guide circle") << 12 << 92.25;
    QTest::newRow("16 to the inner circle") << 16 << 123.0;
    QTest::newRow("18 from a damaged file") << 18 << 123.0;
    QTest::newRow("32767") << 32767 << 123.0;
    QTest::newRow("-2") << -2 << 0.0;
    QTest::newRow("-32768") << -32768 << 0.0;
}

void TestWheels::wedgeRadiusStaysInside()
{
    QFETCH(int, score);
    QFETCH(double, radius);
    QCOMPARE(wedgeRadius(score, 123), radius);
}

void TestWheels::groupCodePerSubSegment_data()
{
    QTest::addColumn<int>("code");
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 10, 99};
    for (int code : codes)
        QTest::addRow("%d", code) << code;
}

void TestWheels::groupCodePerSubSegment()
{
    QFETCH(int, code);
    const QImage image = screenB(allRings(code));
    // The expectation comes from the model itself, so this test checks only that the drawing
    // follows it; whether the model's table is right is settled in subSegmentKindsTable().
    const auto expected = subSegmentKinds(code);
    for (int s = 1; s <= 8; ++s)
        for (int j = 1; j <= 3; ++j) {
            const Seen got = seen(image, place, subMiddle(s, j), ringMiddle, teal, lightGrey);
            QVERIFY2(got == seenAs(expected[size_t(j - 1)]),
                     qPrintable(QStringLiteral("segment %1 sub-segment %2: %3").arg(s).arg(j).arg(name(got))));
        }
}

void TestWheels::groupCodeOfOneQuestion()
{
    // "+ o -" answered to B2 question 4 shows in segment 1: from 3 o'clock
    // up, empty, hatch, solid.
    AppState& st = state();
    st.client.naam = QStringLiteral("Anna Jansen");
    // Code 9 empties the other segments, so a fill drawn on the wrong segment shows up in the loop
    // at the end.
    st.answers.antwoorden_B2.fill(9);
    st.answers.antwoorden_B2[4] = 4;
    const QImage image = screenB(bWheelData(st));
    QCOMPARE(seen(image, place, subMiddle(1, 1), ringMiddle, teal, lightGrey), Seen::Empty);
    QCOMPARE(seen(image, place, subMiddle(1, 2), ringMiddle, teal, lightGrey), Seen::Hatch);
    QCOMPARE(seen(image, place, subMiddle(1, 3), ringMiddle, teal, lightGrey), Seen::Solid);
    for (int s = 2; s <= 8; ++s)
        QCOMPARE(seen(image, place, segmentMiddle(s), ringMiddle, teal, lightGrey), Seen::Empty);
}

void TestWheels::a2FillPerRingSegment_data()
{
    QTest::addColumn<QList<int>>("codes"); // ring code of segments 1..8
    QTest::addColumn<QString>("kinds");
    QTest::newRow("all empty") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << "EEEEEEEE";
    QTest::newRow("all hatch") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1} << "HHHHHHHH";
    QTest::newRow("all solid") << QList<int>{2, 2, 2, 2, 2, 2, 2, 2} << "SSSSSSSS";
    QTest::newRow("mixed") << QList<int>{0, 1, 2, 2, 1, 0, 0, 1} << "EHSSHEEH";
    // Outside 0..2 the fill in force stays: solid teal on screen, also
    // after an empty or hatched neighbour.
    QTest::newRow("out of range") << QList<int>{5, 0, 7, 1, -1, 2, 3, 0} << "SESHSSSE";
}

void TestWheels::a2FillPerRingSegment()
{
    QFETCH(QList<int>, codes);
    QFETCH(QString, kinds);
    WheelData d;
    // The list counts from 0 and the ring from 1, so segment 1 takes codes[0].
    for (int s = 1; s <= 8; ++s)
        d.ring[size_t(s)] = codes[s - 1];
    const QImage image = screenA(d);
    const QList<FillKind> expected = ::kinds(kinds);
    for (int s = 1; s <= 8; ++s) {
        const Seen got = seen(image, place, segmentMiddle(s), ringMiddle, teal, lightGrey);
        QVERIFY2(got == seenAs(expected[s - 1]), qPrintable(QStringLiteral("segment %1: %2").arg(s).arg(name(got))));
    }
}

void TestWheels::wedgesReachTheirRadius()
{
    // Code 2 serves both wheels: on the A ring it is solid, and on the B ring it is "ESS", whose
    // middle sub-segment is solid. The teal sample at the segment middle therefore holds for both.
    WheelData d = allRings(2);
    d.score[2] = 16; // blue, up to the inner circle
    d.score[1] = 8;  // red, half way
    d.score[4] = 12; // green, to the guide circle
    d.score[6] = 0;
    for (const QImage& image : {screenA(d), screenB(d)}) {
        QCOMPARE(seen(image, place, segmentMiddle(2), 0.96 * 123, blue, lightGrey), Seen::Solid);
        QCOMPARE(seen(image, place, segmentMiddle(2), ringMiddle, teal, lightGrey), Seen::Solid);
        // Score 8 ends at 61.5. The two samples lie at 54.1 and 68.9, just inside and just
        // outside, so the check fails if the radius is off by more than a few pixels. Score 12
        // ends at 92.25 and is bracketed the same way by 86.1 and 98.4.
        QCOMPARE(seen(image, place, segmentMiddle(1), 0.44 * 123, red, lightGrey), Seen::Solid);
        QCOMPARE(seen(image, place, segmentMiddle(1), 0.56 * 123, red, lightGrey), Seen::Empty);
        QCOMPARE(seen(image, place, segmentMiddle(4), 0.70 * 123, QColor(0, 255, 0), lightGrey), Seen::Solid);
        QCOMPARE(seen(image, place, segmentMiddle(4), 0.80 * 123, QColor(0, 255, 0), lightGrey), Seen::Empty);
        QCOMPARE(seen(image, place, segmentMiddle(6), 0.2 * 123, QColor(255, 255, 0), lightGrey), Seen::Empty);
    }
}

void TestWheels::outOfRangeScoresStayInside()
{
    // An empty ring leaves light grey between the circles, so a wedge that runs past the inner
    // circle would be visible there. Score 40 without a limit would reach 307.5.
    WheelData d = allRings(9);
    d.score[3] = 40;     // blue would reach far past the ring
    d.score[5] = -20;    // a negative radius
    d.score[7] = 32767;
    const QImage image = screenB(d);
    QCOMPARE(seen(image, place, segmentMiddle(3), 0.9 * 123, blue, lightGrey), Seen::Solid);
    QCOMPARE(seen(image, place, segmentMiddle(3), ringMiddle, blue, lightGrey), Seen::Empty);
    // Radius 160 lies outside the wheel but inside the image, so the colour behind is the white of
    // the surface and not the grey disc.
    QCOMPARE(seen(image, place, segmentMiddle(3), 160, blue, Qt::white), Seen::Empty);
    QCOMPARE(seen(image, place, segmentMiddle(5), 0.3 * 123, QColor(0, 255, 0), lightGrey), Seen::Empty);
    QCOMPARE(seen(image, place, segmentMiddle(7), ringMiddle, QColor(255, 255, 0), lightGrey), Seen::Empty);
}

void TestWheels::emptyNameEmptiesTheBRing()
{
    // No child, B2 answers stored: all 24 sub-segments empty.
    AppState& st = state();
    // Code 0 means solid in all three sub-segments. If the missing name were ignored, the ring
    // would be full teal, the opposite of what is expected.
    st.answers.antwoorden_B2.fill(0);
    const QImage image = screenB(bWheelData(st));
    for (int s = 1; s <= 8; ++s)
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(seen(image, place, subMiddle(s, j), ringMiddle, teal, lightGrey), Seen::Empty);
    // With a child the same answers fill the ring solid.
    st.client.naam = QStringLiteral("Anna Jansen");
    const QImage filled = screenB(bWheelData(st));
    for (int s = 1; s <= 8; ++s)
        QCOMPARE(seen(filled, place, segmentMiddle(s), ringMiddle, teal, lightGrey), Seen::Solid);
}

void TestWheels::pagesLetTheBackgroundShowThrough()
{
    // The B pages draw no disc: what lies behind an empty sub-segment shows,
    // and between hatch lines too. The inner part is white.
    for (auto draw : {drawBPageWheel, drawTwoWheelPageBWheel}) {
        ImageSurface s(400, 400, 96);
        s.setFillStyle(FillStyle::Solid);
        s.setFillColor(red);
        s.setForeColor(red);
        s.box(0, 0, 399, 399);
        // Back to black before drawing, since seen() counts black as neither colour, while a line
        // in red would pass for background.
        s.setForeColor(Qt::black);
        WheelData d;
        // After the placeholder, segment 1 has code 0 (solid), segment 2 code 9 (empty) and
        // segment 3 code 6 (hatched in all three parts), so one drawing covers the three fills.
        d.ring = {0, 0, 9, 6, 0, 0, 0, 0, 0};
        draw(s, place, d);
        const QImage& image = s.image();
        const QColor grey(128, 128, 128);
        QCOMPARE(seen(image, place, segmentMiddle(1), ringMiddle, grey, red), Seen::Solid);
        QCOMPARE(seen(image, place, segmentMiddle(2), ringMiddle, grey, red), Seen::Empty);
        QCOMPARE(seen(image, place, subMiddle(3, 2), ringMiddle, grey, red), Seen::Hatch);
        // Here red is the fill asked for and white the colour behind: Empty means white was found
        // and no red shines through the inner part.
        QCOMPARE(seen(image, place, segmentMiddle(2), 0.5 * 123, red, Qt::white), Seen::Empty);
    }
}

void TestWheels::screenWheelOrder()
{
    WheelData d;
    for (int s = 1; s <= 8; ++s) {
        // Scores 2 to 16 give each wedge its own radius, so a wedge drawn for the wrong segment
        // cannot match. The ring codes cycle through 1, 2, 0.
        d.score[size_t(s)] = 2 * s;
        d.ring[size_t(s)] = s % 3;
    }
    // The A-wiel: disc, ring and inner pie per segment, wedges, circles, one
    // guide circle, spokes.
    RecordingSurface a(96, 1028, 602);
    drawScreenAWheel(a, place, d);
    QStringList expected{"circle"};
    for (int s = 1; s <= 8; ++s)
        expected << "pie" << "pie";
    for (int i = 0; i < 8; ++i)
        expected << "pie";
    expected << "circle" << "circle" << "circle" << "line" << "line" << "line" << "line";
    QCOMPARE(a.ops(), expected);

    // Layout of the recording: 0 is the disc, 1 to 16 the ring and inner pies in turn, 17 to 24
    // the wedges, 25 and 26 the two circles, 27 the guide circle, 28 to 31 the spokes. Segment s
    // has its ring pie at 2s - 1 and its inner pie at 2s.
    const auto& calls = a.calls();
    QCOMPARE(calls[0].args, (QList<double>{200, 200, 144}));
    QCOMPARE(calls[0].state.fillStyle, FillStyle::Solid);
    QCOMPARE(calls[0].state.fillColor, lightGrey);
    QCOMPARE(calls[0].state.drawWidth, 1);
    QCOMPARE(calls[0].state.drawStyle, DrawStyle::Solid);
    for (int s = 1; s <= 8; ++s) {
        const auto& ring = calls[2 * s - 1];
        const auto& inner = calls[2 * s];
        QCOMPARE(ring.args, (QList<double>{200, 200, 144, segmentStart(s), segmentEnd(s)}));
        QCOMPARE(ring.color, QColor(Qt::black));
        const FillStyle ringStyle = s % 3 == 0 ? FillStyle::Transparent
                                  : s % 3 == 1 ? FillStyle::DiagonalCross
                                               : FillStyle::Solid;
        QCOMPARE(ring.state.fillStyle, ringStyle);
        QCOMPARE(ring.state.fillColor, teal);
        // The inner pie comes after the ring pie and covers its middle with solid grey, which is
        // what leaves only the band between 123 and 144 showing the fill.
        QCOMPARE(inner.args, (QList<double>{200, 200, 123, segmentStart(s), segmentEnd(s)}));
        QCOMPARE(inner.state.fillStyle, FillStyle::Solid);
        QCOMPARE(inner.state.fillColor, lightGrey);
    }
    // The wedge of segment 8 is drawn second, before 2 to 7. The order matters because a later
    // wedge paints over the edge it shares with an earlier one.
    const int order[] = {1, 8, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        const auto& wedge = calls[17 + i];
        const int s = order[i];
        QCOMPARE(wedge.args, (QList<double>{200, 200, 2 * s / 16.0 * 123, segmentStart(s), segmentEnd(s)}));
        QCOMPARE(wedge.state.fillColor, wedgeColor(s));
        QCOMPARE(wedge.state.fillStyle, FillStyle::Solid);
        QCOMPARE(wedge.state.drawWidth, 1);
    }
    QCOMPARE(calls[25].args.last(), 144.0);
    QCOMPARE(calls[26].args.last(), 123.0);
    for (int i : {25, 26}) {
        QCOMPARE(calls[i].state.drawWidth, 2);
        QCOMPARE(calls[i].state.fillStyle, FillStyle::Transparent);
    }
    QCOMPARE(calls[27].args.last(), 92.25);
    QCOMPARE(calls[27].state.drawStyle, DrawStyle::Dot);
    QCOMPARE(calls[27].state.drawWidth, 1);
    // Half the diagonal of the square on the radius, about 101.8: the slanted spokes end on the
    // outer circle just as the upright and level ones do at 56 and 344.
    const double dd = 144 * std::sqrt(2.0) / 2;
    QCOMPARE(calls[28].args, (QList<double>{200, 56, 200, 344}));
    QCOMPARE(calls[29].args, (QList<double>{56, 200, 344, 200}));
    QCOMPARE(calls[30].args, (QList<double>{200 - dd, 200 - dd, 200 + dd, 200 + dd}));
    QCOMPARE(calls[31].args, (QList<double>{200 + dd, 200 - dd, 200 - dd, 200 + dd}));
    for (int i = 28; i < 32; ++i) {
        QCOMPARE(calls[i].state.drawWidth, 2);
        QCOMPARE(calls[i].state.drawStyle, DrawStyle::Solid);
    }

    // The B-wiel: three sub-segments before each inner pie, two guide circles.
    RecordingSurface b(96, 1028, 602);
    drawScreenBWheel(b, place, d);
    expected = QStringList{"circle"};
    for (int s = 1; s <= 8; ++s)
        expected << "pie" << "pie" << "pie" << "pie";
    for (int i = 0; i < 8; ++i)
        expected << "pie";
    expected << "circle" << "circle" << "circle" << "circle" << "line" << "line" << "line" << "line";
    QCOMPARE(b.ops(), expected);
    for (int s = 1; s <= 8; ++s) {
        for (int j = 1; j <= 3; ++j) {
            // Each segment takes four calls after the disc: sub-segments at 4(s - 1) + 1 to + 3
            // and the inner pie at 4s. For segment 2 that is 5, 6, 7 and 8.
            const auto& sub = b.calls()[4 * (s - 1) + j];
            const auto [from, to] = subSegmentAngles(s, j);
            QCOMPARE(sub.args, (QList<double>{200, 200, 144, from, to}));
            QCOMPARE(sub.state.fillColor, teal);
        }
        QCOMPARE(b.calls()[4 * s].args[2], 123.0);
    }
    // After 32 ring calls come the wedges at 33 to 40 and the circles at 41 and 42, so the guide
    // circles are 43 and 44, at three quarters and one quarter of 123.
    QCOMPARE(b.calls()[43].args.last(), 92.25);
    QCOMPARE(b.calls()[44].args.last(), 30.75);
    QCOMPARE(b.calls()[44].state.drawStyle, DrawStyle::Dot);
}

void TestWheels::pageWheelOrders()
{
    WheelData d;
    // Full scores everywhere make each wedge reach the inner circle, so the wedges are told apart
    // by start angle and not by radius.
    for (int s = 1; s <= 8; ++s)
        d.score[size_t(s)] = 16;
    const WheelPlace page{5950, 8000, 2400, 2100};

    // The B-wiel page: no disc; the ring; one white inner disc; the wedges
    // in the model's order; dashed guide circles; spokes of width 3.
    RecordingSurface b(1440, 11900, 16000);
    drawBPageWheel(b, page, d);
    QCOMPARE(b.calls()[0].op, QStringLiteral("pie"));
    QCOMPARE(b.calls()[0].state.drawWidth, 2);
    QCOMPARE(b.calls()[32].op, QStringLiteral("circle"));
    QCOMPARE(b.calls()[32].args.last(), 2100.0);
    QCOMPARE(b.calls()[32].state.fillColor, QColor(Qt::white));
    // The first two starts are enough to tell the order 1, 8, 2 ... from the plain order 1 to 8
    // that the other page uses.
    QCOMPARE(pieStarts(b, 33, 2), (QList<double>{segmentStart(1), segmentStart(8)}));
    QCOMPARE(b.calls()[41].args.last(), 1575.0);
    QCOMPARE(b.calls()[42].args.last(), 525.0);
    QCOMPARE(b.calls()[42].state.drawStyle, DrawStyle::Dash);
    QCOMPARE(b.calls()[43].state.drawWidth, 3);
    QCOMPARE(b.calls().size(), 47);

    // The page with both wheels, A-wiel: disc, eight ring pies, one inner
    // circle, wedges 1 to 8 of width 2, one dashed guide circle, spokes of 3.
    const WheelPlace a{3050, 5250, 2000, 1700};
    RecordingSurface ab(1440, 16000, 11000);
    // Segments 1 to 4 get codes 0, 1, 2 and 7, one for each case checked below: transparent,
    // vertical lines, grey and the out-of-range code.
    d.ring = {0, 0, 1, 2, 7, 0, 1, 2, 0};
    drawTwoWheelPageAWheel(ab, a, d);
    QCOMPARE(ab.ops().mid(0, 10), (QStringList{"circle", "pie", "pie", "pie", "pie", "pie", "pie", "pie", "pie", "circle"}));
    QCOMPARE(ab.calls()[1].state.fillStyle, FillStyle::Transparent);
    QCOMPARE(ab.calls()[2].state.fillStyle, FillStyle::VerticalLine);
    QCOMPARE(ab.calls()[2].state.fillColor, QColor(Qt::black));
    QCOMPARE(ab.calls()[3].state.fillColor, QColor(128, 128, 128));
    QCOMPARE(ab.calls()[4].state.fillStyle, FillStyle::Solid); // code 7: solid white
    QCOMPARE(ab.calls()[4].state.fillColor, QColor(Qt::white));
    QCOMPARE(ab.calls()[9].args.last(), 1700.0);
    QList<double> plain;
    for (int s = 1; s <= 8; ++s)
        plain << segmentStart(s);
    QCOMPARE(pieStarts(ab, 10, 8), plain);
    QCOMPARE(ab.calls()[10].state.drawWidth, 2);
    QCOMPARE(ab.calls()[18].args.last(), 1275.0);
    QCOMPARE(ab.calls()[19].state.drawWidth, 3);
    QCOMPARE(ab.calls().size(), 23);

    // B-wiel of that page: the inner pie after every sub-segment, the
    // widened sub-segments, spokes of width 2.
    RecordingSurface bb(1440, 16000, 11000);
    drawTwoWheelPageBWheel(bb, {11150, 5250, 2000, 1700}, d);
    // 24 sub-segments with an inner pie each make 48 calls, then 8 wedges, 2 guide circles and 4
    // spokes, 62 in total.
    QCOMPARE(bb.calls().size(), 48 + 8 + 2 + 4);
    // Four segments of three come before segment 5, and each sub-segment takes two calls, so the
    // index is 2 × 12 = 24.
    const auto& widened = bb.calls()[2 * (3 * 4 + 0)]; // segment 5, sub-segment 1
    const auto [from, to] = twoWheelPageSubSegmentAngles(5, 1);
    QCOMPARE(widened.args, (QList<double>{11150, 5250, 2000, from, to}));
    QCOMPARE(bb.calls()[1].args[2], 1700.0);
    QCOMPARE(bb.calls()[57].args.last(), 425.0);
    QCOMPARE(bb.calls()[58].state.drawWidth, 2);
}

// Supplies main() and runs the slots of the class. The moc file has to be included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWheels)
#include "tst_wheels.moc"
