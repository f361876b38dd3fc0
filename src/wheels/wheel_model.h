// The two wheel diagrams of a result: the A-wiel (child and educator, the
// A1 scores with the A2 answers in its ring) and the B-wiel (child and other
// children, the B1 scores with the B2 group codes in its ring).
//
// Segments s = 1..8 run counter-clockwise from 3 o'clock in wheel order:
// zorgen, leiden, winnen, strijden, protesteren, terugtrekken, afwachten,
// volgen. The drawing keeps no state: it is made from the values handed in.
// Each surface that shows the wheels (the screen, the two wheel pages) has
// its own variant below; the variants share the steps but differ in colours,
// pens, order and which steps they take.
#pragma once

#include "platform/surface.h"

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace rlv {
struct AppState;
}

namespace rlv::wheels {

// π as the program computes it: 4 × arctan(1).
double pi();

// Start and end angle of segment s (radians, counter-clockwise from 3
// o'clock). The start carries a tiny offset, so that no angle is exactly 0.
double segmentStart(int s);
double segmentEnd(int s);
// Sub-segment j = 1..3 of a B-wiel segment: 15 degrees each, sub-segment 1
// at the segment's clockwise edge.
std::pair<double, double> subSegmentAngles(int s, int j);

// The A2 (B2) question that the ring of segment s shows: 4, 7, 2, 8, 5, 6, 3, 1.
int ringQuestion(int s);
// The segment whose ring shows question q = 1..8 (0 for other numbers).
int segmentOfQuestion(int q);
// The dimension of segment s ("zorgen", ...).
QString dimensionName(int s);
// Wedge colour of segment s: red, blue, blue, green, green, yellow, yellow, red.
QColor wedgeColor(int s);

// What a ring section shows.
enum class FillKind { Solid, Hatch, Empty };

// The A2 answer as a symbol: 0 "-", 1 "o", 2 "+"; empty for other codes.
QString a2Symbol(int code);
// The triple of a group code: 0 "+ + +" ... 9 "- - -"; empty for other codes.
QString groupTriple(int code);
// Ring of an A-wiel segment: 0 empty, 1 hatch, 2 solid; none for other codes
// (the fill in force stays).
std::optional<FillKind> aRingKind(int code);
// The three sub-segments of a B-wiel segment, element 0 = sub-segment 1,
// which shows the last sign of the triple: "+" solid, "o" hatch, "-" empty.
// A code outside 0..9 gives three solid sub-segments.
std::array<FillKind, 3> subSegmentKinds(int groupCode);

// The values one wheel is drawn from, per segment 1..8 (element 0 unused).
struct WheelData {
    std::array<int, 9> score{}; // dimension score, 0..16 when valid
    std::array<int, 9> ring{};  // ring code: A2 answer or B2 group code
};

// The A-wiel and B-wiel values of the current scores. The B-wiel ring is 9
// ("- - -") all around when no child is entered (naam is empty).
WheelData aWheelData(const AppState& s);
WheelData bWheelData(const AppState& s);

// Radius of a score wedge: score / 16 of the inner radius, kept between 0
// and the inner radius for scores outside 0..16 (a damaged score file).
double wedgeRadius(int score, double innerRadius);
// The shown score: the dimension score minus 8.
inline int shownScore(int score) { return score - 8; }

// Centre and radii of one wheel in the surface's unit.
struct WheelPlace {
    double cx = 0;
    double cy = 0;
    double R = 0; // outer radius
    double r = 0; // inner radius
    double d() const; // R·√2/2: where the diagonal spokes end
};

namespace colors {
inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor grey{128, 128, 128};
inline const QColor lightGrey{192, 192, 192};
inline const QColor teal{0, 128, 128};
} // namespace colors

// How a medium fills a ring section of each kind.
struct RingFill {
    platform::FillStyle hatchStyle = platform::FillStyle::DiagonalCross;
    QColor solidColor;
    QColor hatchColor;
    // The fill colour an A-wiel ring code outside 0..2 sets (the fill style
    // in force stays); none: the colour in force stays too.
    std::optional<QColor> otherCodeColor;
};

// The wedges in the order a variant draws them.
using WedgeOrder = std::array<int, 8>;
inline constexpr WedgeOrder modelWedgeOrder{1, 8, 2, 3, 4, 5, 6, 7};
inline constexpr WedgeOrder plainWedgeOrder{1, 2, 3, 4, 5, 6, 7, 8};

// The steps the variants are made of.
namespace steps {
// Fill solid in the disc colour; circle of radius R in the fore colour.
void disc(platform::Surface& s, const WheelPlace& w, const QColor& discColor);
// One A-wiel ring section of radius R, filled by its ring code.
void aRingSection(platform::Surface& s, const WheelPlace& w, int segment, int code, const RingFill& fill);
// Sub-segment j of a B-wiel ring section of radius R, filled by the group
// code, over the angles given.
using SubSegmentAnglesFn = std::pair<double, double> (*)(int s, int j);
void bRingSubSegment(platform::Surface& s, const WheelPlace& w, int segment, int j, int groupCode,
                     const RingFill& fill, SubSegmentAnglesFn angles);
// The inner part of a segment painted over in the disc colour (radius r).
void innerPie(platform::Surface& s, const WheelPlace& w, int segment, const QColor& discColor);
// The score wedge of one segment in the colour given, in the fill style in force.
void wedge(platform::Surface& s, const WheelPlace& w, int segment, int score, const QColor& color);
// The score wedges, solid, in their colours, in the order given.
void wedges(platform::Surface& s, const WheelPlace& w, const WheelData& data, const WedgeOrder& order);
// Circles at 12/16 of r and, when both, at 4/16 of r; pen width 1, no fill.
void guideCircles(platform::Surface& s, const WheelPlace& w, bool both, platform::DrawStyle style);
// The four lines through the centre, ending on the outer circle.
void spokes(platform::Surface& s, const WheelPlace& w, int width);
} // namespace steps

// The wheels screen: light grey disc, teal ring with a diagonal cross hatch,
// outer and inner circle of width 2, dotted guide circles, spokes of width 2.
void drawScreenAWheel(platform::Surface& s, const WheelPlace& w, const WheelData& data);
void drawScreenBWheel(platform::Surface& s, const WheelPlace& w, const WheelData& data);

// The B-wiel page: no disc, grey ring with vertical hatch lines on white,
// one white inner disc, dashed guide circles, spokes of width 3.
void drawBPageWheel(platform::Surface& s, const WheelPlace& w, const WheelData& data);

// The page with both wheels. A-wiel: white disc, grey solid and black hatch,
// one white inner circle, wedges 1 to 8, spokes of width 3. B-wiel: no disc,
// white inner pies, three widened sub-segments, spokes of width 2.
void drawTwoWheelPageAWheel(platform::Surface& s, const WheelPlace& w, const WheelData& data);
void drawTwoWheelPageBWheel(platform::Surface& s, const WheelPlace& w, const WheelData& data);
// The sub-segment angles of that page's B-wiel: sub-segment 1 of segment 5
// and sub-segment 2 of segments 6 and 7 reach 0.375 degrees further.
std::pair<double, double> twoWheelPageSubSegmentAngles(int s, int j);

} // namespace rlv::wheels
