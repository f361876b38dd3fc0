/*
 * Paints one activation of a follow-up view. drawView refreshes the B tables when the view has B
 * wheels, lays the grey discs, then walks the eight positions and picks a wheel kind and a
 * measurement for each. Within a segment the outer part comes first, then the grey inner part, the
 * score wedge and the guide circles; later steps paint over earlier ones, so their order matters.
 * One style table passes through the B wheels, which makes the order of the positions matter too.
 */
#include "followup/followup_wheels.h"

#include "followup/b_tables.h"
#include "followup/sub_segment_styles.h"
#include "platform/surface.h"

namespace rlv::followup {

using namespace platform;
using namespace wheels;

namespace {

const RingFill tealRing{FillStyle::DiagonalCross, colors::teal, colors::teal, colors::teal};

FillStyle screenStyle(FillKind kind)
{
    switch (kind) {
    case FillKind::Solid: return FillStyle::Solid;
    case FillKind::Hatch: return FillStyle::DiagonalCross;
    case FillKind::Empty: break;
    }
    return FillStyle::Transparent;
}

void guides(Surface& s, const WheelPlace& w, bool both)
{
    // The circles are asked for in dots; width 1 and a solid line are put back afterwards, so the
    // next segment does not inherit the dots.
    steps::guideCircles(s, w, both, DrawStyle::Dot);
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Solid);
}

void spokes(Surface& s, const WheelPlace& w)
{
    steps::spokes(s, w, 2);
    s.setDrawWidth(1);
}

struct SegmentName {
    const char* text;
    int x;
    int y;
};

// Ten entries name eight segments: "strij-" and "den" are one name on two lines (y 600 and 750),
// as are "af-" and "zetten" (1900 and 2050).
constexpr SegmentName segmentNames[] = {
    {"winnen", 600, 100},   {"leiden", 2100, 100},  {"strij-", 100, 600},         {"den", 100, 750},
    {"zorgen", 2600, 600},  {"af-", 100, 1900},     {"zetten", 100, 2050},        {"volgen", 2650, 1900},
    {"terugtrekken", 50, 2400}, {"afwachten", 2250, 2400},
};

} // namespace

// An absent measurement has empty texts and still gives "  ( jaar)" and a line feed, not an empty
// caption.
QString captionText(const FollowUpStore& v, int m)
{
    return v.volg_invuldata[m] + QStringLiteral("  (") + v.volg_leeftijden[m] + QStringLiteral(" jaar)")
           + QLatin1Char('\n') + v.volg_ingevuld_door[m];
}

WheelPlace wheelPlace(const FollowUpGrid& grid, int p)
{
    const QPoint c = grid.centre(p);
    return {double(c.x()), double(c.y()), double(grid.R), double(grid.r)};
}

void drawDiscs(Surface& s, const FollowUpGrid& grid)
{
    s.setDrawWidth(1);
    for (int p = 1; p <= 8; ++p)
        steps::disc(s, wheelPlace(grid, p), colors::lightGrey);
}

void drawAWheel(Surface& s, const WheelPlace& w, const FollowUpStore& v, int m)
{
    for (int segment = 1; segment <= 8; ++segment) {
        // Answers are stored by question and scores by segment, so only the answer index goes
        // through ringQuestion.
        steps::aRingSection(s, w, segment, v.volg_antwoorden_A2[m][ringQuestion(segment)], tealRing);
        steps::innerPie(s, w, segment, colors::lightGrey);
        steps::wedge(s, w, segment, v.volgscores_A[m][segment], colors::teal);
        guides(s, w, false);
    }
    spokes(s, w);
}

void drawBWheel(Surface& s, const WheelPlace& w, const FollowUpStore& v, int m, SubSegmentStyleTable& styles)
{
    for (int segment = 1; segment <= 8; ++segment) {
        styles.set(segment, v.volg_B2_per_segment[m][segment]);
        for (int j = 1; j <= 3; ++j) {
            s.setFillColor(colors::teal);
            s.setFillStyle(screenStyle(styles.kind(segment, j)));
            s.setDrawStyle(DrawStyle::Solid);
            const auto [from, to] = subSegmentAngles(segment, j);
            // This pie runs from the centre out to R; the inner pie that follows covers its
            // middle, leaving the sub-segment visible as a ring.
            s.pie(w.cx, w.cy, w.R, from, to, colors::black);
        }
        steps::innerPie(s, w, segment, colors::lightGrey);
        steps::wedge(s, w, segment, v.volgscores_B_kopie[m][segment], colors::teal);
        guides(s, w, true);
        spokes(s, w);
    }
}

void drawSeparator(Surface& s, const FollowUpGrid& grid)
{
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Solid);
    s.line(0, grid.separatorY(), grid.W, grid.separatorY());
}

void drawSegmentNames(Surface& s, const FollowUpGrid& grid, int schakelaar)
{
    if (schakelaar != 1)
        return;
    s.setFontName(QStringLiteral("arial"));
    s.setFontBold(false);
    s.setFontItalic(false);
    s.setFontSize(7 * grid.xs);
    for (const SegmentName& name : segmentNames) {
        s.setCurrent(grid.nameX(name.x), grid.nameY(name.y));
        s.print({QLatin1String(name.text)});
    }
}

void drawView(Surface& s, FollowUpView view, const FollowUpGrid& grid, FollowUpStore& store, int schakelaar,
              const std::function<void(int position, int m)>& wheelDrawn)
{
    if (view != FollowUpView::A)
        buildBTables(store);
    drawDiscs(s, grid);
    if (view == FollowUpView::AB)
        drawSeparator(s, grid);
    SubSegmentStyleTable styles; // all solid, carried from wheel to wheel
    for (int p = 1; p <= 8; ++p) {
        const bool bWheel = view == FollowUpView::B || (view == FollowUpView::AB && p > 4);
        // In the AB view position 3 shows the A wheel of measurement 3, and position 6 the B wheel
        // of measurement 6 - 4 = 2. In the other views position and measurement are the same.
        const int m = view == FollowUpView::AB && p > 4 ? p - 4 : p;
        if (bWheel)
            drawBWheel(s, wheelPlace(grid, p), store, m, styles);
        else
            drawAWheel(s, wheelPlace(grid, p), store, m);
        if (wheelDrawn)
            wheelDrawn(p, m);
    }
    drawSegmentNames(s, grid, schakelaar);
}

} // namespace rlv::followup
