/*
 * Checks the three wheel pages of the follow-up system, the tables behind the B wheels and the
 * commands that print them. Drawing tests pass a FollowUpStore to a RecordingSurface and read back
 * the recorded calls with their arguments and pen, fill and font state, so the order of calls
 * counts as much as their content. Tests of the page procedures and print commands work on the
 * global store and application state instead, with a scripted user interface and a temporary PDF
 * folder. init() renews those globals before each test and each data row.
 */
#include "followup/b_tables.h"
#include "followup/followup_pages.h"
#include "followup/followup_store.h"
#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "platform/surface.h"
#include "printing/print_service.h"
#include "scores/current_scores.h"
#include "shell/installation.h"
#include "wheels/wheel_model.h"

#include "recording.h"

#include <QtTest>
#include <cmath>
#include <memory>

using namespace rlv;
using namespace rlv::platform;
using namespace rlv::followup;
using namespace rlv::testing;

namespace {

// The printable area of A4 landscape as the PDF output has it is about
// 16358 × 11426; these round numbers give dx 2000 and dy 687.5.
constexpr double SW = 16000;
constexpr double SH = 11000;
// Every character 10 twips wide, lines 20 high, tab column n at
// (n - 1) × 120: column 99 at 11760.
const RecordingSurface::FixedMetrics metrics{10, 20, 120};
// Also the day init() fixes the clock on, and the fill-in date that fillMeasurement writes. The
// same text "05 mrt 2004" can therefore be a print date or a caption, and tests tell them apart by
// font size: 14 in the footer, 10 under a wheel.
const QDate march5(2004, 3, 5);

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor teal(0, 128, 128);

// Travels through the data tables as an int and is cast back in the test.
enum class PageKind { A, B, AB };

// Calls the drawing function directly, without the page procedure around it. Nothing here builds
// the B tables or marks absent measurements, so a test that draws B wheels must prepare
// volg_B2_per_segment and volgscores_B_kopie first.
void draw(PageKind kind, Surface& s, const FollowUpStore& store, int schakelaar = 0)
{
    switch (kind) {
    case PageKind::A: drawVolgwielenA(s, store, schakelaar, march5); break;
    case PageKind::B: drawVolgwielenB(s, store, schakelaar, march5); break;
    case PageKind::AB: drawVolgwielenAB(s, store, schakelaar, march5); break;
    }
}

// The caller gets the surface with its recording complete. Positions expected in the tests hold
// for the fixed metrics and, unless w or h is given, for SW × SH.
std::unique_ptr<RecordingSurface> drawn(PageKind kind, const FollowUpStore& store, int schakelaar = 0,
                                        double w = SW, double h = SH)
{
    auto s = std::make_unique<RecordingSurface>(1440, w, h, metrics);
    draw(kind, *s, store, schakelaar);
    return s;
}

// A measurement with its texts, scores 2s and answers q % 3 / q + 1.
void fillMeasurement(FollowUpStore& store, int m, const QString& age = QStringLiteral("4"))
{
    const auto mi = size_t(m);
    store.volg_namen[mi] = QStringLiteral("Anna");
    store.volg_geslachten[mi] = QStringLiteral("v");
    store.volg_leeftijden[mi] = age;
    store.volg_invuldata[mi] = QStringLiteral("05 mrt 2004");
    store.volg_ingevuld_door[mi] = QStringLiteral("Juf Petra");
    // Scores run from 2 to 16, so segment 8 reaches the full inner radius and no score is odd.
    // abPageShowsMeasurementsOneToFour relies on that to recognise the odd scores it plants.
    for (int s = 1; s <= 8; ++s) {
        store.volgscores_A[mi][size_t(s)] = Integer(2 * s);
        store.volgscores_B[mi][size_t(s)] = Integer(2 * s);
    }
    // The A answers become 1, 2, 0, 1, 2, 0, 1, 2, which covers the three ring fills. The B codes
    // run from 2 to 9; question 4 gets 5, which buildBTables puts in segment 1.
    for (int q = 1; q <= 8; ++q) {
        store.volg_antwoorden_A2[mi][size_t(q)] = Integer(q % 3);
        store.volg_antwoorden_B2[mi][size_t(q)] = Integer(q + 1);
    }
}

// The pies drawn around one centre, in order.
QList<Call> piesAt(const RecordingSurface& s, double cx, double cy)
{
    // Keeps the drawing order, so a pie's index gives its segment and its part: four pies a
    // segment in an A wheel, five in a B wheel. Wedges of radius 0 are recorded too and keep the
    // indices regular.
    QList<Call> out;
    for (const Call& c : callsOf(s, QStringLiteral("pie")))
        if (std::abs(c.args[0] - cx) < 1e-6 && std::abs(c.args[1] - cy) < 1e-6)
            out << c;
    return out;
}

// The distinct centres of the pies, in the order the wheels were drawn.
QList<QPointF> wheelCentres(const RecordingSurface& s)
{
    // Compares only with the last centre found. A wheel that was left and taken up again would be
    // listed twice, so a comparison with eight centres also proves that each wheel is finished
    // before the next begins.
    QList<QPointF> out;
    for (const Call& c : callsOf(s, QStringLiteral("pie"))) {
        const QPointF p(c.args[0], c.args[1]);
        if (out.isEmpty() || out.last() != p)
            out << p;
    }
    return out;
}

QList<double> pos(const Call& c)
{
    return {c.args[0], c.args[1]};
}

// Where a recorded call stands in the list.
int indexOfCall(const RecordingSurface& s, const Call& call)
{
    // Finds a call by value, because a list filtered by kind no longer tells the position in the
    // full recording. Fill and current y are compared as well, since an inner part and a full
    // wedge can have the same arguments. Of equal calls the first is returned, and -1 if there is
    // none.
    for (int i = 0; i < s.calls().size(); ++i) {
        const Call& c = s.calls()[i];
        if (c.op == call.op && c.args == call.args && c.text == call.text && c.state.currentY == call.state.currentY
            && c.state.fillStyle == call.state.fillStyle && c.state.fillColor == call.state.fillColor)
            return i;
    }
    return -1;
}

// Starts at from itself, so a search for something after a given call must pass that call's index
// plus one.
int indexOf(const RecordingSurface& s, const QString& op, int from = 0)
{
    for (int i = from; i < s.calls().size(); ++i)
        if (s.calls()[i].op == op)
            return i;
    return -1;
}

int lastIndexOf(const RecordingSurface& s, const QString& op)
{
    for (int i = int(s.calls().size()) - 1; i >= 0; --i)
        if (s.calls()[i].op == op)
            return i;
    return -1;
}

QStringList pdfs(const QString& folder)
{
    // Bare file names, without the folder.
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, and init() and cleanup() surround every row, so no row
// sees what an earlier one left in the globals.
class TestFollowUpPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bTables_data();
    void bTables();

    void pageMeasures_data();
    void pageMeasures();
    void frameOfAnEmptyStore();
    void printDate_data();
    void printDate();
    void makerLineAndDateColumnFitTheFont();
    void titles_data();
    void titles();
    void captionsAndNames_data();
    void captionsAndNames();

    void aPageRings_data();
    void aPageRings();
    void aPageWidthsWedgesAndCentres();
    void bPageSubSegments();
    void bPageThreeMeasurements();
    void abPageRoundingAndSeparator();
    void abPageShowsMeasurementsOneToFour();
    void namesSurroundTheFirstWheelAfterPortrait();

    void printCommand_data();
    void printCommand();
    void printCommandCancelAndFailure();

private:
    // Records the dialogs and message boxes the code under test asks for and gives the queued
    // answers. It must exist before a print command runs.
    std::unique_ptr<ScriptedUi> seam;
    // Removes its directory, with the PDFs in it, when it is reset.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestFollowUpPages::initTestCase()
{
    // Set once for all tests, since init() and cleanup() leave it alone. The build supplies
    // RLV_PROGRAM_DIR as a string literal.
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestFollowUpPages::init()
{
    // The state and the store are global objects, so they are assigned afresh rather than created.
    // References a test takes with followUpStore() after this stay valid during the test.
    state() = AppState{};
    followUpStore() = FollowUpStore{};
    Clock::setFixed(QDateTime(march5, QTime(10, 0)));
    seam = std::make_unique<ScriptedUi>();
    folder = std::make_unique<QTemporaryDir>();
    printing::setPdfFolder(folder->path());
}

void TestFollowUpPages::cleanup()
{
    // The global folder setting is cleared before the directory goes, so it never names a folder
    // that has been removed.
    printing::setPdfFolder(QString());
    folder.reset();
    seam.reset();
    Clock::reset();
    // Printing a page leaves the printer in landscape, as printCommand shows, and that setting
    // would otherwise pass into the next test.
    printing::setOrientation(printing::Orientation::Portrait);
}

// ---------------------------------------------------------------------------

void TestFollowUpPages::bTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("absent");
    QTest::newRow("present") << "Anna" << false;
    // An empty name is what makes a measurement absent. Its codes then become 9, but its scores
    // are still copied.
    QTest::newRow("absent keeps its scores") << "" << true;
}

// Measurement 3 answers question q with code q + 1 (q 9 holds 7, never read)
// and scores segment s with 2s; measurement 5 answers codes outside 0..9.
void TestFollowUpPages::bTables()
{
    QFETCH(QString, name);
    QFETCH(bool, absent);
    FollowUpStore store;
    store.volg_namen[3] = name;
    // Bram is present, so his codes 11 to 18 must come through unchanged: buildBTables moves codes
    // and does not judge their range.
    store.volg_namen[5] = "Bram";
    for (int q = 1; q <= 8; ++q) {
        store.volg_antwoorden_B2[3][q] = Integer(q + 1);
        store.volg_antwoorden_B2[5][q] = Integer(10 + q);
    }
    store.volg_antwoorden_B2[3][9] = 7;
    for (int s = 1; s <= 8; ++s)
        store.volgscores_B[3][s] = Integer(2 * s);
    store.volg_B2_per_segment[3][9] = 42; // column 9 is not the tables' business

    buildBTables(store);

    // Index 0 is unused, since segments count from 1. Segment 2 takes question 7: measurement 3
    // answered that with 8 and measurement 5 with 17, so those are the codes expected there.
    const std::array<int, 9> questionOfSegment{0, 4, 7, 2, 8, 5, 6, 3, 1};
    for (int s = 1; s <= 8; ++s) {
        QCOMPARE(store.volgscores_B_kopie[3][s], Integer(2 * s));
        QCOMPARE(store.volg_B2_per_segment[3][s], Integer(absent ? 9 : questionOfSegment[s] + 1));
        QCOMPARE(store.volg_B2_per_segment[5][s], Integer(10 + questionOfSegment[s]));
        // These measurements never got a name or a score: code 9 in every segment and a copied
        // score of 0.
        for (int m : {1, 2, 4, 6, 7, 8}) {
            QCOMPARE(store.volg_B2_per_segment[m][s], Integer(9));
            QCOMPARE(store.volgscores_B_kopie[m][s], Integer(0));
        }
    }
    QCOMPARE(store.volg_B2_per_segment[3][9], Integer(42));
    // The source scores stay as they were: segment 4 still has 2 × 4 = 8.
    QCOMPARE(store.volgscores_B[3][4], Integer(8));

    // Building again from the result must change nothing, so the tables can be rebuilt at any time
    // without piling up changes.
    FollowUpStore again = store;
    buildBTables(again);
    QCOMPARE(again.volg_B2_per_segment, store.volg_B2_per_segment);
    QCOMPARE(again.volgscores_B_kopie, store.volgscores_B_kopie);
}

// ---------------------------------------------------------------------------

void TestFollowUpPages::pageMeasures_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QList<double>>("expected"); // R, r, dx, dy
    // R is 0.11 and r 0.09 of the width, dx an eighth of the width and dy a sixteenth of the
    // height. Without whole the fraction in dy stays, as the A page needs.
    QTest::newRow("kept") << SW << SH << false << QList<double>{1760, 1440, 2000, 687.5};
    QTest::newRow("687.5 to even") << SW << SH << true << QList<double>{1760, 1440, 2000, 688};
    // 11016 / 16 = 688.5 goes down to 688, while 687.5 above goes up to 688. Rounding halves
    // upward would give 689 here.
    QTest::newRow("688.5 to even") << SW << 11016.0 << true << QList<double>{1760, 1440, 2000, 688};
    // 16350 gives 1798.5, 1471.5 and 2043.75. The two halves go to their even neighbours, 1798 and
    // 1472, and dx to the nearest whole number, 2044.
    QTest::newRow("radii and dx to even") << 16350.0 << SH << true << QList<double>{1798, 1472, 2044, 688};
}

void TestFollowUpPages::pageMeasures()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(bool, whole);
    QFETCH(QList<double>, expected);
    const PageMeasures m = followup::pageMeasures(w, h, whole);
    QCOMPARE((QList<double>{m.R, m.r, m.dx, m.dy}), expected);
    // The scale factors are never rounded, not even with whole. The names around the first wheel
    // are placed with them.
    QCOMPARE(m.kx, w / 12000);
    QCOMPARE(m.ky, h / 7395);
}

void TestFollowUpPages::frameOfAnEmptyStore()
{
    const auto s = drawn(PageKind::A, FollowUpStore{});
    const QList<Call> boxes = callsOf(*s, QStringLiteral("box"));
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].args, (QList<double>{300, 450, 15900, 850}));
    QCOMPARE(boxes[1].args, (QList<double>{300, 9700, 15900, 11100}));
    for (const Call& b : boxes) {
        QCOMPARE(b.color, black);
        QCOMPARE(b.state.fillStyle, FillStyle::Transparent);
        QCOMPARE(b.state.drawWidth, 1);
    }

    // The fixed order of the texts makes the indices below meaningful: the maker line at 0, the
    // footer at 1 to 6, then the titles.
    const QList<Call> all = callsOf(*s, QStringLiteral("text"));
    QCOMPARE(all[0].text, installation().makerregelVolg);
    QCOMPARE(pos(all[0]), (QList<double>{1000, 550}));
    QCOMPARE(all[0].state.fontSize, 12.0);

    QList<QList<double>> bars;
    for (const Call& b : callsOf(*s, QStringLiteral("filledBox"))) {
        bars << b.args;
        QCOMPARE(b.color, black);
    }
    // Each frame has a bar 50 thick along its left side and one along its bottom, which together
    // look like a shadow. For the header box 300, 450 to 15900, 850 they reach 50 further left and
    // 50 further down, and start 50 below its top and end 50 short of its right side.
    QCOMPARE(bars, (QList<QList<double>>{{250, 500, 300, 900},
                                         {250, 850, 15850, 900},
                                         {250, 9750, 300, 11100},
                                         {250, 11100, 15850, 11150}}));

    // The footer: labels at 10500, ": " and the values at column 99.
    QStringList footer;
    QList<QList<double>> at;
    for (int i = 1; i <= 6; ++i) {
        footer << all[i].text;
        at << pos(all[i]);
        QCOMPARE(all[i].state.fontSize, 14.0);
    }
    QCOMPARE(footer, (QStringList{"Naam", ": ", " ()", "Printdatum", ": ", "05 mrt 2004"}));
    // Column 99 stands at 98 × 120 = 11760, and the two characters of ": " move the value on by 20
    // to 11780. The second row is one line height of 20 lower.
    QCOMPARE(at, (QList<QList<double>>{{10500, 9800}, {11760, 9800}, {11780, 9800},
                                       {10500, 9820}, {11760, 9820}, {11780, 9820}}));

    // Eight outline circles of radius R, then empty wheels without captions.
    const QList<Call> circles = callsOf(*s, QStringLiteral("circle"));
    // The first eight are the outlines. The other eight are the guide circles, one in each A
    // wheel, drawn even when the wheel is empty.
    QCOMPARE(circles.size(), 8 + 8);
    for (int i = 0; i < 8; ++i) {
        // For i = 5 this gives the second column of the lower row: 3 × 2000 = 6000 and 10 × 687.5
        // = 6875.
        QCOMPARE(circles[i].args, (QList<double>{(2 * (i % 4) + 1) * 2000.0, (i < 4 ? 4 : 10) * 687.5, 1760}));
        QCOMPARE(circles[i].state.fillStyle, FillStyle::Transparent);
    }
    QCOMPARE(all.size(), 1 + 6 + 2); // maker line, footer, titles
}

void TestFollowUpPages::printDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // The three months are ones whose Dutch abbreviation differs from the English one, so a date
    // formatted in an English locale would fail.
    QTest::newRow("March") << march5 << "05 mrt 2004";
    QTest::newRow("May") << QDate(2011, 5, 31) << "31 mei 2011";
    QTest::newRow("October") << QDate(1999, 10, 1) << "01 okt 1999";
}

void TestFollowUpPages::printDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(followup::printDate(date), text);
    // The page prints today's date, not a fill-in date.
    Clock::setFixed(QDateTime(date, QTime(12, 0)));
    followUpStore().volg_invuldata[1] = QStringLiteral("01 jan 2000");
    // volgwielenAPage() takes its data from the global store and the clock, so both must be set
    // before the page is made and drawn.
    RecordingSurface s(1440, SW, SH, metrics);
    volgwielenAPage().draw(s);
    QVERIFY(textCall(s, text));
}

// In the arial stand-in the maker line's middle group is centred on the
// header box and its right group ends inside it; "Printdatum" ends left of
// tab column 99 at 14 points.
void TestFollowUpPages::makerLineAndDateColumnFitTheFont()
{
    // Without fixed metrics the surface measures with the widths of its font. setUp must run
    // before any textWidth, because the widths depend on the font then in force.
    RecordingSurface s(1440, SW, SH);
    frame::setUp(s);
    const QString line = installation().makerregelVolg;
    QVERIFY(line.startsWith(QLatin1String("KELMO / DRAST ")));
    QVERIFY(line.endsWith(QLatin1String(" ZANDHOVER / KRIELMANS ")));
    // The search text starts with a space, so 1 is added to land on the digit. A year that is not
    // found gives -1 + 1 = 0, which the check below rejects.
    const qsizetype year = line.indexOf(QLatin1String(" 1998 ")) + 1;
    QVERIFY(year > 0);
    const double yearStart = 1000 + s.textWidth(line.left(year));
    const double yearCentre = yearStart + s.textWidth(QStringLiteral("1998")) / 2;
    // The middle of the header box is at 8100. The year may miss it by less than one space, the
    // smallest step by which spaces in the line can shift it.
    QVERIFY2(std::abs(yearCentre - (300 + 15900) / 2.0) < s.textWidth(QStringLiteral(" ")),
             qPrintable(QString::number(yearCentre)));
    const double end = 1000 + s.textWidth(line);
    QVERIFY2(end < 15900 && end > 15900 - 1000, qPrintable(QString::number(end)));

    // The footer is set in 14 points, so the label has to be measured at that size and not at the
    // maker line's.
    s.setFontSize(14);
    const double printdatumEnd = 10500 + s.textWidth(QStringLiteral("Printdatum"));
    QVERIFY2(printdatumEnd < s.tabX(99), qPrintable(QString::number(s.tabX(99) - printdatumEnd)));

    // So both values start at the column, each on its own line.
    frame::footer(s, FollowUpStore{}, march5);
    const auto value = textCall(s, QStringLiteral("05 mrt 2004"));
    const auto name = textCall(s, QStringLiteral(" ()"));
    QVERIFY(value && name);
    QCOMPARE(value->args[0], name->args[0]);
    QVERIFY(value->args[1] > name->args[1]);
}

void TestFollowUpPages::titles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QList<double>>>("places");
    QTest::newRow("A") << int(PageKind::A) << QStringList{"KIND", "OPVOEDER"}
                       << QList<QList<double>>{{7800, 9800}, {7300, 10500}};
    QTest::newRow("B") << int(PageKind::B) << QStringList{"KIND", "ANDERE KINDEREN"}
                       << QList<QList<double>>{{7800, 9800}, {6700, 10500}};
    QTest::newRow("AB") << int(PageKind::AB) << QStringList{"KIND - OPVOEDER", "&", "KIND - ANDERE KINDEREN"}
                        << QList<QList<double>>{{6600, 9800}, {7850, 10200}, {6000, 10600}};
}

void TestFollowUpPages::titles()
{
    QFETCH(int, kind);
    QFETCH(QStringList, titles);
    QFETCH(QList<QList<double>>, places);
    const auto s = drawn(PageKind(kind), FollowUpStore{});
    QStringList got;
    QList<QList<double>> at;
    for (const Call& c : callsOf(*s, QStringLiteral("text"))) {
        // Holds for every text on the page, not just the titles: plain arial throughout.
        QVERIFY2(!c.state.fontBold && !c.state.fontItalic, qPrintable(c.text));
        QCOMPARE(c.state.fontName, QStringLiteral("arial"));
        // Size 16 is used for the titles alone. The maker line has 12 and the footer 14, so the
        // size is enough to pick them out.
        if (c.state.fontSize == 16.0) {
            got << c.text;
            at << pos(c);
        }
    }
    QCOMPARE(got, titles);
    QCOMPARE(at, places);
}

void TestFollowUpPages::captionsAndNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("age");
    QTest::addColumn<int>("schakelaar");
    QTest::addColumn<int>("captions"); // of measurement 2
    // The age decides whether a caption appears; the name is filled in on every row. The switch
    // decides about the segment names: 1 draws them, 0 and 2 do not.
    QTest::newRow("A, age, names") << int(PageKind::A) << "4" << 1 << 1;
    QTest::newRow("A, no age") << int(PageKind::A) << "" << 1 << 0;
    QTest::newRow("B, age, switch 0") << int(PageKind::B) << "4" << 0 << 1;
    QTest::newRow("B, no age, switch 2") << int(PageKind::B) << "" << 2 << 0;
    // The AB page shows measurement 2 twice, as an A wheel in the upper row and a B wheel in the
    // lower one, and each gets its caption.
    QTest::newRow("AB, age under both wheels") << int(PageKind::AB) << "4" << 1 << 2;
    QTest::newRow("AB, no age") << int(PageKind::AB) << "" << 0 << 0;
}

void TestFollowUpPages::captionsAndNames()
{
    QFETCH(int, kind);
    QFETCH(QString, age);
    QFETCH(int, schakelaar);
    QFETCH(int, captions);
    FollowUpStore store;
    fillMeasurement(store, 2, age);
    // The drawing functions read the B codes and scores from these tables, not from the answers,
    // so they must be built first.
    buildBTables(store);
    const auto s = drawn(PageKind(kind), store, schakelaar);
    const double R = 1760, cx = 6000;

    QList<Call> dates, names;
    for (const Call& c : callsOf(*s, QStringLiteral("text"))) {
        if (c.text == QLatin1String("05 mrt 2004") && c.state.fontSize == 10.0)
            dates << c;
        if (c.state.fontSize == 7.0)
            names << c;
    }
    QCOMPARE(dates.size(), captions);
    for (int i = 0; i < captions; ++i) {
        // The A page keeps dy at 687.5 and the other two round it to 688. The upper caption
        // therefore stands at 2750 + 1760 + 100 = 4610 on the A page and at 4612 on the others.
        const double cy = (i == 0 ? 4 : 10) * (kind == int(PageKind::A) ? 687.5 : 688);
        QCOMPARE(pos(dates[i]), (QList<double>{cx - 900, cy + R + 100}));
        const int at = indexOfCall(*s, dates[i]);
        const QList<Call>& c = s->calls();
        // A caption is five texts in a row. The first four share one line, and the name of the
        // person who filled it in starts again at the left edge, one line lower.
        QCOMPARE((QStringList{c[at + 1].text, c[at + 2].text, c[at + 3].text, c[at + 4].text}),
                 (QStringList{"   (", "4", " jaar)", "Juf Petra"}));
        QCOMPARE(pos(c[at + 4]), (QList<double>{cx - 900, cy + R + 100 + 20}));
        QCOMPARE(c[at + 4].state.foreColor, black);
    }

    if (schakelaar != 1) {
        QVERIFY(names.isEmpty());
        return;
    }
    QStringList got;
    for (const Call& c : names)
        got << c.text;
    // Ten texts for eight names: "strij-den" and "af-zetten" are each split over two lines.
    QCOMPARE(got, (QStringList{"winnen", "leiden", "strij-", "den", "zorgen", "af-", "zetten", "volgen",
                               "terugtrekken", "afwachten"}));
    QCOMPARE(pos(names[0]), (QList<double>{425 * (SW / 12000), 750 * (SH / 7395)}));
    QCOMPARE(pos(names[9]), (QList<double>{2250 * (SW / 12000), 2850 * (SH / 7395)}));
    // If the last name were missing, indexOfCall would give -1 and the search would start at 0,
    // where it would find the maker line. The check fails in that case too.
    QCOMPARE(indexOf(*s, QStringLiteral("text"), indexOfCall(*s, names[9]) + 1), -1); // the last texts
}

// ---------------------------------------------------------------------------

void TestFollowUpPages::aPageRings_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<FillStyle>("style");
    QTest::newRow("0 empty") << 0 << FillStyle::Transparent;
    QTest::newRow("1 vertical lines") << 1 << FillStyle::VerticalLine;
    QTest::newRow("2 solid") << 2 << FillStyle::Solid;
    // An answer other than 0, 1 or 2 sets no fill of its own, so the ring takes the one already in
    // force, which is transparent after the outline of the segment before.
    QTest::newRow("5 keeps the transparent fill") << 5 << FillStyle::Transparent;
}

// The answer to question 7 stands in segment 2 of measurement 6, which
// is drawn after a full solid measurement 5 (every answer 2).
void TestFollowUpPages::aPageRings()
{
    QFETCH(int, answer);
    QFETCH(FillStyle, style);
    FollowUpStore store;
    // The solid rings of measurement 5 show whether a fill leaks into the next wheel. No names are
    // set, yet the rings follow the answers: the A page draws them whether or not a measurement
    // has a name.
    for (int q = 1; q <= 8; ++q)
        store.volg_antwoorden_A2[5][size_t(q)] = 2;
    store.volg_antwoorden_A2[6][7] = Integer(answer);
    store.volg_antwoorden_A2[6][4] = Integer(answer); // segment 1
    const auto s = drawn(PageKind::A, store);
    const QList<Call> pies = piesAt(*s, 6000, 10 * 687.5);
    QCOMPARE(pies.size(), 32);
    for (int seg : {1, 2}) {
        // The ring is the first of the four pies of a segment, before the inner part, the wedge
        // and the outline.
        const Call& ring = pies[(seg - 1) * 4];
        QCOMPARE(ring.args[2], 1760.0);
        QCOMPARE(ring.state.fillStyle, style);
        QCOMPARE(ring.state.fillColor, teal);
        QCOMPARE(ring.color, black);
        QCOMPARE(ring.args[3], wheels::segmentStart(seg));
    }
}

void TestFollowUpPages::aPageWidthsWedgesAndCentres()
{
    FollowUpStore store;
    store.volgscores_A[1][1] = 16;
    store.volgscores_A[1][2] = 8;
    store.volgscores_A[1][3] = 40; // hand-edited: at most the inner radius
    store.volgscores_A[1][4] = -6; // and never below 0
    // dx = 2000.5: each centre is rounded on from the one before, halves to even.
    const double w = 16004;
    const auto s = drawn(PageKind::A, store, 0, w, SH);
    const double r = 0.09 * w, R = 0.11 * w;
    // The first centre is 2000.5, rounded to 2000; each next one adds 4001 to the rounded value,
    // giving 6001, 10002 and 14003. Rounding every centre by itself would give 6002 for the
    // second, from 6001.5.
    QCOMPARE(wheelCentres(*s), (QList<QPointF>{{2000, 2750}, {6001, 2750}, {10002, 2750}, {14003, 2750},
                                               {2000, 6875}, {6001, 6875}, {10002, 6875}, {14003, 6875}}));
    const QList<Call> circles = callsOf(*s, QStringLiteral("circle"));
    // The outline circles keep their fractions, so on such a width they lie half a twip beside the
    // wheel they surround.
    QCOMPARE(circles[0].args[0], 2000.5);
    QCOMPARE(circles[1].args[0], 6001.5);

    const QList<Call> pies = piesAt(*s, 2000, 2750);
    const QList<double> wedges{r, r / 2, r, 0};
    for (int seg = 1; seg <= 8; ++seg) {
        // The outline that closes a segment sets width 2, and that width stays in force for the
        // next segment. Segment 1 comes before the first outline and still has width 1.
        const int width = seg == 1 ? 1 : 2;
        const Call& ring = pies[(seg - 1) * 4];
        const Call& inner = pies[(seg - 1) * 4 + 1];
        const Call& wedge = pies[(seg - 1) * 4 + 2];
        const Call& outline = pies[(seg - 1) * 4 + 3];
        QCOMPARE(ring.args[2], R);
        QCOMPARE(ring.state.drawWidth, width);
        QCOMPARE(inner.state.fillColor, white);
        QCOMPARE(inner.state.drawWidth, width);
        QCOMPARE(wedge.state.fillColor, teal);
        QCOMPARE(wedge.state.fillStyle, FillStyle::Solid);
        QCOMPARE(wedge.state.drawWidth, width);
        if (seg <= 4)
            QCOMPARE(wedge.args[2], wedges[seg - 1]);
        QCOMPARE(outline.args[2], r);
        QCOMPARE(outline.state.fillStyle, FillStyle::Transparent);
        QCOMPARE(outline.state.drawWidth, 2);
    }
    // After the segments: spokes at width 2, then the dashed guide circle.
    const int lastPie = indexOfCall(*s, pies.last());
    const QList<Call>& c = s->calls();
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(c[lastPie + i].op, QStringLiteral("line"));
        QCOMPARE(c[lastPie + i].state.drawWidth, 2);
    }
    // The third spoke is a diagonal from upper left to lower right. Its ends lie on the outer
    // circle, so each coordinate differs from the centre by R × √2 / 2, here about 1244.8.
    QCOMPARE(c[lastPie + 3].args, (QList<double>{2000 - R * std::sqrt(2.0) / 2, 2750 - R * std::sqrt(2.0) / 2,
                                                 2000 + R * std::sqrt(2.0) / 2, 2750 + R * std::sqrt(2.0) / 2}));
    QCOMPARE(c[lastPie + 5].op, QStringLiteral("circle"));
    // The guide circle marks a score of 12 on the scale of 16, three quarters of the inner radius.
    // It leaves the width at 1, which is how segment 1 of the next wheel starts.
    QCOMPARE(c[lastPie + 5].args, (QList<double>{2000, 2750, r / 16 * 12}));
    QCOMPARE(c[lastPie + 5].state.drawStyle, DrawStyle::Dash);
    QCOMPARE(c[lastPie + 5].state.drawWidth, 1);
}

// Segment 1 of measurement 1 has code 4, segment 3 of measurement 1 code 1
// and of measurement 2 code 12; segment 3 of measurement 3 (after code 12)
// also 12. On measurement 1, code 12 on segment 5 gives solid.
void TestFollowUpPages::bPageSubSegments()
{
    FollowUpStore store;
    // Code 9 draws all three sub-segments empty, so only the cells set below have a fill. The
    // tables are written by hand here: buildBTables would put 9 in every cell, since no
    // measurement has a name.
    for (int m = 1; m <= 8; ++m)
        for (int seg = 1; seg <= 8; ++seg)
            store.volg_B2_per_segment[size_t(m)][size_t(seg)] = 9;
    store.volg_B2_per_segment[1][1] = 4;
    store.volg_B2_per_segment[1][3] = 1;
    store.volg_B2_per_segment[1][5] = 12;
    store.volg_B2_per_segment[2][3] = 12;
    store.volg_B2_per_segment[3][3] = 12;
    store.volgscores_B_kopie[2][3] = 12;
    store.volgscores_B_kopie[2][4] = 4;
    const auto s = drawn(PageKind::B, store);
    using F = FillStyle;
    // Returns the fills of the three sub-segments of a wheel in the upper row. If a radius, an
    // angle or the colour is wrong it returns an empty list, which makes the comparison below fail
    // as well.
    auto subSegments = [&s](int column, int seg) {
        const QList<Call> pies = piesAt(*s, (2 * column - 1) * 2000, 4 * 688);
        QList<F> styles;
        for (int j = 0; j < 3; ++j) {
            // A segment of a B wheel takes five pies: three sub-segments, the white inner part and
            // the wedge. Segment 3 thus starts at index 10.
            const Call& p = pies[(seg - 1) * 5 + j];
            styles << p.state.fillStyle;
            const auto [from, to] = wheels::subSegmentAngles(seg, j + 1);
            if (p.args[2] != 1760 || p.args[3] != from || p.args[4] != to || p.state.fillColor != teal)
                return QList<F>{};
        }
        return styles;
    };
    QCOMPARE(subSegments(1, 1), (QList<F>{F::Transparent, F::VerticalLine, F::Solid}));
    QCOMPARE(subSegments(1, 3), (QList<F>{F::VerticalLine, F::Solid, F::Solid}));
    QCOMPARE(subSegments(1, 5), (QList<F>{F::Solid, F::Solid, F::Solid}));
    // Code 12 has no fills of its own and keeps those the same segment had in the measurement
    // before: lines, solid, solid from code 1. Measurement 3 passes them on in turn, until code 9
    // in measurement 4 clears them.
    QCOMPARE(subSegments(2, 3), (QList<F>{F::VerticalLine, F::Solid, F::Solid}));
    QCOMPARE(subSegments(3, 3), (QList<F>{F::VerticalLine, F::Solid, F::Solid}));
    QCOMPARE(subSegments(4, 3), (QList<F>{F::Transparent, F::Transparent, F::Transparent}));

    // Inner part white, the wedge teal from the copied score; every pie at width 1.
    const QList<Call> pies = piesAt(*s, 6000, 4 * 688);
    QCOMPARE(pies.size(), 40);
    QCOMPARE(pies[2 * 5 + 3].state.fillColor, white);
    QCOMPARE(pies[2 * 5 + 3].args[2], 1440.0);
    // Score 12 gives 12/16 × 1440 = 1080, and score 4 gives 360.
    QCOMPARE(pies[2 * 5 + 4].args[2], 1080.0);
    QCOMPARE(pies[3 * 5 + 4].args[2], 360.0);
    for (const Call& p : callsOf(*s, QStringLiteral("pie")))
        QCOMPARE(p.state.drawWidth, 1);

    // After the segments: the dashed guide circles at 12/16 and 4/16 of r,
    // then the spokes at width 2.
    const int after = indexOfCall(*s, pies.last()) + 1;
    const QList<Call>& c = s->calls();
    // The B wheel draws its guide circles before the spokes, the other way round from the A wheel,
    // and has a second one at score 4.
    QCOMPARE(c[after].args, (QList<double>{6000, 4 * 688, 1080}));
    QCOMPARE(c[after + 1].args, (QList<double>{6000, 4 * 688, 360}));
    QCOMPARE(c[after + 1].state.drawStyle, DrawStyle::Dash);
    for (int i = 2; i <= 5; ++i) {
        QCOMPARE(c[after + i].op, QStringLiteral("line"));
        QCOMPARE(c[after + i].state.drawWidth, 2);
        QCOMPARE(c[after + i].state.drawStyle, DrawStyle::Solid);
    }
}

// Three measurements: the B page procedure marks the five absent ones with
// code 9 once, before the drawing; their wheels are empty.
void TestFollowUpPages::bPageThreeMeasurements()
{
    // The page procedure works on the global store, so the test fills that one and not a local
    // copy.
    FollowUpStore& store = followUpStore();
    for (int m = 1; m <= 3; ++m)
        fillMeasurement(store, m);
    buildBTables(store);
    for (int m = 4; m <= 8; ++m)
        for (int seg = 1; seg <= 8; ++seg)
            store.volg_B2_per_segment[size_t(m)][size_t(seg)] = 3; // stale codes of earlier files
    state().statusvlaggen[flag::volgscores_geladen] = 1;
    // A copy taken before printing, to show that the procedure leaves every status flag as it was.
    const auto flags = state().statusvlaggen;

    QVERIFY(printen_volgwielen_B());
    // Exactly one PDF, and it is the one the print service reports. section() cuts the path down
    // to the file name.
    QCOMPARE(pdfs(folder->path()), QStringList{printing::lastPdfFile().section(QLatin1Char('/'), -1)});
    QVERIFY(printing::lastPdfFile().contains(QLatin1String("Volgsysteem B-wielen")));
    QCOMPARE(state().statusvlaggen, flags);
    for (int m = 4; m <= 8; ++m)
        for (int seg = 1; seg <= 8; ++seg)
            QCOMPARE(store.volg_B2_per_segment[size_t(m)][size_t(seg)], Integer(9));
    // Measurements with a name keep their codes when the absent ones are marked.
    QCOMPARE(store.volg_B2_per_segment[2][1], Integer(5)); // question 4: code 5

    // Drawn after the procedure has run, because the drawing function does no marking itself:
    // before it, the stale code 3 would still be in the store.
    const auto s = drawn(PageKind::B, store);
    for (int m = 4; m <= 8; ++m) {
        const QList<Call> pies = piesAt(*s, (2 * ((m - 1) % 4) + 1) * 2000, (m <= 4 ? 4 : 10) * 688);
        QCOMPARE(pies.size(), 40);
        for (int seg = 0; seg < 8; ++seg) {
            for (int j = 0; j < 3; ++j)
                QCOMPARE(pies[seg * 5 + j].state.fillStyle, FillStyle::Transparent);
            QCOMPARE(pies[seg * 5 + 4].args[2], 0.0);
        }
    }
    // The name of the person who filled it in appears once in each caption, so counting it counts
    // the captions.
    int captions = 0;
    for (const Call& c : callsOf(*s, QStringLiteral("text")))
        captions += c.text == QLatin1String("Juf Petra") ? 1 : 0;
    QCOMPARE(captions, 3);
}

// Page height 11000: SH / 16 = 687.5 gives dy 688; the rows, the captions
// and the separator follow the rounded values.
void TestFollowUpPages::abPageRoundingAndSeparator()
{
    FollowUpStore store;
    fillMeasurement(store, 1);
    buildBTables(store);
    const auto s = drawn(PageKind::AB, store, 1);
    // The upper row is at 4 × 688 = 2752 and the lower one at 10 × 688 = 6880. With the unrounded
    // dy they would be at 2750 and 6875.
    QCOMPARE(wheelCentres(*s), (QList<QPointF>{{2000, 2752}, {6000, 2752}, {10000, 2752}, {14000, 2752},
                                               {2000, 6880}, {6000, 6880}, {10000, 6880}, {14000, 6880}}));
    // A wheels as on the A page (4 pies a segment), B wheels as on the B page (5).
    QCOMPARE(piesAt(*s, 2000, 2752).size(), 32);
    // Index 4 is the ring of segment 2, where an A wheel already draws at width 2. Index 39 below
    // is the last wedge of a B wheel, still at width 1.
    QCOMPARE(piesAt(*s, 2000, 2752)[4].state.drawWidth, 2);
    QCOMPARE(piesAt(*s, 2000, 6880).size(), 40);
    QCOMPARE(piesAt(*s, 2000, 6880)[39].state.drawWidth, 1);
    // Question 4 answered with code 5, "+ - -": sub-segment 1 empty, 3 solid.
    QCOMPARE(piesAt(*s, 2000, 6880)[0].state.fillStyle, FillStyle::Transparent);
    QCOMPARE(piesAt(*s, 2000, 6880)[2].state.fillStyle, FillStyle::Solid);

    // The separator: after the last wheel's spokes, before the names.
    const QList<Call> lines = callsOf(*s, QStringLiteral("line"));
    const Call& separator = lines.last();
    // The line lies 50 above the top of the lower wheels, at 5070, and runs between the left and
    // right sides of the frame.
    QCOMPARE(separator.args, (QList<double>{300, 6880 - 1760 - 50, 15900, 6880 - 1760 - 50}));
    QCOMPARE(separator.state.drawWidth, 1);
    QCOMPARE(separator.state.drawStyle, DrawStyle::Solid);
    QCOMPARE(separator.color, black);
    const int at = indexOfCall(*s, separator);
    QVERIFY(at > lastIndexOf(*s, QStringLiteral("pie")));
    QCOMPARE(s->calls()[at + 1].text, QStringLiteral("winnen"));
    // Four spokes in each of the eight wheels, plus the separator.
    QCOMPARE(lines.size(), 8 * 4 + 1);
}

// Eight measurements: only 1..4 are drawn, in both rows with the same
// captions; the page procedure marks absent measurements over all eight.
void TestFollowUpPages::abPageShowsMeasurementsOneToFour()
{
    FollowUpStore& store = followUpStore();
    for (int m = 1; m <= 8; ++m)
        fillMeasurement(store, m);
    // Score 3 would give a wedge of radius 270 and score 5 one of 450. The other scores are even,
    // so neither radius can come from another measurement.
    store.volgscores_A[5][1] = 3; // odd scores mark the measurements not to be drawn
    store.volgscores_B[6][1] = 5;
    store.volg_leeftijden[7] = QStringLiteral("7");
    // Built while measurement 7 still has its name, so its real codes are in the table. Clearing
    // the name afterwards leaves it to the page procedure to replace them with 9.
    buildBTables(store);
    store.volg_namen[7].clear();

    const auto s = drawn(PageKind::AB, store);
    for (const Call& p : callsOf(*s, QStringLiteral("pie"))) {
        QVERIFY(p.args[2] != 1440.0 * 3 / 16);
        QVERIFY(p.args[2] != 1440.0 * 5 / 16);
    }
    int captions = 0;
    for (const Call& c : callsOf(*s, QStringLiteral("text"))) {
        QVERIFY(c.text != QLatin1String("7"));
        captions += c.text == QLatin1String("Juf Petra") ? 1 : 0;
    }
    // Four measurements, each with a caption in the upper and in the lower row.
    QCOMPARE(captions, 8);

    QVERIFY(printen_volgwielen_AB());
    QVERIFY(printing::lastPdfFile().contains(QLatin1String("Volgsysteem A- en B-wielen")));
    for (int seg = 1; seg <= 8; ++seg)
        QCOMPARE(store.volg_B2_per_segment[7][size_t(seg)], Integer(9));
    // Measurement 8 is not drawn on this page but has a name, so marking leaves its code 5 in
    // place.
    QCOMPARE(store.volg_B2_per_segment[8][1], Integer(5));
}

// The printer was left in portrait by an earlier page: the names are taken
// from the landscape page and surround the first wheel.
void TestFollowUpPages::namesSurroundTheFirstWheelAfterPortrait()
{
    state().screen.schakelaar = 1;
    printing::setOrientation(printing::Orientation::Portrait);
    printing::Page page = volgwielenAPage();
    QList<Call> recorded;
    QSizeF area;
    // A copy of the original function, taken before page.draw is replaced. Calling page.draw
    // inside the new function would make it call itself without end.
    const auto draw = page.draw;
    page.draw = [&](Surface& s) {
        draw(s);
        // The calls and the page size are copied out during the drawing, as the surface belongs to
        // the print service.
        if (auto* r = dynamic_cast<RecordingSurface*>(&s)) {
            recorded = r->calls();
            area = QSizeF(r->scaleWidth(), r->scaleHeight());
        }
    };
    QVERIFY(printing::printPage(page));
    // Fails too if no recording surface came by: an unset QSizeF is -1 by -1, so its width is not
    // greater than its height.
    QVERIFY(area.width() > area.height());
    // The centre of the first wheel, worked out from the area actually printed on: an eighth of
    // the width and 4/16 of the height.
    const double dx = area.width() / 8, cy = area.height() / 4, R = 0.11 * area.width();
    int names = 0;
    for (const Call& c : recorded) {
        if (c.op != QLatin1String("text") || c.state.fontSize != 7.0)
            continue;
        ++names;
        QVERIFY2(std::abs(c.args[0] - dx) < 1.5 * R && std::abs(c.args[1] - cy) < 1.5 * R, qPrintable(c.text));
    }
    QCOMPARE(names, 10);
}

// ---------------------------------------------------------------------------

void TestFollowUpPages::printCommand_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("A") << int(FollowUpView::A) << "Printen A-wielen volgsysteem" << "rlv-help.hlp"
                       << "Volgsysteem A-wielen";
    // The title writes the double angle quotes as escapes, so the text does not depend on the
    // encoding of the source file. They point inward, » before and « after.
    QTest::newRow("B") << int(FollowUpView::B) << "Printen wielen \u00bbkind-andere kinderen\u00ab"
                       << "rlv-help.hlp" << "Volgsysteem B-wielen";
    QTest::newRow("AB") << int(FollowUpView::AB)
                        << "Printen wielen \u00bbkind-opvoeder\u00ab / \u00bbkind-andere kinderen\u00ab"
                        << "rlv-help-bm.hlp" << "Volgsysteem A- en B-wielen";
}

void TestFollowUpPages::printCommand()
{
    QFETCH(int, view);
    QFETCH(QString, title);
    QFETCH(QString, helpFile);
    QFETCH(QString, fileName);
    fillMeasurement(followUpStore(), 1);
    state().statusvlaggen[flag::volgscores_geladen] = 1;
    const auto flags = state().statusvlaggen;
    // Starts from the other orientation, so that landscape in the dialog and afterwards must come
    // from the command itself.
    printing::setOrientation(printing::Orientation::Portrait);

    // No answer is queued for the dialog, and it then counts as accepted.
    printFollowUpView(FollowUpView(view));
    QCOMPARE(seam->printSetups.size(), 1);
    // The dialog shows the page as it prints: A4 landscape, both fixed.
    QCOMPARE(seam->printSetups[0].orientation, std::optional(QPageLayout::Landscape));
    QVERIFY(seam->printSetups[0].a4);
    QCOMPARE(seam->printerLayouts[0].orientation(), QPageLayout::Landscape);
    QCOMPARE(seam->printerLayouts[0].pageSize().id(), QPageSize::A4);
    QCOMPARE(seam->printSetups[0].flags, 2112L);
    QCOMPARE(seam->printSetups[0].title, title);
    QCOMPARE(seam->printSetups[0].helpFile, helpFile);
    QCOMPARE(seam->printSetups[0].helpContext, 320);
    const QStringList files = pdfs(folder->path());
    QCOMPARE(files.size(), 1);
    // The title is followed by a space and a further part of the name, so only the beginning is
    // compared.
    QVERIFY(files[0].startsWith(fileName + QLatin1Char(' ')));
    QCOMPARE(printing::orientation(), printing::Orientation::Landscape);
    QCOMPARE(state().statusvlaggen, flags);
    // The only box names the folder the pages go to.
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].style, int(vbInformation));
}

void TestFollowUpPages::printCommandCancelAndFailure()
{
    fillMeasurement(followUpStore(), 1);
    const auto flags = state().statusvlaggen;
    printing::setOrientation(printing::Orientation::Portrait);
    for (FollowUpView view : {FollowUpView::A, FollowUpView::B, FollowUpView::AB}) {
        // One refusal for each dialog. After the loop the queue is empty again, so the print
        // command further down goes through.
        seam->printSetupAnswers.push_back(false);
        printFollowUpView(view);
        // Cancel leaves the printer as it was before the dialog.
        QCOMPARE(printing::orientation(), printing::Orientation::Portrait);
    }
    // The dialog was shown for every view, but cancelling gives neither a message nor a file.
    QCOMPARE(seam->printSetups.size(), 3);
    QVERIFY(seam->messages.isEmpty());
    QVERIFY(pdfs(folder->path()).isEmpty());

    // A folder that cannot be made: one message a page, no file, no half page.
    QFile plain(folder->filePath(QStringLiteral("gewoon bestand")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The folder would have to lie inside an ordinary file, so it cannot be created whatever
    // rights the user running the tests has.
    printing::setPdfFolder(plain.fileName() + QStringLiteral("/afdrukken"));
    printFollowUpView(FollowUpView::B);
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].title, QStringLiteral("ATTENTIE"));
    QVERIFY(seam->messages[0].text.startsWith(QLatin1String("De pagina kon niet worden afgedrukt")));
    // Lists files of every kind, not just PDFs, so a partly written page under another name would
    // also show up.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"gewoon bestand"});
    QCOMPARE(state().statusvlaggen, flags);
}

// The test class with its Q_OBJECT is declared in this source file and not in a header, so the moc
// output is included below it, where the class is already known.
QTEST_MAIN(TestFollowUpPages)
#include "tst_followup_pages.moc"
