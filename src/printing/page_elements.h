// What the printed pages share: the start of a page's drawing state, the
// frame's shadow bars, the client header lines, the rules with a title
// between them, the logo disc and the maker lines. Everything is in twips,
// the origin at the top-left corner of the printable area.
#pragma once

#include "platform/surface.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <array>

namespace rlv::printing {

struct Box {
    double x1, y1, x2, y2;
};

namespace colors {
inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor green{0, 255, 0};
inline const QColor teal{0, 128, 128};
} // namespace colors

// "arial" bold at the page's starting size, transparent fill, solid lines,
// black, the page's line width.
void startPage(platform::Surface& s, double fontSize, int lineWidth);

// The two bars of a frame's drop shadow, filled black.
void shadowBars(platform::Surface& s, const Box& left, const Box& bottom);

// One line of the client header of the B-wiel page and the cover sheet: the
// label at x, ":" at tab column 25, then the values from tab column 27.
void clientLine(platform::Surface& s, double x, const QString& label, const QList<platform::PrintItem>& values);

// Two horizontal rules from x1 to x2 with a title at 24 points between them.
void rulesAndTitle(platform::Surface& s, double x1, double x2, double yAbove, double yBelow, QPointF titleAt,
                   const QString& title);

// The logo disc: a green disc cut into eight sectors by four white lines.
struct LogoDisc {
    double x = 0;
    double y = 0;
    double r = 0;
    double d() const; // r·√2/2: where the diagonal lines end
};
LogoDisc bPageLogo(double scaleWidth, double scaleHeight);
LogoDisc coverLogo(double scaleWidth, double scaleHeight);
// The disc itself: line width 1, black outline, solid green.
void logoDisc(platform::Surface& s, const LogoDisc& logo);
// The four white lines of width 30 through its centre.
void logoLines(platform::Surface& s, const LogoDisc& logo);

// The three maker lines at 8 points, line width 1, in the colour given. A
// line starts at its place, or further left where it would otherwise not end
// makerMargin inside the frame's right edge, but never within makerGap of
// the logo disc; where the widest line does not fit between the two, all
// three are printed smaller (down to makerMinSize).
void makerLines(platform::Surface& s, const std::array<QPointF, 3>& at, const QColor& color, double frameRight,
                const LogoDisc& disc);
constexpr double makerMargin = 100;
constexpr double makerGap = 60;
constexpr double makerMinSize = 4;
double makerLineX(const platform::Surface& s, double x, const QString& text, double frameRight);
// The texts of the maker lines (installation content): the publisher and
// its town, the year, the authors.
QString makerLine(int i); // i = 0..2
// The three groups on one line printed at x in the current font, spread
// over a box from left to right: the first near its left end, the second
// in the middle, the third near its right end.
QString spreadMakerLine(const platform::Surface& s, double x, double left, double right);

} // namespace rlv::printing
