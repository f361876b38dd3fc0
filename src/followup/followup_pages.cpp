/*
 * Draws and prints the three follow-up pages. Each page function wraps a drawing function in a
 * printing::Page; the drawing runs beginPage, the titles, the outline circles, two rows of wheels
 * and the segment names. These steps share the surface's pen, fill, font and position, so their
 * order counts. The B wheels read tables that buildBTables fills; the print functions here only
 * mark the absent measurements in them. printFollowUpView runs the set-up dialog first and prints
 * only when it is accepted.
 */
#include "followup/followup_pages.h"

#include "followup/b_tables.h"
#include "followup/sub_segment_styles.h"
#include "platform/basics.h"
#include "platform/printer.h"
#include "platform/surface.h"
#include "platform/ui.h"
#include "printing/page_elements.h"
#include "scores/current_scores.h"
#include "shell/installation.h"

namespace rlv::followup {

using namespace platform;
using wheels::FillKind;
using wheels::WheelPlace;
namespace steps = wheels::steps;
namespace colors = wheels::colors;

namespace {

// The return after the switch serves Empty and also a value outside the enumeration.
FillStyle paperStyle(FillKind kind)
{
    switch (kind) {
    case FillKind::Solid: return FillStyle::Solid;
    case FillKind::Hatch: return FillStyle::VerticalLine;
    case FillKind::Empty: break;
    }
    return FillStyle::Transparent;
}

// Teal on white: vertical lines for a hatch; an A2 answer outside 0..2
// keeps the fill style in force and takes teal.
const wheels::RingFill paperRing{FillStyle::VerticalLine, colors::teal, colors::teal, colors::teal};

// Centre height of a row; every row number but 1 gives the lower row. With dy = 700 the rows lie
// at 2800 and 7000.
double rowY(const PageMeasures& m, int row)
{
    return (row == 1 ? 4 : 10) * m.dy;
}

// The date is fixed when the page is made, but the store and schakelaar are read each time the
// page is drawn. A change to the store between making and drawing therefore shows on paper.
printing::Page landscapePage(const QString& fileName,
                             void (*draw)(Surface&, const FollowUpStore&, int, const QDate&))
{
    const QDate today = Clock::today(); // one date for the rehearsal and the page
    return {fileName, {printing::Orientation::Landscape, true},
            [draw, today](Surface& s) { draw(s, followUpStore(), state().screen.schakelaar, today); }};
}

} // namespace

PageMeasures pageMeasures(double SW, double SH, bool wholeTwips)
{
    // Halves go to the even neighbour: SW = 16004 gives SW / 8 = 2000.5 and dx = 2000, while SW =
    // 16012 gives 2001.5 and dx = 2002.
    auto whole = [wholeTwips](double v) { return wholeTwips ? roundHalfEven(v) : v; };
    PageMeasures m;
    m.kx = SW / 12000;
    m.ky = SH / 7395;
    m.R = whole(0.11 * SW);
    m.r = whole(0.09 * SW);
    m.dx = whole(SW / 8);
    m.dy = whole(SH / 16);
    return m;
}

QString printDate(const QDate& date)
{
    return standaardInvuldatum(date);
}

// ---------------------------------------------------------------------------

namespace frame {

void setUp(Surface& s)
{
    s.setFontName(QStringLiteral("arial"));
    s.setFontSize(12);
    s.setFontBold(false);
    s.setFontItalic(false);
    s.setForeColor(colors::black);
}

void boxes(Surface& s)
{
    s.setDrawWidth(1);
    s.setFillStyle(FillStyle::Transparent);
    s.box(300, 450, 15900, 850);
    s.box(300, 9700, 15900, 11100);
}

void makerLine(Surface& s)
{
    s.setCurrent(1000, 550);
    s.print({installation().makerregelVolg});
}

void shadowBars(Surface& s)
{
    s.setDrawWidth(1);
    s.setFillStyle(FillStyle::Solid);
    s.setDrawStyle(DrawStyle::Solid);
    s.setForeColor(colors::black);
    printing::shadowBars(s, {250, 500, 300, 900}, {250, 850, 15850, 900});
    printing::shadowBars(s, {250, 9750, 300, 11100}, {250, 11100, 15850, 11150});
}

void footer(Surface& s, const FollowUpStore& store, const QDate& date)
{
    s.setFontSize(14);
    s.setCurrent(10500, 9800);
    // The name is that of measurement 1, also when the user agreed to show files of several
    // children together.
    s.print({"Naam", Tab(99), ": ", store.volg_namen[1] + QStringLiteral(" (") + store.volg_geslachten[1] + ")"});
    // Only x is set again; y carries on from the line just printed.
    s.setCurrentX(10500);
    s.print({"Printdatum", Tab(99), ": ", printDate(date)});
}

void titles(Surface& s, std::initializer_list<Title> titles)
{
    s.setFontSize(16);
    for (const Title& t : titles) {
        s.setCurrent(t.x, t.y);
        s.print({QString::fromUtf8(t.text)});
    }
}

void outlineCircles(Surface& s, const PageMeasures& m)
{
    s.setFontSize(10);
    s.setDrawWidth(1);
    // The shadow bars drawn earlier on the page ask for a solid fill; without this change the
    // circles could come out filled.
    s.setFillStyle(FillStyle::Transparent);
    for (int row = 1; row <= 2; ++row)
        for (int c = 1; c <= 4; ++c)
            s.circle((2 * c - 1) * m.dx, rowY(m, row), m.R, colors::black);
}

void caption(Surface& s, const FollowUpStore& store, int m, double cx, double cy, double R)
{
    // The position is set before the age test, so it moves for an absent measurement too.
    s.setCurrent(cx - 900, cy + R + 100);
    if (store.volg_leeftijden[size_t(m)].isEmpty())
        return;
    s.setFontSize(10);
    s.setForeColor(colors::black);
    s.print({store.volg_invuldata[size_t(m)], "   (", store.volg_leeftijden[size_t(m)], " jaar)"});
    s.setCurrentX(cx - 900);
    s.print({store.volg_ingevuld_door[size_t(m)]});
}

void segmentNames(Surface& s, const PageMeasures& m, int schakelaar)
{
    if (schakelaar != 1)
        return;
    struct Name {
        const char* text;
        double x, y;
    };
    static constexpr Name names[] = {
        {"winnen", 425, 750},   {"leiden", 2250, 750},       {"strij-", 3, 1300},     {"den", 3, 1400},
        {"zorgen", 2750, 1300}, {"af-", 3, 2300},            {"zetten", 3, 2400},     {"volgen", 2750, 2300},
        {"terugtrekken", 200, 2850}, {"afwachten", 2250, 2850},
    };
    s.setFontName(QStringLiteral("arial"));
    s.setFontSize(7);
    for (const Name& n : names) {
        // Design coordinates are scaled to the page: at SW = 16000, kx is 1.333 and "leiden"
        // starts at x = 2250 × 1.333 = 3000.
        s.setCurrent(n.x * m.kx, n.y * m.ky);
        s.print({QString::fromUtf8(n.text)});
    }
}

} // namespace frame

// ---------------------------------------------------------------------------

void drawPageAWheel(Surface& s, const WheelPlace& w, const FollowUpStore& store, int m)
{
    // Within a segment each step paints over the one before: the white inner part must precede the
    // wedge, or it would cover it. From segment 2 on, the ring step starts with the transparent
    // fill set for the previous outline, and that is what an A2 answer outside 0..2 keeps.
    const auto mi = size_t(m);
    for (int seg = 1; seg <= 8; ++seg) {
        steps::aRingSection(s, w, seg, store.volg_antwoorden_A2[mi][size_t(wheels::ringQuestion(seg))], paperRing);
        steps::innerPie(s, w, seg, colors::white);
        steps::wedge(s, w, seg, store.volgscores_A[mi][size_t(seg)], colors::teal);
        // The inner outline; its width stays for the next segment's pies.
        s.setFillStyle(FillStyle::Transparent);
        s.setDrawWidth(2);
        s.pie(w.cx, w.cy, w.r, wheels::segmentStart(seg), wheels::segmentEnd(seg), colors::black);
    }
    s.setForeColor(colors::black);
    steps::spokes(s, w, 2);
    frame::caption(s, store, m, w.cx, w.cy, w.R);
    steps::guideCircles(s, w, false, DrawStyle::Dash);
    // The dashed guide circle and the width of 2 must not reach the next wheel or the separator
    // line.
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Solid);
}

void drawPageBWheel(Surface& s, const WheelPlace& w, const FollowUpStore& store, int m, SubSegmentStyleTable& styles)
{
    const auto mi = size_t(m);
    for (int seg = 1; seg <= 8; ++seg) {
        // The group code must be set before kind is asked for the three sub-segments of the same
        // segment.
        styles.set(seg, store.volg_B2_per_segment[mi][size_t(seg)]);
        for (int j = 1; j <= 3; ++j) {
            s.setFillColor(colors::teal);
            s.setFillStyle(paperStyle(styles.kind(seg, j)));
            s.setDrawStyle(DrawStyle::Solid);
            const auto [from, to] = wheels::subSegmentAngles(seg, j);
            s.pie(w.cx, w.cy, w.R, from, to, colors::black);
        }
        steps::innerPie(s, w, seg, colors::white);
        // Takes the score from the copy, not from volgscores_B, so the wedge shows what the last
        // buildBTables put there.
        steps::wedge(s, w, seg, store.volgscores_B_kopie[mi][size_t(seg)], colors::teal);
    }
    frame::caption(s, store, m, w.cx, w.cy, w.R);
    steps::guideCircles(s, w, true, DrawStyle::Dash);
    s.setForeColor(colors::black);
    steps::spokes(s, w, 2);
    // The sub-segment pies set no width of their own; they rely on the 1 restored here after the
    // spokes of the wheel before.
    s.setDrawWidth(1);
}

// ---------------------------------------------------------------------------

namespace {

// Set-up, measures and the frame up to the footer (the first steps of
// every page).
PageMeasures beginPage(Surface& s, const FollowUpStore& store, const QDate& date, bool wholeTwips)
{
    // The font comes first because the maker line prints in it, and the measures are taken from
    // the very surface being drawn on.
    frame::setUp(s);
    const PageMeasures m = pageMeasures(s.scaleWidth(), s.scaleHeight(), wholeTwips);
    frame::boxes(s);
    frame::makerLine(s);
    frame::shadowBars(s);
    frame::footer(s, store, date);
    return m;
}

// Measurements first..first + 3 in one row; the centres x advance by 2 dx,
// each rounded to a whole twip.
template <typename DrawWheel>
void row(const PageMeasures& m, int row, int first, DrawWheel drawWheel)
{
    // Rounding at each step matters on the A page, where dx keeps its fraction. With dx = 2000.375
    // the centres are 2000, 6001, 10002 and 14003, each within a twip of its outline circle.
    double x = roundHalfEven(m.dx);
    for (int k = first; k < first + 4; ++k) {
        drawWheel(WheelPlace{x, rowY(m, row), m.R, m.r}, k);
        x = roundHalfEven(x + 2 * m.dx);
    }
}

} // namespace

void drawVolgwielenA(Surface& s, const FollowUpStore& store, int schakelaar, const QDate& date)
{
    // The A page keeps fractional measures; the other two pages ask for whole twips.
    const PageMeasures m = beginPage(s, store, date, false);
    frame::titles(s, {{"KIND", 7800, 9800}, {"OPVOEDER", 7300, 10500}});
    frame::outlineCircles(s, m);
    auto aWheel = [&](const WheelPlace& w, int k) { drawPageAWheel(s, w, store, k); };
    row(m, 1, 1, aWheel);
    row(m, 2, 5, aWheel);
    frame::segmentNames(s, m, schakelaar);
}

void drawVolgwielenB(Surface& s, const FollowUpStore& store, int schakelaar, const QDate& date)
{
    const PageMeasures m = beginPage(s, store, date, true);
    frame::titles(s, {{"KIND", 7800, 9800}, {"ANDERE KINDEREN", 6700, 10500}});
    frame::outlineCircles(s, m);
    // One style table serves all eight wheels, so it lives outside the lambda and is passed by
    // reference.
    SubSegmentStyleTable styles;
    auto bWheel = [&](const WheelPlace& w, int k) { drawPageBWheel(s, w, store, k, styles); };
    row(m, 1, 1, bWheel);
    row(m, 2, 5, bWheel);
    frame::segmentNames(s, m, schakelaar);
}

void drawVolgwielenAB(Surface& s, const FollowUpStore& store, int schakelaar, const QDate& date)
{
    const PageMeasures m = beginPage(s, store, date, true);
    frame::titles(s, {{"KIND - OPVOEDER", 6600, 9800}, {"&", 7850, 10200}, {"KIND - ANDERE KINDEREN", 6000, 10600}});
    frame::outlineCircles(s, m);
    row(m, 1, 1, [&](const WheelPlace& w, int k) { drawPageAWheel(s, w, store, k); });
    SubSegmentStyleTable styles;
    // The lower row starts again at measurement 1, which puts each B wheel under the A wheel of
    // the same measurement.
    row(m, 2, 1, [&](const WheelPlace& w, int k) { drawPageBWheel(s, w, store, k, styles); });
    // 50 twips above the top of the lower circles: with dy = 700 and R = 1760 the line lies at
    // 7000 - 1760 - 50 = 5190.
    const double y = 10 * m.dy - m.R - 50;
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Solid);
    s.setForeColor(colors::black);
    s.line(300, y, 15900, y);
    frame::segmentNames(s, m, schakelaar);
}

printing::Page volgwielenAPage()
{
    return landscapePage(QStringLiteral("Volgsysteem A-wielen"), drawVolgwielenA);
}

printing::Page volgwielenBPage()
{
    return landscapePage(QStringLiteral("Volgsysteem B-wielen"), drawVolgwielenB);
}

printing::Page volgwielenABPage()
{
    return landscapePage(QStringLiteral("Volgsysteem A- en B-wielen"), drawVolgwielenAB);
}

} // namespace rlv::followup

namespace rlv {

using namespace followup;

bool printen_volgwielen_A()
{
    // No marking is needed here, as the A page reads neither of the B tables.
    return printing::printPage(volgwielenAPage());
}

bool printen_volgwielen_B()
{
    // wissen_volgdata leaves the B tables alone, so an absent measurement may still hold group
    // codes of an earlier load. Marking changes the store itself and must come before the page is
    // drawn.
    markAbsentMeasurements(followUpStore());
    return printing::printPage(volgwielenBPage());
}

bool printen_volgwielen_AB()
{
    markAbsentMeasurements(followUpStore());
    return printing::printPage(volgwielenABPage());
}

void printFollowUpView(FollowUpView view)
{
    constexpr long setupFlags = platform::cdlPDPrintSetup | platform::cdlPDHelpButton; // 2112
    constexpr int helpContext = 320;
    struct Command {
        const char* title;
        const char* helpFile;
        bool (*print)();
        printing::Page (*page)();
    };
    static const Command commands[] = {
        {"Printen A-wielen volgsysteem", "rlv-help.hlp", printen_volgwielen_A, volgwielenAPage},
        {"Printen wielen \u00bbkind-andere kinderen\u00ab", "rlv-help.hlp", printen_volgwielen_B, volgwielenBPage},
        {"Printen wielen \u00bbkind-opvoeder\u00ab / \u00bbkind-andere kinderen\u00ab", "rlv-help-bm.hlp",
         printen_volgwielen_AB, volgwielenABPage},
    };
    // The view is used as an index, so the table must keep the order of FollowUpView: A, B, AB. A
    // new view needs its row at the same place.
    const Command& c = commands[int(view)];
    platform::PrintSetupRequest request;
    request.flags = setupFlags;
    // Two of the titles contain characters outside ASCII, hence the UTF-8 conversion.
    request.title = QString::fromUtf8(c.title);
    request.helpFile = QString::fromUtf8(c.helpFile);
    request.helpContext = helpContext;
    // The dialog shows the page as it prints (A4 landscape); the page sets
    // it again itself.
    printing::showPageIn(request, c.page().setup);
    if (!platform::setUpPrinter(request))
        return; // Cancel: nothing printed, nothing shown, the printer as it was
    c.print(); // a page that fails has told the user
}

} // namespace rlv
