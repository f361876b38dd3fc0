/*
 * Draws the building blocks of the printed pages on a Surface and leaves its settings changed, so
 * what is drawn next must set the font size, colour or line width it needs. A LogoDisc carries the
 * logo's place and radius: the disc and its white lines are drawn from it, and the maker lines
 * measure against it to stay clear. Widths are measured in the surface's current font, so the font
 * has to be set before a text is placed.
 */
#include "printing/page_elements.h"

#include "platform/basics.h"
#include "shell/installation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rlv::printing {

using namespace platform;

void startPage(Surface& s, double fontSize, int lineWidth)
{
    s.setFontName(QStringLiteral("arial"));
    s.setFontBold(true);
    s.setFontSize(fontSize);
    s.setFillStyle(FillStyle::Transparent);
    s.setDrawStyle(DrawStyle::Solid);
    s.setForeColor(colors::black);
    s.setDrawWidth(lineWidth);
}

void shadowBars(Surface& s, const Box& left, const Box& bottom)
{
    s.filledBox(left.x1, left.y1, left.x2, left.y2, colors::black);
    s.filledBox(bottom.x1, bottom.y1, bottom.x2, bottom.y2, colors::black);
}

// Sets only x: the line comes at the height the surface has reached, so a caller sets y once,
// before the first of a group.
void clientLine(Surface& s, double x, const QString& label, const QList<PrintItem>& values)
{
    s.setCurrentX(x);
    s.print(QList<PrintItem>{label, Tab(25), ":", Tab(27)} + values);
}

void rulesAndTitle(Surface& s, double x1, double x2, double yAbove, double yBelow, QPointF titleAt,
                   const QString& title)
{
    s.line(x1, yAbove, x2, yAbove);
    s.setFontSize(24);
    s.setCurrent(titleAt.x(), titleAt.y());
    s.print({title});
    s.line(x1, yBelow, x2, yBelow);
}

// With r = 1000 this is about 707, and the point 707 across and 707 down lies on the circle, so
// the diagonals end on the edge like the upright and level lines.
double LogoDisc::d() const
{
    return r * 0.5 * std::sqrt(2.0);
}

LogoDisc bPageLogo(double scaleWidth, double scaleHeight)
{
    return {scaleWidth / 8 * 5.7, scaleHeight / 16 * 14.5, roundHalfEven(scaleWidth * 0.09)};
}

LogoDisc coverLogo(double scaleWidth, double scaleHeight)
{
    return {scaleWidth / 8 * 5.6, scaleHeight / 16 * 13, scaleWidth * 0.14};
}

void logoDisc(Surface& s, const LogoDisc& logo)
{
    s.setDrawWidth(1);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(colors::green);
    s.circle(logo.x, logo.y, logo.r, colors::black);
    s.setFillStyle(FillStyle::Transparent);
}

// To be called after logoDisc, whose solid fill would cover the lines. White stays the fore colour
// afterwards.
void logoLines(Surface& s, const LogoDisc& logo)
{
    s.setDrawWidth(30);
    s.setForeColor(colors::white);
    const double x = logo.x, y = logo.y, r = logo.r, d = logo.d();
    s.line(x, y - r, x, y + r);
    s.line(x - r, y, x + r, y);
    s.line(x - d, y - d, x + d, y + d);
    s.line(x + d, y - d, x - d, y + d);
}

namespace {

// The first x right of the disc's centre from which a line of text between
// top and bottom keeps the gap to the disc.
double rightOfDisc(const LogoDisc& disc, double top, double bottom, double gap)
{
    // The height between the disc's centre and the nearest edge of the text strip, 0 when the
    // strip spans the centre. With r = 1000, gap 60 and a strip starting 500 below the centre, the
    // text may start about 935 right of the centre. A strip wholly clear of the disc gets minus
    // infinity, which sets no limit.
    const double dy = top > disc.y ? top - disc.y : bottom < disc.y ? disc.y - bottom : 0.0;
    const double reach = disc.r + gap;
    return dy >= reach ? -std::numeric_limits<double>::infinity() : disc.x + std::sqrt(reach * reach - dy * dy);
}

} // namespace

void makerLines(Surface& s, const std::array<QPointF, 3>& at, const QColor& color, double frameRight,
                const LogoDisc& disc)
{
    s.setForeColor(color);
    s.setDrawWidth(1);
    // 8 points, or as much smaller as the widest line needs to stand between
    // the disc and the frame.
    const auto fit = [&](int i) {
        const double y = at[size_t(i)].y();
        return rightOfDisc(disc, y, y + s.textHeight(), makerGap) + s.textWidth(makerLine(i))
               <= frameRight - makerMargin;
    };
    double size = 8;
    s.setFontSize(size);
    // Tries 8, 7.5, 7 and so on, measuring again each time, and stops at the smallest size even if
    // a line is still too wide.
    while (size > makerMinSize && !(fit(0) && fit(1) && fit(2)))
        s.setFontSize(size -= 0.5);
    for (int i = 0; i < 3; ++i) {
        const QString text = makerLine(i);
        const double y = at[size_t(i)].y();
        const double x = makerLineX(s, at[size_t(i)].x(), text, frameRight);
        // The disc wins over the frame: a line that is too wide even at the smallest size runs on
        // to the right, not into the logo.
        s.setCurrent(std::max(x, rightOfDisc(disc, y, y + s.textHeight(), makerGap)), y);
        s.print({text});
    }
}

double makerLineX(const Surface& s, double x, const QString& text, double frameRight)
{
    // With the frame at 11200 and a text 2000 wide the start is at most 9100: 9550 becomes 9100,
    // while 9000 stays.
    return std::min(x, frameRight - makerMargin - s.textWidth(text));
}

QString makerLine(int i)
{
    return installation().makerregels.value(i);
}

QString spreadMakerLine(const Surface& s, double x, double left, double right)
{
    // The publisher at x, the year centred in the box, the authors (with one
    // blank after them) ending as far from the right edge as x is from the
    // left; at least one blank between groups.
    const QString first = makerLine(0);
    const QString middle = makerLine(1);
    const QString last = makerLine(2) + QLatin1Char(' ');
    QString line = first + QLatin1Char(' ');
    const double middleAt = (left + right) / 2.0 - s.textWidth(middle) / 2.0;
    // A blank is added only while the middle group would still start at or before its place, so it
    // never overshoots unless the first group is itself too long.
    while (x + s.textWidth(line + QLatin1Char(' ')) <= middleAt)
        line += QLatin1Char(' ');
    line += middle + QLatin1Char(' ');
    // With x = 1000 in a box from 300 to 15900 the line ends at 15200 at most, if the groups leave
    // room for that.
    const double end = right - (x - left);
    while (x + s.textWidth(line + QLatin1Char(' ') + last) <= end)
        line += QLatin1Char(' ');
    return line + last;
}

} // namespace rlv::printing
