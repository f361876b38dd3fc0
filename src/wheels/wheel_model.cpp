/*
 * Turns scores and answers into the pies, circles and lines of the two wheels. aWheelData and
 * bWheelData bring the values into segment order, small functions map segments and codes to
 * angles, colours and fills, and the functions in steps draw single layers with them. The draw
 * functions at the end stack those layers from the ring inwards; later layers paint over earlier
 * ones, so the order of the calls is part of the result. Pen width, line style and fill belong to
 * the surface and carry over from one step to the next, so a variant has to set whatever a step
 * leaves alone.
 */
#include "wheels/wheel_model.h"

#include "scores/current_scores.h"

#include <algorithm>
#include <cmath>

namespace rlv::wheels {

using platform::DrawStyle;
using platform::FillStyle;
using platform::Surface;

namespace {

// Element 0 is padding, so that a segment is its own index. The rest holds each of 1..8 once,
// which is what makes segmentOfQuestion a true inverse.
constexpr std::array<int, 9> ringQuestions{0, 4, 7, 2, 8, 5, 6, 3, 1};

bool validSegment(int s) { return s >= 1 && s <= 8; }

// Empty leaves the switch and becomes Transparent, so that whatever lies under the section shows
// through.
FillStyle styleOf(FillKind kind, const RingFill& fill)
{
    switch (kind) {
    case FillKind::Solid: return FillStyle::Solid;
    case FillKind::Hatch: return fill.hatchStyle;
    case FillKind::Empty: break;
    }
    return FillStyle::Transparent;
}

// Empty also gets the solid colour, which has no effect since its style is transparent.
QColor colorOf(FillKind kind, const RingFill& fill)
{
    return kind == FillKind::Hatch ? fill.hatchColor : fill.solidColor;
}

// Any sign other than "+" and "o" counts as empty, "-" included.
FillKind kindOfSign(QChar sign)
{
    if (sign == QLatin1Char('+'))
        return FillKind::Solid;
    if (sign == QLatin1Char('o'))
        return FillKind::Hatch;
    return FillKind::Empty;
}

} // namespace

double pi()
{
    return 4.0 * std::atan(1.0);
}

double segmentStart(int s)
{
    // For s = 1 this gives about 7.9e-11 instead of 0; for s = 3 it is a hair past 90 degrees.
    return (s - 0.9999999999) * pi() / 4.0;
}

double segmentEnd(int s)
{
    // Built on the start, so the end carries the same tiny offset and meets the start of the next
    // segment.
    return segmentStart(s) + pi() / 4.0;
}

std::pair<double, double> subSegmentAngles(int s, int j)
{
    const double start = segmentStart(s);
    // Steps of π/12: segment 2 starts at 45 degrees, so j = 1 covers 45 to 60 and j = 3 covers 75
    // to 90.
    return {start + (j - 1) * pi() / 12.0, start + j * pi() / 12.0};
}

std::pair<double, double> twoWheelPageSubSegmentAngles(int s, int j)
{
    const bool widened = (s == 5 && j == 1) || ((s == 6 || s == 7) && j == 2);
    if (!widened)
        return subSegmentAngles(s, j);
    const double from = segmentStart(s) + (j - 1) * pi() / 12.0;
    // 4.1 × 45 / 12 = 15.375 degrees instead of 15. The start stays put, so the piece reaches
    // slightly into the next sub-segment of the same segment, which is drawn after it.
    return {from, from + 4.1 * std::atan(1.0) / 12.0};
}

int ringQuestion(int s)
{
    return validSegment(s) ? ringQuestions[size_t(s)] : 0;
}

// Searches the table backwards: question 7 gives segment 2. The loop starts at 1, so q = 0 does
// not match the padding element.
int segmentOfQuestion(int q)
{
    for (int s = 1; s <= 8; ++s)
        if (ringQuestions[size_t(s)] == q)
            return s;
    return 0;
}

QString dimensionName(int s)
{
    static const char* const names[] = {"",           "zorgen",       "leiden",    "winnen", "strijden",
                                        "protesteren", "terugtrekken", "afwachten", "volgen"};
    return validSegment(s) ? QLatin1String(names[s]) : QString();
}

QColor wedgeColor(int s)
{
    // Each colour covers two neighbours that meet on an axis: 8 and 1 at 3 o'clock, 2 and 3 at 12,
    // 4 and 5 at 9, 6 and 7 at 6 o'clock.
    static const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0), yellow(255, 255, 0);
    switch (s) {
    case 1: case 8: return red;
    case 2: case 3: return blue;
    case 4: case 5: return green;
    case 6: case 7: return yellow;
    default: return colors::black;
    }
}

QString a2Symbol(int code)
{
    switch (code) {
    case 0: return QStringLiteral("-");
    case 1: return QStringLiteral("o");
    case 2: return QStringLiteral("+");
    default: return QString();
    }
}

QString groupTriple(int code)
{
    // Each string has its signs at positions 0, 2 and 4; subSegmentKinds relies on that spacing.
    static const char* const triples[] = {"+ + +", "+ + o", "+ + -", "+ o o", "+ o -",
                                          "+ - -", "o o o", "o o -", "o - -", "- - -"};
    return code >= 0 && code <= 9 ? QLatin1String(triples[code]) : QString();
}

// Uses the same codes as a2Symbol, so that "-" in the table is an empty section in the ring, "o" a
// hatched and "+" a solid one. Change both together.
std::optional<FillKind> aRingKind(int code)
{
    switch (code) {
    case 0: return FillKind::Empty;
    case 1: return FillKind::Hatch;
    case 2: return FillKind::Solid;
    default: return std::nullopt;
    }
}

std::array<FillKind, 3> subSegmentKinds(int groupCode)
{
    std::array<FillKind, 3> kinds{FillKind::Solid, FillKind::Solid, FillKind::Solid};
    const QString triple = groupTriple(groupCode); // "a b c"
    // Leaves before the signs are read, since an empty string has no characters to index.
    if (triple.isEmpty())
        return kinds;
    // The signs are read from the back: j = 1 takes position 4, j = 3 position 0. Code 1, "+ + o",
    // gives a hatched sub-segment 1 and solid ones for 2 and 3.
    for (int j = 1; j <= 3; ++j)
        kinds[size_t(j - 1)] = kindOfSign(triple.at(2 * (3 - j))); // sign 4 - j
    return kinds;
}

WheelData aWheelData(const AppState& st)
{
    WheelData data;
    for (int s = 1; s <= 8; ++s) {
        data.score[size_t(s)] = st.scores.scores_A[size_t(s)];
        // The score is found by segment, the ring answer by question: segment 1 takes answer 4.
        data.ring[size_t(s)] = st.answers.antwoorden_A2[size_t(ringQuestion(s))];
    }
    return data;
}

WheelData bWheelData(const AppState& st)
{
    WheelData data;
    // Without a name the B2 answers are left unread; the scores are copied all the same.
    const bool noChild = st.client.naam.isEmpty();
    for (int s = 1; s <= 8; ++s) {
        data.score[size_t(s)] = st.scores.scores_B[size_t(s)];
        data.ring[size_t(s)] = noChild ? 9 : st.answers.antwoorden_B2[size_t(ringQuestion(s))];
    }
    return data;
}

double wedgeRadius(int score, double innerRadius)
{
    // A score of 12 on an inner radius of 1600 gives 1200. Dividing by 16.0 keeps the fraction
    // that integer division would drop.
    return std::clamp(score, 0, 16) / 16.0 * innerRadius;
}

double WheelPlace::d() const
{
    return R * std::sqrt(2.0) / 2.0;
}

// ---------------------------------------------------------------------------

namespace steps {

void disc(Surface& s, const WheelPlace& w, const QColor& discColor)
{
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(discColor);
    s.circle(w.cx, w.cy, w.R);
}

void aRingSection(Surface& s, const WheelPlace& w, int segment, int code, const RingFill& fill)
{
    // The section is a full pie from the centre out to R. It becomes a ring only when the caller
    // covers the inner part afterwards.
    if (const std::optional<FillKind> kind = aRingKind(code)) {
        s.setFillStyle(styleOf(*kind, fill));
        s.setFillColor(colorOf(*kind, fill));
    } else if (fill.otherCodeColor) {
        s.setFillColor(*fill.otherCodeColor);
    }
    s.pie(w.cx, w.cy, w.R, segmentStart(segment), segmentEnd(segment), colors::black);
}

void bRingSubSegment(Surface& s, const WheelPlace& w, int segment, int j, int groupCode, const RingFill& fill,
                     SubSegmentAnglesFn angles)
{
    // Each group code yields a kind here, so colour and style are both set on every call. j must
    // be 1..3, as it indexes the array.
    const FillKind kind = subSegmentKinds(groupCode)[size_t(j - 1)];
    s.setFillColor(colorOf(kind, fill));
    s.setFillStyle(styleOf(kind, fill));
    const auto [from, to] = angles(segment, j);
    s.pie(w.cx, w.cy, w.R, from, to, colors::black);
}

// Covers the ring pies up to r, leaving the band between r and R visible. It also leaves a solid
// fill in the disc colour behind.
void innerPie(Surface& s, const WheelPlace& w, int segment, const QColor& discColor)
{
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(discColor);
    s.pie(w.cx, w.cy, w.r, segmentStart(segment), segmentEnd(segment), colors::black);
}

// Does not set the fill style; wedges makes it solid once before its loop.
void wedge(Surface& s, const WheelPlace& w, int segment, int score, const QColor& color)
{
    s.setFillColor(color);
    s.pie(w.cx, w.cy, wedgeRadius(score, w.r), segmentStart(segment), segmentEnd(segment), colors::black);
}

void wedges(Surface& s, const WheelPlace& w, const WheelData& data, const WedgeOrder& order)
{
    s.setFillStyle(FillStyle::Solid);
    for (const int segment : order)
        wedge(s, w, segment, data.score[size_t(segment)], wedgeColor(segment));
}

// The circle at 12/16 marks a stored score of 12, shown as 4; the one at 4/16 marks a stored 4,
// shown as -4. The transparent fill keeps the wedges visible inside them.
void guideCircles(Surface& s, const WheelPlace& w, bool both, DrawStyle style)
{
    s.setDrawWidth(1);
    s.setDrawStyle(style);
    s.setFillStyle(FillStyle::Transparent);
    s.circle(w.cx, w.cy, w.r / 16.0 * 12.0);
    if (both)
        s.circle(w.cx, w.cy, w.r / 16.0 * 4.0);
}

void spokes(Surface& s, const WheelPlace& w, int width)
{
    s.setDrawWidth(width);
    // Needed because guideCircles leaves a dotted or dashed style in force.
    s.setDrawStyle(DrawStyle::Solid);
    const double d = w.d();
    s.line(w.cx, w.cy - w.R, w.cx, w.cy + w.R);
    s.line(w.cx - w.R, w.cy, w.cx + w.R, w.cy);
    s.line(w.cx - d, w.cy - d, w.cx + d, w.cy + d);
    s.line(w.cx + d, w.cy - d, w.cx - d, w.cy + d);
}

} // namespace steps

// ---------------------------------------------------------------------------
// The wheels screen.

namespace {

const RingFill screenRing{FillStyle::DiagonalCross, colors::teal, colors::teal, colors::teal};

// The outer and inner circle of their own, width 2, no fill.
void screenCircles(Surface& s, const WheelPlace& w)
{
    // Without the transparent fill the circles would cover the wedges. The line style is not set
    // here, so this has to run before guideCircles.
    s.setFillStyle(FillStyle::Transparent);
    s.setDrawWidth(2);
    s.circle(w.cx, w.cy, w.R);
    s.circle(w.cx, w.cy, w.r);
}

} // namespace

void drawScreenAWheel(Surface& s, const WheelPlace& w, const WheelData& data)
{
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Solid);
    steps::disc(s, w, colors::lightGrey);
    for (int segment = 1; segment <= 8; ++segment) {
        // A code outside 0..2 keeps the solid fill of the disc or of the
        // previous inner pie: solid teal.
        steps::aRingSection(s, w, segment, data.ring[size_t(segment)], screenRing);
        steps::innerPie(s, w, segment, colors::lightGrey);
    }
    // The wedges follow after the whole loop, since an inner pie drawn later would paint over
    // them.
    steps::wedges(s, w, data, modelWedgeOrder);
    screenCircles(s, w);
    steps::guideCircles(s, w, false, DrawStyle::Dot);
    steps::spokes(s, w, 2);
}

void drawScreenBWheel(Surface& s, const WheelPlace& w, const WheelData& data)
{
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Solid);
    steps::disc(s, w, colors::lightGrey);
    for (int segment = 1; segment <= 8; ++segment) {
        for (int j = 1; j <= 3; ++j)
            steps::bRingSubSegment(s, w, segment, j, data.ring[size_t(segment)], screenRing, subSegmentAngles);
        // One inner pie per segment is enough, as it covers the inner part of all three
        // sub-segments.
        steps::innerPie(s, w, segment, colors::lightGrey);
    }
    steps::wedges(s, w, data, modelWedgeOrder);
    screenCircles(s, w);
    steps::guideCircles(s, w, true, DrawStyle::Dot);
    steps::spokes(s, w, 2);
}

// ---------------------------------------------------------------------------
// The B-wiel page.

void drawBPageWheel(Surface& s, const WheelPlace& w, const WheelData& data)
{
    // No colour for other codes is needed: subSegmentKinds already turns those into solid
    // sub-segments.
    static const RingFill ring{FillStyle::VerticalLine, colors::grey, colors::grey, std::nullopt};
    s.setDrawWidth(2);
    s.setDrawStyle(DrawStyle::Solid);
    for (int segment = 1; segment <= 8; ++segment) {
        for (int j = 1; j <= 3; ++j)
            steps::bRingSubSegment(s, w, segment, j, data.ring[size_t(segment)], ring, subSegmentAngles);
        steps::innerPie(s, w, segment, colors::white);
    }
    // One white inner disc over the whole inner part; its outline is the
    // inner circle, the ring's arcs make the outer one.
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(colors::white);
    s.circle(w.cx, w.cy, w.r, colors::black);
    steps::wedges(s, w, data, modelWedgeOrder);
    steps::guideCircles(s, w, true, DrawStyle::Dash);
    steps::spokes(s, w, 3);
}

// ---------------------------------------------------------------------------
// The page with both wheels.

void drawTwoWheelPageAWheel(Surface& s, const WheelPlace& w, const WheelData& data)
{
    static const RingFill ring{FillStyle::VerticalLine, colors::grey, colors::black, std::nullopt};
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Solid);
    steps::disc(s, w, colors::white);
    for (int segment = 1; segment <= 8; ++segment) {
        // A code outside 0..2 keeps this: solid white.
        s.setFillStyle(FillStyle::Solid);
        s.setFillColor(colors::white);
        // No inner pie resets the fill in this variant. Without the two settings above, an unknown
        // code would take over the fill of the previous section.
        steps::aRingSection(s, w, segment, data.ring[size_t(segment)], ring);
    }
    // One white inner circle instead of the inner pies.
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(colors::white);
    s.circle(w.cx, w.cy, w.r, colors::black);
    // The wider pen is for the wedges; the ring sections were drawn with width 1.
    s.setDrawWidth(2);
    s.setDrawStyle(DrawStyle::Solid);
    steps::wedges(s, w, data, plainWedgeOrder);
    steps::guideCircles(s, w, false, DrawStyle::Dash);
    steps::spokes(s, w, 3);
}

void drawTwoWheelPageBWheel(Surface& s, const WheelPlace& w, const WheelData& data)
{
    static const RingFill ring{FillStyle::VerticalLine, colors::grey, colors::grey, std::nullopt};
    s.setDrawWidth(2);
    s.setDrawStyle(DrawStyle::Solid);
    for (int segment = 1; segment <= 8; ++segment)
        for (int j = 1; j <= 3; ++j) {
            steps::bRingSubSegment(s, w, segment, j, data.ring[size_t(segment)], ring, twoWheelPageSubSegmentAngles);
            // Repeated after each sub-segment. The widened ones end within their own segment, so
            // this pie covers their inner part too.
            steps::innerPie(s, w, segment, colors::white);
        }
    steps::wedges(s, w, data, modelWedgeOrder);
    steps::guideCircles(s, w, true, DrawStyle::Dash);
    steps::spokes(s, w, 2);
}

} // namespace rlv::wheels
