#include "followup/b_tables.h"
#include "followup/followup_grid.h"
#include "followup/followup_screens.h"
#include "followup/followup_store.h"
#include "followup/followup_wheels.h"
#include "followup/volgladen.h"
#include "platform/buttons.h"
#include "platform/filelists.h"
#include "platform/programfolder.h"
#include "platform/userfolders.h"
#include "platform/scriptedui.h"
#include "printing/print_service.h"
#include "followup_fixture.h"
#include "recording.h"
#include "scores/scorefile.h"
#include "screen_menus.h"
#include "shell/mainwindow.h"
#include "shell/openingsscherm.h"
#include "wheels/wheel_model.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace rlv;
using namespace rlv::platform;
using namespace rlv::followup;
using rlv::testing::Call;
using rlv::testing::menuAction;

// Qt Test passes column values through QVariant, so the enum must be a known metatype before
// stepsPerSegment can use it in addColumn and QFETCH. The macro has to stand at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(rlv::FollowUpView)

namespace {

using Styles = QList<int>; // FillStyle numbers

// A present measurement m with every A2 answer a2, every B2 code b2 and every score.
void fillMeasurement(FollowUpStore& v, int m, int a2, int b2, int score = 8)
{
    // The name is what makes a measurement count as present: emptyNameKeepsWedgesAndCaption clears
    // only this field and the rings fall back to those of an absent one. The age is 3 + m, so
    // measurement 1 is 4 years old, which the caption tests rely on.
    v.volg_namen[m] = QStringLiteral("Kind %1").arg(m);
    v.volg_leeftijden[m] = QString::number(3 + m);
    v.volg_invuldata[m] = QStringLiteral("0%1 mrt 2004").arg(m);
    v.volg_ingevuld_door[m] = QStringLiteral("juf Els");
    // Answers and scores run from 1 to 8. With one value for every segment, a test can look at any
    // segment without knowing which question belongs to it.
    for (int i = 1; i <= 8; ++i) {
        v.volg_antwoorden_A2[m][i] = Integer(a2);
        v.volg_antwoorden_B2[m][i] = Integer(b2);
        v.volgscores_A[m][i] = Integer(score);
        v.volgscores_B[m][i] = Integer(score);
    }
}

// The pies of radius R around the centre of a position, in drawing order.
QList<Call> ringPies(const RecordingSurface& rec, const FollowUpGrid& g, int p)
{
    // Matching is exact: centre and radius are whole numbers passed on unchanged, so no tolerance
    // is needed. An A wheel gives 8 such pies, a B wheel 24, three for each segment.
    const QPoint c = g.centre(p);
    QList<Call> out;
    for (const Call& call : testing::callsOf(rec, QStringLiteral("pie")))
        if (call.args[0] == c.x() && call.args[1] == c.y() && call.args[2] == g.R)
            out << call;
    // Drawing order is kept, so callers can index by segment: on an A wheel entry 2 is segment 3,
    // on a B wheel segment 3 starts at entry 6.
    return out;
}

// Every pie at a position that is neither a ring nor an inner part: the wedges.
QList<Call> wedgePies(const RecordingSurface& rec, const FollowUpGrid& g, int p)
{
    const QPoint c = g.centre(p);
    QList<Call> out;
    // Radius alone can't tell a wedge from an inner part, because a score of 16 gives a wedge of
    // radius r too. The order decides instead: the pie that follows an inner part at the same
    // centre is the wedge.
    bool afterInner = false;
    for (const Call& call : testing::callsOf(rec, QStringLiteral("pie"))) {
        if (call.args[0] != c.x() || call.args[1] != c.y())
            continue;
        if (afterInner)
            out << call;
        // The second condition stops a full wedge from passing as another inner part. With radii
        // 1200, 960, 960 the first 960 sets the flag, the second is collected and clears it, and
        // the next segment starts afresh.
        afterInner = call.args[2] == g.r && !afterInner;
    }
    // One wedge for each segment is expected, so callers check for 8 or loop over the result.
    return out;
}

// Gives the fill style in force when the call was recorded, as an int so that it can be compared
// with the int columns and Styles lists of the data tables.
int style(const Call& c)
{
    return int(c.state.fillStyle);
}

// Writes one score file for openView. The check macros return from the function they stand in,
// which is why this helper returns void.
void writeRecord(const QString& path, int m)
{
    ScoreFileRecord r;
    r.versieregel = tagLine();
    r.naam = QStringLiteral("Kind"); // one child, measured at several ages
    // Same rule as fillMeasurement, so the third file read back gives age "6", which backToLoading
    // checks.
    r.leeftijd = QString::number(3 + m);
    r.invuldatum = QStringLiteral("0%1 mrt 2004").arg(m);
    r.ingevuld_door = QStringLiteral("juf Els");
    for (int i = 1; i <= 16; ++i) {
        // The answers depend on both question and measurement, so the files differ from each
        // other. The remainders keep them in range: 0..4 here, 0..2 for A2 and 0..9 for B2.
        // Question 1 of measurement 1 gets A2 answer 2 and B2 code 2.
        r.antwoorden_A1[i] = float((i + m) % 5);
        r.antwoorden_B1[i] = float((i * m) % 5);
    }
    for (int q = 1; q <= 8; ++q) {
        r.antwoorden_A2[q] = Integer((q + m) % 3);
        r.antwoorden_B2[q] = Integer((q + m) % 10);
    }
    QByteArray bytes;
    QVERIFY(encodeScoreFile(r, &bytes));
    QVERIFY(!writeScoreFile(path, bytes).isError());
}

} // namespace

// Each slot with a _data partner runs once for each row of its table, with init before and cleanup
// after every row. Tests that open several main windows in one run must therefore reset frame and
// flush themselves between them.
class TestFollowUpScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridTable_data();
    void gridTable();
    void wideAreaKeepsTheRows();
    void aRings_data();
    void aRings();
    void groupCodes_data();
    void groupCodes();
    void wedges_data();
    void wedges();
    void stepsPerSegment_data();
    void stepsPerSegment();
    void emptyNameKeepsWedgesAndCaption();
    void abView();
    void bTablesStay();
    void loadHidesTheWayToBoth();
    void switchingReadsNoFile();
    void backToLoading();
    void closing_data();
    void closing();
    void popupHelpAndCaptions_data();
    void popupHelpAndCaptions();
    void printEntries_data();
    void printEntries();

private:
    // The main window with Volgladen listing n files; then view command key.
    FollowUpScreen* openView(int n, const QString& key, bool names = false);
    // Carries out pending deleteLater calls at once, since the tests don't return to an event
    // loop. A screen that was switched away from or closed is gone only after this, so pointers to
    // it must be fetched again.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Null when the active window is some other kind, such as the selection or opening screen, so
    // callers verify the result before using it.
    FollowUpScreen* active() const { return qobject_cast<FollowUpScreen*>(frame->host().active()); }

    // Must outlive frame, whose windows report their dialogs, popups and help calls here.
    std::unique_ptr<ScriptedUi> seam;
    std::unique_ptr<MDIForm1> frame;
    // Holds the score files of the current openView; assigning a new one removes the folder before
    // it.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestFollowUpScreens::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    // The user's folder of score files and reports, away from the real home.
    static QTemporaryDir userFiles;
    setUserFilesFolder(userFiles.path());
}

void TestFollowUpScreens::init()
{
    // Screen state and store are global, so without this a test would start with the measurements,
    // flags and names setting left by the one before.
    state() = AppState{};
    followUpStore() = FollowUpStore{};
    seam = std::make_unique<ScriptedUi>();
}

void TestFollowUpScreens::cleanup()
{
    // The windows go first, and flush then finishes the deletions they have posted, while the seam
    // they use still exists.
    frame.reset();
    flush();
    seam.reset();
    dir.reset();
    // Opening a view leaves the current directory outside the program folder, as closing checks,
    // so the next test would otherwise start elsewhere.
    enterProgramFolder();
}

void TestFollowUpScreens::gridTable_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QPoint>("centre1");
    QTest::addColumn<QPoint>("centre8");
    // Worked through for 12000 x 7395: R is a tenth of the width, r is 0.8 of R, dx an eighth of
    // the width, and dy a sixteenth of the height, 462.19 rounded to 462. Centre 1 lies at (dx, 3
    // dy) and centre 8 at (7 dx, 10 dy).
    QTest::newRow("design frame") << 12000 << 7395 << 1200 << 960 << 1500 << 462 << QPoint(1500, 1386)
                                  << QPoint(10500, 4620);
    // Halves round to the even neighbour: 7400 / 16 = 462.5 becomes 462, while 7416 / 16 = 463.5
    // in the next row becomes 464. Plain rounding away from zero would give 463 in this row.
    QTest::newRow("dy 462.5 to even") << 12000 << 7400 << 1200 << 960 << 1500 << 462 << QPoint(1500, 1386)
                                      << QPoint(10500, 4620);
    QTest::newRow("dy 463.5 to even") << 12000 << 7416 << 1200 << 960 << 1500 << 464 << QPoint(1500, 1392)
                                      << QPoint(10500, 4640);
    // Only R falls on a half here: 1200.5 goes to 1200, while dx is 12005 / 8 = 1500.625 and goes
    // up to 1501. Centre 8 then follows from the rounded dx, 7 x 1501 = 10507.
    QTest::newRow("R 1200.5 to even") << 12005 << 7400 << 1200 << 960 << 1501 << 462 << QPoint(1501, 1386)
                                      << QPoint(10507, 4620);
    QTest::newRow("narrow") << 9000 << 7395 << 900 << 720 << 1125 << 462 << QPoint(1125, 1386) << QPoint(7875, 4620);
}

void TestFollowUpScreens::gridTable()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, R);
    QFETCH(int, r);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QPoint, centre1);
    QFETCH(QPoint, centre8);
    const FollowUpGrid g = followUpGrid(W, H);
    QCOMPARE(g.R, R);
    QCOMPARE(g.r, r);
    QCOMPARE(g.dx, dx);
    QCOMPARE(g.dy, dy);
    // In all these rows the width is at most the height x 12000 / 7395, so the frame fills the
    // area and nothing is left over at the sides.
    QCOMPARE(g.left, 0);
    QCOMPARE(g.centre(1), centre1);
    QCOMPARE(g.centre(8), centre8);
    // Positions 3 and 6 pin down the pattern between the corners: columns at 1, 3, 5 and 7 times
    // dx, with 1 to 4 in the upper row at 3 dy and 5 to 8 in the lower row at 10 dy.
    QCOMPARE(g.centre(3), QPoint(5 * dx, 3 * dy));
    QCOMPARE(g.centre(6), QPoint(3 * dx, 10 * dy));
    QCOMPARE(g.captionPlace(6), QPoint(3 * dx - 1100, 10 * dy + R + 50));
    // 50 twips above the top of the lower wheels: 4620 - 1200 - 50 = 3370 at the design frame.
    QCOMPARE(g.separatorY(), 10 * dy - R - 50);
    // The reach of a diagonal spoke along each axis: at 45 degrees, R times half the root of 2.
    QCOMPARE(g.d, R * 0.5 * std::sqrt(2.0));
    QCOMPARE(g.xs, W / 12000.0);
    QCOMPARE(g.ys, H / 7395.0);
}

void TestFollowUpScreens::wideAreaKeepsTheRows()
{
    // 1920 x 892 pixels: a wide screen with a taskbar.
    const FollowUpGrid g = followUpGrid(28800, 13380);
    QCOMPARE(g.frameW, 21712); // 13380 x 12000 / 7395
    // The spare width is split evenly, 3544 on either side.
    QCOMPARE(g.left, (28800 - 21712) / 2);
    // Each wheel must stay inside the frame. The upper row is the tight one: dy is 13380 / 16 =
    // 836, so its centres lie at 2508, and R may not be larger than that.
    for (int p = 1; p <= 8; ++p) {
        const QPoint c = g.centre(p);
        QVERIFY2(c.y() - g.R >= 0, qPrintable(QString::number(p)));
        QVERIFY(c.x() - g.R >= g.left && c.x() + g.R <= g.left + g.frameW);
    }
    QVERIFY(g.captionPlace(1).y() + captionHeight <= g.centre(5).y() - g.R);
    QVERIFY(g.captionPlace(1).y() + captionHeight <= g.separatorY());
    // The names stay around the first wheel: as at the design frame, scaled.
    const FollowUpGrid design = followUpGrid(12000, 7395);
    QCOMPARE(g.nameX(1500) - g.centre(1).x(), (design.nameX(1500) - design.centre(1).x()) * g.xs);
    // Without the frame the rows would not fit.
    QVERIFY(3 * int(std::lround(13380 / 16.0)) - int(28800 * 0.1) < 0);
}

void TestFollowUpScreens::aRings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("first"); // segment 1 of measurement 1
    QTest::addColumn<int>("later"); // segment 1 of measurement 2
    QTest::newRow("0") << 0 << int(FillStyle::Transparent) << int(FillStyle::Transparent);
    QTest::newRow("1") << 1 << int(FillStyle::DiagonalCross) << int(FillStyle::DiagonalCross);
    QTest::newRow("2") << 2 << int(FillStyle::Solid) << int(FillStyle::Solid);
    // A code outside 0..2 sets no style, so what was drawn just before shows through. For the
    // first segment of the first wheel that is the solid fill of the discs; after that it is the
    // transparent fill of the guide circles.
    QTest::newRow("5 keeps the style in force") << 5 << int(FillStyle::Solid) << int(FillStyle::Transparent);
}

void TestFollowUpScreens::aRings()
{
    QFETCH(int, code);
    QFETCH(int, first);
    QFETCH(int, later);
    FollowUpStore& v = followUpStore();
    // The B codes play no part here; both measurements get the same A2 code so that wheel 2 shows
    // what carries over from wheel 1.
    fillMeasurement(v, 1, code, 0);
    fillMeasurement(v, 2, code, 0);
    const FollowUpGrid g = followUpGrid(12000, 7395);
    // The upper row of the AB view holds A wheels at the same positions, so the same expectations
    // serve both views.
    for (const FollowUpView view : {FollowUpView::A, FollowUpView::AB}) {
        RecordingSurface rec(1440, 12000, 7395);
        drawView(rec, view, g, v, 0);
        const QList<Call> m1 = ringPies(rec, g, 1);
        const QList<Call> m2 = ringPies(rec, g, 2);
        QCOMPARE(m1.size(), 8);
        QCOMPARE(style(m1[0]), first);
        // Segment 4 of the first wheel already follows a guide circle, so it agrees with the start
        // of wheel 2 and not with segment 1.
        QCOMPARE(style(m1[3]), later);
        QCOMPARE(style(m2[0]), later);
        QCOMPARE(m1[0].state.fillColor, wheels::colors::teal);
        QCOMPARE(m1[0].color, wheels::colors::black);
        QCOMPARE(m1[2].args[3], wheels::segmentStart(3));
        QCOMPARE(m1[2].args[4], wheels::segmentEnd(3));
    }
}

void TestFollowUpScreens::groupCodes_data()
{
    QTest::addColumn<int>("m1");     // code of every segment of measurement 1
    QTest::addColumn<int>("m2");     // code of segment 3 of measurement 2 (the others 0)
    QTest::addColumn<int>("wheel");  // the wheel looked at
    QTest::addColumn<Styles>("styles"); // sub-segments 1..3 of segment 3
    const int S = int(FillStyle::Solid), H = int(FillStyle::DiagonalCross), T = int(FillStyle::Transparent);
    // Indexed by code, one style for each of the three sub-segments. Code 4, for example, gives
    // transparent, hatched, solid.
    const Styles expected[] = {{S, S, S}, {H, S, S}, {T, S, S}, {H, H, S}, {T, H, S},
                               {T, T, S}, {H, H, H}, {T, H, H}, {T, T, H}, {T, T, T}};
    for (int code = 0; code <= 9; ++code)
        QTest::newRow(qPrintable(QStringLiteral("code %1").arg(code))) << code << 0 << 1 << expected[code];
    // A code outside 0..9 has no styles of its own, so measurement 2 shows those of measurement 1:
    // code 4 there gives transparent, hatched, solid. On measurement 1 there is nothing to take
    // over, and the sub-segments come out solid, as the last row shows.
    QTest::newRow("12 on m2 inherits m1's") << 4 << 12 << 2 << Styles{T, H, S};
    QTest::newRow("-1 on m2 inherits m1's") << 8 << -1 << 2 << Styles{T, T, H};
    QTest::newRow("12 on m1 is solid") << 12 << 0 << 1 << Styles{S, S, S};
}

void TestFollowUpScreens::groupCodes()
{
    QFETCH(int, m1);
    QFETCH(int, m2);
    QFETCH(int, wheel);
    QFETCH(Styles, styles);
    FollowUpStore& v = followUpStore();
    fillMeasurement(v, 1, 0, m1);
    fillMeasurement(v, 2, 0, 0);
    // Answers are stored by question, not by place on the wheel, so the question behind segment 3
    // has to be looked up. The other segments of measurement 2 keep code 0.
    v.volg_antwoorden_B2[2][wheels::ringQuestion(3)] = Integer(m2);
    const FollowUpGrid g = followUpGrid(12000, 7395);
    struct {
        FollowUpView view;
        // In the AB view the B wheels stand in the lower row, so measurement 2 moves from position
        // 2 to position 6.
        int position; // where the wheel stands
    } const views[] = {{FollowUpView::B, wheel}, {FollowUpView::AB, wheel + 4}};
    for (const auto& view : views) {
        RecordingSurface rec(1440, 12000, 7395);
        drawView(rec, view.view, g, v, 0);
        const QList<Call> pies = ringPies(rec, g, view.position);
        QCOMPARE(pies.size(), 24);
        Styles got;
        for (int j = 0; j < 3; ++j) {
            // Segments 1 and 2 take the first six pies, so 6, 7 and 8 are the three parts of
            // segment 3.
            got << style(pies[6 + j]);
            const auto [from, to] = wheels::subSegmentAngles(3, j + 1);
            QCOMPARE(pies[6 + j].args[3], from);
            QCOMPARE(pies[6 + j].args[4], to);
            QCOMPARE(pies[6 + j].state.fillColor, wheels::colors::teal);
        }
        QCOMPARE(got, styles);
    }
}

void TestFollowUpScreens::wedges_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<double>("share"); // of r
    // The wedge radius is r x score / 16, held between 0 and r: 12 gives 720 of 960 and 4 gives
    // 240. Scores of 20 and -2 end at the full radius and at zero.
    QTest::newRow("16") << 16 << 1.0;
    QTest::newRow("12 on the outer guide circle") << 12 << 0.75;
    QTest::newRow("4 on the inner guide circle") << 4 << 0.25;
    QTest::newRow("0") << 0 << 0.0;
    QTest::newRow("20 from a hand-made file") << 20 << 1.0;
    QTest::newRow("-2 from a hand-made file") << -2 << 0.0;
}

void TestFollowUpScreens::wedges()
{
    QFETCH(int, score);
    QFETCH(double, share);
    FollowUpStore& v = followUpStore();
    fillMeasurement(v, 1, 0, 0, score);
    const FollowUpGrid g = followUpGrid(12000, 7395);
    // One score fills both the A and B tables, so each view must give the same radii from its own
    // table.
    for (const FollowUpView view : {FollowUpView::A, FollowUpView::B}) {
        RecordingSurface rec(1440, 12000, 7395);
        drawView(rec, view, g, v, 0);
        const QList<Call> w = wedgePies(rec, g, 1);
        // A score of 0 still draws its pie, with radius 0, so the count stays at 8.
        QCOMPARE(w.size(), 8);
        for (const Call& c : w) {
            QCOMPARE(c.args[2], share * g.r);
            QCOMPARE(c.state.fillStyle, FillStyle::Solid);
            QCOMPARE(c.state.fillColor, wheels::colors::teal);
        }
    }
}

void TestFollowUpScreens::stepsPerSegment_data()
{
    QTest::addColumn<FollowUpView>("view");
    QTest::addColumn<int>("schakelaar");
    QTest::addColumn<QString>("wheel1"); // the ops of position 1's wheel, after the discs
    QTest::addColumn<int>("names");
    // For each segment an A wheel draws ring, inner part, wedge and one guide circle, and the four
    // spokes come once at the end. A B wheel has three ring pies and repeats two guide circles and
    // all spokes in every segment.
    const QString aSegment = QStringLiteral("pie pie pie circle ");
    const QString bSegment = QStringLiteral("pie pie pie pie pie circle circle line line line line ");
    QTest::newRow("A") << FollowUpView::A << 1 << (aSegment.repeated(8) + "line line line line") << 10;
    // Without trimming, the trailing space would make split yield an empty ninth-segment entry,
    // and the comparison with the recorded calls would fail.
    QTest::newRow("B") << FollowUpView::B << 1 << bSegment.repeated(8).trimmed() << 10;
    QTest::newRow("A, names off") << FollowUpView::A << 0 << (aSegment.repeated(8) + "line line line line") << 0;
    // Only the value 1 shows the names; 2 leaves them out just as 0 does.
    QTest::newRow("B, names 2") << FollowUpView::B << 2 << bSegment.repeated(8).trimmed() << 0;
}

void TestFollowUpScreens::stepsPerSegment()
{
    QFETCH(FollowUpView, view);
    QFETCH(int, schakelaar);
    QFETCH(QString, wheel1);
    QFETCH(int, names);
    FollowUpStore& v = followUpStore();
    fillMeasurement(v, 1, 1, 3);
    const FollowUpGrid g = followUpGrid(12000, 7395);
    RecordingSurface rec(1440, 12000, 7395);
    // An unusual colour, so that a call made in a default colour instead of the surface's fore
    // colour is noticed.
    rec.setForeColor(QColor(1, 2, 3));
    drawView(rec, view, g, v, schakelaar);
    const QStringList ops = rec.ops();
    QCOMPARE(ops.mid(0, 8), QStringList(8, QStringLiteral("circle")));
    const QStringList first = wheel1.split(QLatin1Char(' '));
    QCOMPARE(ops.mid(8, first.size()), first);
    // Only measurement 1 is filled, yet all eight wheels are drawn with the same steps. For A with
    // names that is 8 discs + 8 x 36 + 10 = 306 calls, for B 8 + 8 x 88 + 10 = 722.
    QCOMPARE(ops.size(), 8 + 8 * first.size() + names);
    // The discs and the guide circles, spokes and names in the fore colour;
    // the pies outlined in black.
    for (const Call& c : rec.calls()) {
        if (c.op == QLatin1String("pie"))
            QCOMPARE(c.color, wheels::colors::black);
        else
            QCOMPARE(c.color, QColor(1, 2, 3));
    }
    const QList<Call> circles = testing::callsOf(rec, QStringLiteral("circle"));
    QCOMPARE(circles[0].state.fillColor, wheels::colors::lightGrey);
    QCOMPARE(circles[0].state.fillStyle, FillStyle::Solid);
    QCOMPARE(circles[0].args[2], double(g.R));
    // The first eight circles are the discs, so number 8 is the first guide circle, at score 12:
    // 960 / 16 x 12 = 720.
    QCOMPARE(circles[8].args[2], g.r / 16.0 * 12.0);
    QCOMPARE(circles[8].state.drawStyle, DrawStyle::Dot);
    QCOMPARE(circles[8].state.fillStyle, FillStyle::Transparent);
    const QList<Call> lines = testing::callsOf(rec, QStringLiteral("line"));
    QCOMPARE(lines[0].state.drawWidth, 2);
    // The first spoke is vertical, through the centre (1500, 1386) from rim to rim; the fourth is
    // a diagonal that reaches d = 848.5 to each side.
    QCOMPARE(lines[0].args, QList<double>({1500.0, 1386.0 - 1200, 1500.0, 1386.0 + 1200}));
    QCOMPARE(lines[3].args, QList<double>({1500 + g.d, 1386 - g.d, 1500 - g.d, 1386 + g.d}));
    if (names) {
        const QList<Call> texts = testing::callsOf(rec, QStringLiteral("text"));
        QCOMPARE(texts.size(), 10);
        QCOMPARE(texts[0].text, QStringLiteral("winnen"));
        QCOMPARE(texts[0].args, QList<double>({600.0, 100.0}));
        QCOMPARE(texts[6].text, QStringLiteral("zetten"));
        QCOMPARE(texts[9].args, QList<double>({2250.0, 2400.0}));
        QCOMPARE(texts[0].state.fontSize, 7.0);
        QCOMPARE(texts[0].state.fontName, QStringLiteral("arial"));
    }
}

void TestFollowUpScreens::emptyNameKeepsWedgesAndCaption()
{
    FollowUpStore& v = followUpStore();
    fillMeasurement(v, 1, 2, 0, 16);
    // Only the name goes; answers, scores, age and date stay. The code table then treats the
    // measurement as absent, while wedges and caption go on using what is stored.
    v.volg_namen[1].clear();
    const FollowUpGrid g = followUpGrid(12000, 7395);
    RecordingSurface rec(1440, 12000, 7395);
    QList<QPair<int, int>> wheels;
    drawView(rec, FollowUpView::B, g, v, 0, [&](int p, int m) { wheels << qMakePair(p, m); });
    // 9 is the code for an absent measurement and leaves all three sub-segments transparent,
    // though the stored B2 answers are 0, which would be solid.
    for (int s = 1; s <= 8; ++s)
        QCOMPARE(v.volg_B2_per_segment[1][s], Integer(9));
    for (const Call& c : ringPies(rec, g, 1))
        QCOMPARE(c.state.fillStyle, FillStyle::Transparent);
    for (const Call& c : wedgePies(rec, g, 1))
        QCOMPARE(c.args[2], double(g.r));
    // The callback runs once for each position, also for positions whose measurement is empty, and
    // receives position and measurement.
    QCOMPARE(wheels.size(), 8);
    QCOMPARE(wheels[0], qMakePair(1, 1));
    QCOMPARE(captionText(v, 1), QStringLiteral("01 mrt 2004  (4 jaar)\njuf Els"));
    // Captions are built without a check for presence: for an empty measurement the fixed parts
    // remain. Hiding such a caption is left to the screen.
    QCOMPARE(captionText(v, 8), QStringLiteral("  ( jaar)\n"));
}

void TestFollowUpScreens::abView()
{
    FollowUpStore& v = followUpStore();
    // Seven of eight, so that measurement 8 shows the absent case. B2 code and score both equal m,
    // which makes a mix-up between measurements visible in the tables.
    for (int m = 1; m <= 7; ++m)
        fillMeasurement(v, m, m % 3, m);
    const FollowUpGrid g = followUpGrid(12000, 7395);
    RecordingSurface rec(1440, 12000, 7395);
    QList<QPair<int, int>> wheels;
    drawView(rec, FollowUpView::AB, g, v, 1, [&](int p, int m) { wheels << qMakePair(p, m); });
    QCOMPARE(wheels, (QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {6, 2}, {7, 3}, {8, 4}}));
    // A wheels above (8 ring pies), B wheels below (24), of measurements 1..4.
    QCOMPARE(ringPies(rec, g, 2).size(), 8);
    QCOMPARE(ringPies(rec, g, 6).size(), 24);
    QCOMPARE(style(ringPies(rec, g, 2)[0]), int(FillStyle::Solid)); // A2 answer 2 of m2
    QCOMPARE(style(ringPies(rec, g, 7)[0]), int(FillStyle::DiagonalCross)); // code 3 "+ o o" of m3
    // The B tables of all eight.
    for (int m = 1; m <= 8; ++m)
        for (int s = 1; s <= 8; ++s) {
            // The view shows four measurements, but drawing it must fill the tables for all eight.
            // Measurement 8 has no name and so gets 9.
            QCOMPARE(v.volg_B2_per_segment[m][s], Integer(m == 8 ? 9 : m));
            QCOMPARE(v.volgscores_B_kopie[m][s], v.volgscores_B[m][s]);
        }
    // The separator after the discs, before the wheels, across the width.
    const QStringList ops = rec.ops();
    QCOMPARE(ops.indexOf(QStringLiteral("line")), 8);
    const Call separator = rec.calls()[8];
    QCOMPARE(separator.args, QList<double>({0.0, 4620.0 - 1200 - 50, 12000.0, 4620.0 - 1200 - 50}));
    QCOMPARE(separator.state.drawWidth, 1);
    // The names around the top-left A wheel, last of all.
    QCOMPARE(ops.mid(ops.size() - 10), QStringList(10, QStringLiteral("text")));
    QCOMPARE(testing::textCall(rec, QStringLiteral("afwachten"))->args, QList<double>({2250.0, 2400.0}));
    // Wide: the separator still spans the whole area, the names follow the frame.
    const FollowUpGrid wide = followUpGrid(28800, 13380);
    RecordingSurface wideRec(1440, 28800, 13380);
    drawView(wideRec, FollowUpView::AB, wide, v, 1);
    // The separator runs to the full width of 28800, whereas the name starts at the frame's left
    // edge of 3544 plus its scaled offset.
    QCOMPARE(wideRec.calls()[8].args[2], 28800.0);
    QCOMPARE(testing::textCall(wideRec, QStringLiteral("winnen"))->args[0], wide.left + 600 * wide.xs);
}

void TestFollowUpScreens::bTablesStay()
{
    FollowUpStore& v = followUpStore();
    for (int m = 1; m <= 3; ++m)
        fillMeasurement(v, m, 1, m + 4, 2 * m);
    const FollowUpGrid g = followUpGrid(12000, 7395);
    RecordingSurface rec(1440, 12000, 7395);
    // The first B drawing fills both tables: measurement 1 gets code 5 and score 2, measurement 2
    // gets 6 and 4, measurement 3 gets 7 and 6.
    drawView(rec, FollowUpView::B, g, v, 0);
    const auto codes = v.volg_B2_per_segment;
    const auto scores = v.volgscores_B_kopie;
    const QList<Call> first = rec.calls();
    rec.clear();
    v.volg_antwoorden_B2[8][1] = 3; // an absent measurement is 9 whatever its answers
    drawView(rec, FollowUpView::B, g, v, 0);
    QCOMPARE(v.volg_B2_per_segment, codes);
    QCOMPARE(v.volgscores_B_kopie, scores);
    QCOMPARE(rec.calls().size(), first.size());
    // Clearing the follow-up data empties the sources but must leave the two derived tables as
    // they were; they change only with the next drawing of B wheels.
    wissen_volgdata();
    QCOMPARE(v.volg_B2_per_segment, codes);
    QCOMPARE(v.volgscores_B_kopie, scores);
    drawView(rec, FollowUpView::A, g, v, 0); // the A view leaves them
    QCOMPARE(v.volg_B2_per_segment, codes);
    // Now the tables are worked out anew from the emptied store: no name gives code 9, and the
    // copied score is 0.
    drawView(rec, FollowUpView::B, g, v, 0);
    QCOMPARE(v.volg_B2_per_segment[1][1], Integer(9));
    QCOMPARE(v.volgscores_B_kopie[1][1], Integer(0));
}

// Leaves frame and dir set for the calling test and returns null if the selection screen or the
// view didn't open. Call it again only after frame.reset() and flush(), so that the earlier
// windows are gone before their folder is replaced.
FollowUpScreen* TestFollowUpScreens::openView(int n, const QString& key, bool names)
{
    dir = std::make_unique<QTemporaryDir>();
    for (int m = 1; m <= n; ++m)
        writeRecord(dir->filePath(QStringLiteral("m%1.rlb").arg(m)), m);
    Volgladen* v = testing::openSelectionScreen(frame, dir->path());
    if (!v)
        return nullptr;
    for (int i = 0; i < n; ++i) {
        // Each file is picked by its row and added with the button, so the list order, and with it
        // the measurement number, follows the row order m1, m2 and so on.
        v->file1()->setCurrentRow(i);
        v->command3()->click();
    }
    if (names)
        v->toolbar().click(QStringLiteral("volgladen_met"));
    // The fallback leads to the AB view whatever the key was. It serves the case where that
    // toolbar button is hidden; a test asking for another view needs its button to be visible.
    if (v->toolbar().visible(v->toolbar().indexOf(key)))
        v->toolbar().click(key);
    else
        menuAction(v, QStringLiteral("menu_volg_laden_AB"))->trigger();
    return active();
}

void TestFollowUpScreens::loadHidesTheWayToBoth()
{
    // Five measurements don't fit the AB view, which shows four, so the button leading there is
    // hidden in both single views.
    FollowUpScreen* s = openView(5, QStringLiteral("volgladen_A_wielen"));
    QVERIFY(s);
    QCOMPARE(s->objectName(), QStringLiteral("volgwielen"));
    QVERIFY(!s->toolbar().visible(9));
    QVERIFY(s->toolbar().visible(8));
    s->toolbar().click(QStringLiteral("naar_B_wielen"));
    flush();
    s = active();
    QCOMPARE(s->objectName(), QStringLiteral("volg_B_wielen"));
    QVERIFY(!s->toolbar().visible(9));
    // The menu still leads to the view of both, with measurements 1..4.
    menuAction(s, QStringLiteral("menu_volg_wielen_AB"))->trigger();
    flush();
    s = active();
    QCOMPARE(s->objectName(), QStringLiteral("volg_AB_wielen"));
    QVERIFY(s->toolbar().visible(8) && s->toolbar().visible(9));
    for (int p = 1; p <= 8; ++p)
        QCOMPARE(s->caption(p)->caption(), captionText(followUpStore(), p > 4 ? p - 4 : p));
    // Position 8 comes last and shows measurement 4, so the shared text ends with that caption.
    QCOMPARE(state().text.werktekst, captionText(followUpStore(), 4));
    // Four: both ways.
    frame.reset();
    flush();
    s = openView(4, QStringLiteral("volgladen_B_wielen"));
    QVERIFY(s->toolbar().visible(8) && s->toolbar().visible(9));
}

void TestFollowUpScreens::switchingReadsNoFile()
{
    FollowUpScreen* s = openView(3, QStringLiteral("volgladen_A_wielen"));
    QVERIFY(s);
    const QImage a = s->picture();
    // With the score files deleted, a switch that tried to load again would fail or give a
    // message; the checks below show that the store alone is enough.
    for (int m = 1; m <= 3; ++m)
        QFile::remove(dir->filePath(QStringLiteral("m%1.rlb").arg(m)));
    const FollowUpStore before = followUpStore();
    s->toolbar().click(QStringLiteral("naar_B_wielen"));
    flush();
    s = active();
    QCOMPARE(s->objectName(), QStringLiteral("volg_B_wielen"));
    QVERIFY(s->picture() != a);
    menuAction(s, QStringLiteral("menu_wielen_A"))->trigger();
    flush();
    s = active();
    QCOMPARE(s->objectName(), QStringLiteral("volgwielen"));
    // Going from A to B and back must end in exactly the same picture, so nothing that the B
    // drawing leaves behind may affect the A view.
    QCOMPARE(s->picture(), a);
    QVERIFY(seam->messages.isEmpty());
    QCOMPARE(followUpStore().volg_namen, before.volg_namen);
    QCOMPARE(followUpStore().volgscores_A, before.volgscores_A);
    // Only one follow-up screen at a time; the selection screen stays behind, out of reach.
    QStringList loaded = frame->host().loadedNames();
    QVERIFY(loaded.contains(QStringLiteral("Volgladen")));
    QVERIFY(!loaded.contains(QStringLiteral("volg_B_wielen")));
    auto* loading = frame->host().find<Volgladen>(QStringLiteral("Volgladen"));
    QVERIFY(!loading->window()->isVisible());
    QVERIFY(!loading->frame1()->isVisible());
    // Stepping through the windows must not bring the hidden selection screen to the front; four
    // steps are more than enough to go round.
    for (int i = 0; i < 4; ++i) {
        frame->area()->activateNextSubWindow();
        QVERIFY(frame->host().active() != loading);
    }
}

void TestFollowUpScreens::backToLoading()
{
    for (const bool names : {true, false}) {
        FollowUpScreen* s = openView(3, QStringLiteral("volgladen_B_wielen"), names);
        QVERIFY(s);
        QCOMPARE(state().screen.schakelaar, Integer(names ? 1 : 0));
        auto* loading = frame->host().find<Volgladen>(QStringLiteral("Volgladen"));
        // With the button up beforehand, finding it pressed afterwards proves that its state was
        // set again from schakelaar and wasn't simply left over.
        loading->toolbar().setPressed(9, false); // as it would be after it was unloaded and loaded again
        s->toolbar().click(QStringLiteral("volgB_terugladen"));
        flush();
        QVERIFY(!frame->host().isLoaded(QStringLiteral("volg_B_wielen")));
        QCOMPARE(frame->host().active(), loading);
        QVERIFY(loading->window()->isVisible());
        QVERIFY(loading->frame1()->isVisible());
        QCOMPARE(loading->toolbar().pressed(9), names);
        // Going back clears the loaded measurements and their flag but keeps the list of chosen
        // files, from which the view can be loaded again without choosing anew.
        QCOMPARE(loading->list1()->count(), 3);
        QVERIFY(!loading->drive1()->isEnabled());
        QVERIFY(followUpStore().volg_namen[1].isEmpty());
        QCOMPARE(state().statusvlaggen[flag::volgscores_geladen], Integer(0));
        // The next view loads again from the list.
        loading->toolbar().click(QStringLiteral("volgladen_A_wielen"));
        QCOMPARE(followUpStore().volg_leeftijden[3], QStringLiteral("6"));
        frame.reset();
        flush();
    }
}

void TestFollowUpScreens::closing_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("close"); // toolbar key or menu item
    QTest::newRow("A by key") << "volgladen_A_wielen" << "volgA_einde";
    QTest::newRow("A by menu") << "volgladen_A_wielen" << "menu_volg_Awielen_annuleer";
    QTest::newRow("B by key") << "volgladen_B_wielen" << "volg_B_annuleer";
    QTest::newRow("B by menu") << "volgladen_B_wielen" << "menu_volg_Bwielen_annuleer";
    QTest::newRow("AB by key") << "volgladen_AB_wielen" << "volg_AB_annuleer";
    QTest::newRow("AB by menu") << "volgladen_AB_wielen" << "menu_volg_ABwielen_annuleer";
    // An empty close entry stands for closing through the window host instead of a key or menu
    // item.
    QTest::newRow("A by Ctrl+F4") << "volgladen_A_wielen" << "";
}

void TestFollowUpScreens::closing()
{
    QFETCH(QString, view);
    QFETCH(QString, close);
    FollowUpScreen* s = openView(2, view);
    QVERIFY(s);
    // Taken now, because flush deletes the screen before its name is looked up again.
    const QString name = s->objectName();
    // Makes the later directory check meaningful: closing really has to bring the current
    // directory back.
    QVERIFY(QDir::current() != QDir(programFolder()));
    if (close.isEmpty())
        frame->host().closeActive();
    else if (close.startsWith(QLatin1String("menu")))
        menuAction(s, close)->trigger();
    else
        s->toolbar().click(close);
    flush();
    QVERIFY(!frame->host().isLoaded(name));
    // Closing ends the whole follow-up path, the hidden selection screen included, and clears the
    // store, unlike going back to loading.
    QVERIFY(!frame->host().isLoaded(QStringLiteral("Volgladen")));
    // The canonical path is used because the current path may be reported with symbolic links
    // resolved.
    QCOMPARE(QDir::currentPath(), QDir(programFolder()).canonicalPath());
    ToolbarModel& volg = frame->toolbarVolg();
    QVERIFY(!volg.pressed(4));
    QVERIFY(volg.visible(7));
    QVERIFY(volg.isEnabled());
    QVERIFY(frame->toolbarWidget(QStringLiteral("Toolbar_volg"))->isVisible());
    QCOMPARE(frame->helpContextId(), 103);
    QVERIFY(followUpStore().volg_namen[1].isEmpty());
    QCOMPARE(frame->host().active()->objectName(), QStringLiteral("openingsscherm"));
    QVERIFY(seam->messages.isEmpty());
}

void TestFollowUpScreens::popupHelpAndCaptions_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("helpKey");
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("A") << "volgladen_A_wielen" << "&Menu A-wielen" << "volgA_help" << "rlv-help.hlp"
                       << "Relaschijven »KIND - OPVOEDER«";
    QTest::newRow("B") << "volgladen_B_wielen" << "&Menu B-wielen" << "volgB_help" << "rlv-help.hlp"
                       << "Relaschijven »KIND - ANDERE KINDEREN«";
    QTest::newRow("AB") << "volgladen_AB_wielen" << "&Menu AB-wielen" << "volgAB_help" << "rlv-help-bm.hlp"
                        << "»KIND-OPVOEDER« / »KIND-ANDERE KINDEREN«";
}

void TestFollowUpScreens::popupHelpAndCaptions()
{
    QFETCH(QString, view);
    QFETCH(QString, menu);
    QFETCH(QString, helpKey);
    QFETCH(QString, helpFile);
    QFETCH(QString, title);
    FollowUpScreen* s = openView(3, view, true);
    QVERIFY(s);
    QVERIFY(!s->hasControlBox());
    QCOMPARE(s->menus().size(), 3);
    QCOMPARE(frame->shownMenus().value(0)->title(), menu);
    // The right button over the drawing opens the first menu.
    QTest::mouseClick(s, Qt::RightButton, {}, QPoint(s->width() - 5, 5));
    QCOMPARE(seam->popups.size(), 1);
    QCOMPARE(seam->popups[0]->title(), menu);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 5, 5));
    QCOMPARE(seam->popups.size(), 1);
    // Help, from the toolbar and the menu.
    s->toolbar().click(helpKey);
    menuAction(s, s->menus()[2]->actions()[0]->objectName())->trigger();
    QCOMPARE(seam->helps.size(), 2);
    QCOMPARE(seam->helps[0].file, helpFile);
    QCOMPARE(seam->helps[0].context, 320);
    QCOMPARE(seam->helps[1].context, 320);
    // The toolbar along the bottom edge, whole, 660 twips high; the drawing above it.
    QCOMPARE(s->bottomToolbar()->geometry(), QRect(0, s->height() - 44, s->width(), 44));
    QCOMPARE(s->drawingArea(), QSize(s->width(), s->height() - 44));
    // The title on the toolbar, black on teal.
    QCOMPARE(s->title()->caption(), title);
    const QImage box = s->title()->parentWidget()->grab().toImage();
    QCOMPARE(box.pixelColor(1, 1), QColor(0, 128, 128));
    const QImage modeBox = frame->toolbarWidget(QStringLiteral("Toolbar_volg"))
                               ->findChild<QWidget*>(QStringLiteral("Picture2"))->grab().toImage();
    QCOMPARE(modeBox.pixelColor(1, 1), QColor(192, 192, 192));
    // Captions: measurements with an age, under their wheels; none for absent ones.
    const FollowUpGrid& g = s->grid();
    QCOMPARE(g.W, s->drawingArea().width() * 15);
    for (int p = 1; p <= 8; ++p) {
        // In the AB view the lower row repeats measurements 1 to 4, so with three files the
        // captions at positions 4 and 8 are the hidden ones there.
        const int m = s->view() == FollowUpView::AB && p > 4 ? p - 4 : p;
        CaptionLabel* c = s->caption(p);
        QCOMPARE(c->isVisible(), m <= 3);
        QCOMPARE(c->pos(), QPoint(twipsToPixels(g.captionPlace(p).x()), twipsToPixels(g.captionPlace(p).y())));
        QCOMPARE(c->size(), QSize(141, 30));
        QCOMPARE(c->caption(), captionText(followUpStore(), m));
        QVERIFY(!c->autoFillBackground());
        if (m <= 3) {
            // Measures the wrapped text at the label's own width, to be sure that a date line and
            // a name line fit its 30 pixels without being cut off.
            const QRect needed = c->fontMetrics().boundingRect(c->rect(), Qt::AlignHCenter | Qt::TextWordWrap,
                                                               displayLines(c->caption()));
            QVERIFY2(needed.height() <= c->height(), qPrintable(c->caption()));
        }
    }
    QCOMPARE(s->caption(1)->caption(), QStringLiteral("01 mrt 2004  (4 jaar)\njuf Els"));
    // A second activation draws the same over itself and keeps the captions.
    const QImage picture = s->picture();
    s->onActivate();
    QCOMPARE(s->picture(), picture);
    QVERIFY(s->caption(1)->isVisible());
    // The kept picture is the view drawn on an image at screen resolution
    // (hatches as tiles on the device grid), as the speed figures draw it.
    QImage same(picture.size(), QImage::Format_RGB32);
    setScreenResolution(same);
    same.fill(s->palette().color(QPalette::Window));
    {
        PainterSurface surface(&same, 1440);
        surface.setForeColor(DrawnScreen::windowTextColor());
        drawView(surface, s->view(), g, followUpStore(), state().screen.schakelaar);
    }
    QCOMPARE(same, picture);
}

void TestFollowUpScreens::printEntries_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("setupTitle");
    QTest::addColumn<QString>("page");
    QTest::newRow("A") << "volgladen_A_wielen" << "menu_volg_Awielen_printen" << "Printen A-wielen volgsysteem"
                       << "Volgsysteem A-wielen";
    QTest::newRow("B") << "volgladen_B_wielen" << "menu_volg_Bwielen_printen"
                       << "Printen wielen »kind-andere kinderen«" << "Volgsysteem B-wielen";
    QTest::newRow("AB") << "volgladen_AB_wielen" << "menu_volg_AB_wielen_printen"
                        << "Printen wielen »kind-opvoeder« / »kind-andere kinderen«"
                        << "Volgsysteem A- en B-wielen";
}

// Toolbar button 5 and the menu item "Printen" show the print set-up dialog
// and print the view's page; Cancel prints nothing and shows nothing.
void TestFollowUpScreens::printEntries()
{
    QFETCH(QString, view);
    QFETCH(QString, menuItem);
    QFETCH(QString, setupTitle);
    QFETCH(QString, page);
    FollowUpScreen* s = openView(3, view, true);
    QVERIFY(s);
    QTemporaryDir out;
    printing::setPdfFolder(out.path());
    const auto flags = state().statusvlaggen;
    const FollowUpStore before = followUpStore();
    seam->clearRecords();

    // One queued answer cancels the first dialog. The two that follow find the queue empty and go
    // through, which gives three set-ups but only two files.
    seam->printSetupAnswers.push_back(false);
    s->toolbar().click(5);
    QCOMPARE(seam->printSetups.size(), 1);
    QVERIFY(seam->messages.isEmpty());
    QVERIFY(QDir(out.path()).isEmpty());

    s->toolbar().click(5);
    QAction* item = menuAction(s, menuItem);
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Printen"));
    item->trigger();
    QCOMPARE(seam->printSetups.size(), 3);
    for (const PrintSetupRequest& r : seam->printSetups) {
        QCOMPARE(r.flags, 2112L);
        QCOMPARE(r.title, setupTitle);
        QCOMPARE(r.helpContext, 320);
    }
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    // The button and the menu item each write their own file, so the second must not overwrite the
    // first.
    QCOMPARE(files.size(), 2);
    for (const QString& f : files)
        QVERIFY2(f.startsWith(page + QLatin1Char(' ')) && f.endsWith(QLatin1String(".pdf")), qPrintable(f));
    // Printing draws the wheels as well, but must leave flags and B code table as they were, and
    // the same screen active.
    QCOMPARE(state().statusvlaggen, flags);
    QCOMPARE(followUpStore().volg_B2_per_segment, before.volg_B2_per_segment);
    QCOMPARE(active(), s);
    // The local folder is removed on return, so the print setting must not go on pointing to it.
    printing::setPdfFolder(QString());
}

// Supplies main with the application object that the widgets need. The moc output is included
// below because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestFollowUpScreens)
#include "tst_followup_screens.moc"
