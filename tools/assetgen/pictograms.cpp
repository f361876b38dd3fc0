// Toolbar pictograms, 32 x 32 with transparency. Straight edges sit on pixel
// boundaries (1 px outlines on half-pixel coordinates) so they stay sharp.

#include "assetgen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace rlv::assetgen {

namespace {

// The shapes below use literal coordinates on a 32-pixel grid, so changing this constant resizes
// the canvas, the mirroring in arrow() and the letter band in followUpView(), but not the drawings
// themselves.
constexpr int kSize = 32;

const QColor kLine{150, 172, 172};    // text lines on paper
const QColor kKey{72, 104, 106};      // keyboard keys
const QColor kBlueDark{34, 78, 122};  // floppy outline
// Same values as kStopRedDark in groups.cpp; the two are separate constants, so a change here does
// not reach the stop sign there.
const QColor kRedDark{150, 52, 44};

// Gives each picture its own blank sheet. The fill is needed because a newly constructed QImage
// has uninitialised pixels, which would otherwise show around the shapes.
QImage canvas()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Miter joins and square caps keep corners and line ends angular; strokes that need soft ends use
// roundPen instead. A square cap adds half the pen width at each end, so a 1 px line from x 2.5 to
// 26.5 covers pixels 2..26.
QPen pen(const QColor& color, qreal width = 1.0)
{
    QPen p(color);
    p.setWidthF(width);
    p.setJoinStyle(Qt::MiterJoin);
    p.setCapStyle(Qt::SquareCap);
    return p;
}

// Rectangle whose 1 px outline covers exactly the pixels x..x+w-1, y..y+h-1.
QRectF cells(int x, int y, int w, int h)
{
    // A 1 px stroke spreads half a pixel to either side of its path. For cells(3, 3, 16, 26) the
    // path runs from x 3.5 to 18.5, so the stroke's outer edges fall on 3 and 19 and pixels 3..18
    // are covered. This is meant for antialiased painting; aliased code passes a plain QRect.
    return QRectF(x + 0.5, y + 0.5, w - 1, h - 1);
}

// Both end points have x 0, so the colour depends on y alone. Above top and below bottom the end
// colours simply continue.
QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor& a, const QColor& b)
{
    QLinearGradient g(QPointF(0, top), QPointF(0, bottom));
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// The hint belongs to the painter, not the image, so each new painter needs it again. Without it,
// slanted edges and small circles would come out jagged.
void begin(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// x and y give the top left pixel. The digit indexes the table unchecked, so it must be 0..9.
void drawPixelDigit(QPainter& painter, int digit, int x, int y, const QColor& color)
{
    // 3 x 5 pixel digits, one row per entry, most significant bit on the left.
    static const unsigned char font[10][5] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    };
    // 4 >> col tests bits 4, 2 and 1 for columns 0, 1 and 2. A row value of 5 (binary 101)
    // therefore fills the left and right pixels and leaves the middle one open.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (font[digit][row] & (4 >> col))
                painter.fillRect(QRect(x + col, y + row, 1, 1), color);
}

// Wheel for very small sizes: plain coloured sectors, a dark rim and a hub.
void drawSmallWheel(QPainter& painter, QPointF center, qreal radius)
{
    WheelStyle style;
    style.gap = 0;
    style.baseDisc = false;
    style.outline = 1.0;
    // All eight values are equal, unlike those in relavisor(), so this wheel shows no particular
    // profile.
    drawWheel(painter, center, radius, {1, 1, 1, 1, 1, 1, 1, 1}, style);
    // The hub changes the pen, the brush and the antialiasing hint. Saving the state lets callers
    // go on with their own settings, and it also means they can't count on antialiasing being on
    // afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::paper);
    painter.drawEllipse(center, radius * 0.22, radius * 0.22);
    painter.restore();
}

QImage einde()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    // Doorway with the door swung open towards the viewer.
    p.setPen(pen(colors::ink));
    p.setBrush(QColor(52, 86, 88));
    p.drawRect(cells(3, 3, 16, 26));
    p.setBrush(verticalGradient(3, 31, QColor(214, 156, 100), colors::wood));
    // The hinge side shares x 3.5 with the doorway and runs along its full height, 3.5 to 28.5.
    // The free side lies 3 pixels lower at the top and 2 at the bottom, which gives the impression
    // of an opened door.
    p.drawPolygon(QPolygonF({{3.5, 3.5}, {11.5, 6.5}, {11.5, 30.5}, {3.5, 28.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(colors::ink);
    p.drawEllipse(QPointF(9.5, 18), 1.2, 1.2);
    // Arrow leaving through the door.
    p.setPen(pen(kRedDark));
    p.setBrush(colors::red);
    p.drawPolygon(QPolygonF({{14.5, 13.5}, {22.5, 13.5}, {22.5, 8.5}, {30.5, 16}, {22.5, 23.5}, {22.5, 18.5}, {14.5, 18.5}}));
    return image;
}

QImage eindeSerie()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(kRedDark));
    p.setBrush(verticalGradient(2, 30, QColor(226, 112, 98), colors::red));
    p.drawEllipse(QPointF(16, 16), 14, 14);
    // Power symbol: open circle with a bar through the gap.
    p.setPen(roundPen(colors::paper, 2.6));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 60 and sweeping -300 ends at 120 degrees, which leaves a 60 degree gap centred on the top,
    // where the bar goes.
    p.drawArc(QRectF(9, 9.5, 14, 14), 60 * 16, -300 * 16);
    p.drawLine(QPointF(16, 7.5), QPointF(16, 15.5));
    return image;
}

QImage relavisor()
{
    QImage image = canvas();
    QPainter p(&image);
    WheelStyle style;
    style.ringWidth = 4.2;
    style.gap = 1.0;
    style.outline = 1.0;
    // Radius 15.5 around 16 puts the rim at 0.5 and 31.5, so the wheel uses nearly the whole
    // canvas.
    drawWheel(p, QPointF(16, 16), 15.5, {1.0, 0.78, 0.92, 0.66, 0.58, 0.74, 0.86, 1.0}, style);
    return image;
}

QImage volgsysteem()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    // Time line with an arrow: measurements follow each other.
    p.setPen(pen(colors::ink));
    p.drawLine(QPointF(2.5, 25.5), QPointF(26.5, 25.5));
    p.setPen(Qt::NoPen);
    p.setBrush(colors::ink);
    p.drawPolygon(QPolygonF({{26, 22}, {30.5, 25.5}, {26, 29}}));
    p.setBrush(colors::teal);
    // The dots and the wheels share the centres x 5.5, 16 and 26.5, so each dot sits right below
    // its wheel. The last dot overlaps the arrowhead and must be drawn after it.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(5.5 + 10.5 * i, 25.5), 1.8, 1.8);
    // A pitch of 10.5 with radius 5 leaves half a pixel between neighbouring wheels, and the last
    // one ends at x 31.5. A larger radius would make them touch or run off the canvas.
    for (int i = 0; i < 3; ++i)
        drawSmallWheel(p, QPointF(5.5 + 10.5 * i, 14), 5.0);
    return image;
}

QImage over()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(kBlueDark));
    p.setBrush(verticalGradient(2, 30, QColor(92, 150, 204), colors::blue));
    p.drawEllipse(QPointF(16, 16), 14, 14);
    // Without a pen the overlapping stem, serif and foot merge into one letter; an outline would
    // show the joints between them.
    p.setPen(Qt::NoPen);
    p.setBrush(colors::paper);
    p.drawEllipse(QPointF(16, 9.2), 2.3, 2.3);
    p.drawRoundedRect(QRectF(13.8, 13, 4.4, 11.5), 1, 1);
    p.drawRect(QRectF(12.2, 13, 3, 2));
    p.drawRoundedRect(QRectF(11.8, 22.4, 8.4, 2.3), 0.8, 0.8);
    return image;
}

// helpDisc() in groups.cpp draws the same disc and hook for a smaller size, with a slightly
// heavier stroke and dot. It has its own copy of the coordinates, so a change to the shape has to
// be made in both.
QImage help()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(colors::tealDark));
    p.setBrush(verticalGradient(2, 30, QColor(36, 156, 154), colors::teal));
    p.drawEllipse(QPointF(16, 16), 14, 14);
    // Question mark: a hook and a dot.
    QPainterPath hook;
    const QRectF arc(11, 6.5, 10, 10);
    // Moves to the start of the arc first; otherwise arcTo would join it to the path's origin with
    // a straight line. The sweep of -235 runs clockwise from 160 degrees over the top to -75, just
    // right of the lowest point, where the curve into the stem takes over.
    hook.arcMoveTo(arc, 160);
    hook.arcTo(arc, 160, -235);
    hook.quadTo(QPointF(16, 15), QPointF(16, 18.2));
    p.setPen(roundPen(colors::paper, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::paper);
    p.drawEllipse(QPointF(16, 23.6), 2.0, 2.0);
    return image;
}

QImage vragenlijst()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(colors::ink));
    p.setBrush(colors::paper);
    p.drawRect(cells(4, 2, 20, 27));
    for (int i = 0; i < 3; ++i) {
        // Rows start at y 6, 13 and 20. Each has a 5 pixel box with two text lines beside it, and
        // only the first box is filled, as if answered.
        const int y = 6 + 7 * i;
        p.setPen(pen(colors::tealDark));
        p.setBrush(i == 0 ? colors::tealSoft : colors::paper);
        p.drawRect(cells(7, y, 5, 5));
        p.fillRect(QRect(14, y + 1, 7, 1), kLine);
        p.fillRect(QRect(14, y + 3, 5, 1), kLine);
    }
    // Pencil, tip down-left, resting across the sheet.
    p.translate(16.5, 27.5);
    // The origin is now the pencil's tip, and the local x axis runs up and to the right. The
    // pencil is 20.8 long, so its far end lands near (29.3, 11.1). The transform stays in force
    // until the end, so the sheet has to be drawn before it.
    p.rotate(-52);
    p.setPen(pen(colors::ink, 0.9));
    p.setBrush(QColor(240, 212, 170));
    p.drawPolygon(QPolygonF({{0, 0}, {5, -2.6}, {5, 2.6}}));
    p.setBrush(colors::amber);
    p.drawRect(QRectF(5, -2.6, 11, 5.2));
    p.setBrush(colors::grey);
    p.drawRect(QRectF(16, -2.6, 1.8, 5.2));
    p.setBrush(QColor(226, 134, 142));
    p.drawRoundedRect(QRectF(17.8, -2.6, 3, 5.2), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::ink);
    // The lead's corners (1.9, ±1) lie on the edges of the wooden cone, which widens by 2.6 over a
    // length of 5, so the point keeps its shape.
    p.drawPolygon(QPolygonF({{0, 0}, {1.9, -1}, {1.9, 1}}));
    return image;
}

QImage typin()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(colors::ink));
    p.setBrush(verticalGradient(8, 25, QColor(246, 249, 249), colors::paperShade));
    p.drawRoundedRect(cells(1, 8, 30, 17), 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
            p.fillRect(QRect(4 + 4 * col, 11 + 4 * row, 3, 3), kKey);
    p.fillRect(QRect(4, 19, 3, 3), kKey);
    // Keys are 3 pixels wide with a 1 pixel gap. The space bar takes the place of four keys, 4 * 4
    // - 1 = 15 pixels, and so stays in line with the columns above.
    p.fillRect(QRect(8, 19, 15, 3), colors::teal);
    p.fillRect(QRect(24, 19, 3, 3), kKey);
    return image;
}

QImage wielen()
{
    QImage image = canvas();
    QPainter p(&image);
    // Radius 7.5 at x 8 and 24 gives the spans 0.5..15.5 and 16.5..31.5, with one pixel between
    // the wheels.
    drawSmallWheel(p, QPointF(8, 16), 7.5);
    drawSmallWheel(p, QPointF(24, 16), 7.5);
    return image;
}

QImage cijfers()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Table: header row and two rows of three numbers.
    p.fillRect(QRect(2, 4, 28, 25), colors::paper);
    p.fillRect(QRect(2, 4, 28, 6), colors::teal);
    const QColor grid(170, 192, 192);
    p.fillRect(QRect(2, 19, 28, 1), grid);
    p.fillRect(QRect(11, 10, 1, 19), grid);
    p.fillRect(QRect(20, 10, 1, 19), grid);
    p.fillRect(QRect(11, 4, 1, 6), colors::tealDark);
    p.fillRect(QRect(20, 4, 1, 6), colors::tealDark);
    p.setPen(pen(colors::ink));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(2, 4, 27, 24)); // aliased: covers x 2..29, y 4..28
    // Drawn after the column lines, which also start at y 10, so that the line under the header is
    // unbroken.
    p.fillRect(QRect(2, 10, 28, 1), colors::ink);
    // The digits start at x 5, 14 and 23 and at y 12 and 21, which keeps them clear of the grid
    // lines at x 11 and 20 and y 19. A change to the grid must be matched in these steps of 9.
    const int digits[2][3] = {{3, 7, 5}, {8, 2, 6}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            drawPixelDigit(p, digits[row][col], 5 + 9 * col, 12 + 9 * row, colors::ink);
    return image;
}

QImage verslag()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(colors::ink));
    p.setBrush(colors::paper);
    p.drawPolygon(QPolygonF({{5.5, 1.5}, {20.5, 1.5}, {26.5, 7.5}, {26.5, 29.5}, {5.5, 29.5}}));
    p.setBrush(colors::paperShade);
    // The fold's long side is the slanted edge of the sheet above, so its corner points must
    // change along with the sheet's.
    p.drawPolygon(QPolygonF({{20.5, 1.5}, {20.5, 7.5}, {26.5, 7.5}}));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(8, 6, 9, 2), colors::teal);
    // Last pixel column of each text line, inclusive, hence the + 1 in the width: an end of 23
    // gives 23 - 8 + 1 = 16 pixels, and the closing line ending at 16 gives 9.
    const int ends[] = {23, 22, 23, 21, 23, 16};
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRect(8, 11 + 3 * i, ends[i] - 8 + 1, 1), kLine);
    return image;
}

QImage handelingsplan()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(colors::ink));
    p.setBrush(colors::paper);
    p.drawRect(cells(4, 3, 24, 27));
    // Clip at the top.
    p.setBrush(colors::grey);
    p.drawRoundedRect(cells(11, 1, 10, 5), 1, 1);
    for (int i = 0; i < 3; ++i) {
        const int y = 9 + 7 * i;
        // Switched off again on every pass, because the tick of the previous row turned it on.
        // With antialiasing the box outline on whole coordinates would blur over two pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen(colors::ink));
        p.setBrush(colors::paper);
        p.drawRect(QRect(7, y, 5, 5));
        p.fillRect(QRect(15, y + 2, 10, 2), kLine);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The first two rows are ticked and the third stays open. The tick reaches x 14.2, beyond
        // the box, so it goes on after the box.
        if (i < 2) {
            p.setPen(roundPen(colors::green, 2.1));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({{8.2, y + 2.8}, {10.2, y + 5.0}, {14.2, y - 0.8}}));
        }
    }
    return image;
}

QImage laden()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    // Back of the folder with its tab.
    p.setPen(pen(colors::ink));
    p.setBrush(colors::amberDark);
    p.drawPolygon(QPolygonF({{2.5, 9.5}, {10.5, 9.5}, {12.5, 11.5}, {26.5, 11.5}, {26.5, 28.5}, {2.5, 28.5}}));
    // Arrow coming out of the folder.
    p.setPen(pen(QColor(30, 96, 60)));
    p.setBrush(colors::green);
    // The tail runs down to y 22.5, but the flap drawn next starts at 16.5 and hides it. That
    // order is what makes the arrow seem to rise from inside the folder.
    p.drawPolygon(QPolygonF({{18.5, 22.5}, {18.5, 10.5}, {14.5, 10.5}, {21.5, 2.5}, {28.5, 10.5}, {24.5, 10.5}, {24.5, 22.5}}));
    // Front flap, tilted open.
    p.setPen(pen(colors::ink));
    p.setBrush(verticalGradient(16, 28, QColor(246, 200, 110), colors::amber));
    p.drawPolygon(QPolygonF({{6.5, 16.5}, {30.5, 16.5}, {26.5, 28.5}, {2.5, 28.5}}));
    return image;
}

QImage bewaren()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(kBlueDark));
    p.setBrush(verticalGradient(3, 29, QColor(84, 142, 196), colors::blue));
    p.drawPolygon(QPolygonF({{3.5, 3.5}, {24.5, 3.5}, {28.5, 7.5}, {28.5, 28.5}, {3.5, 28.5}}));
    p.setRenderHint(QPainter::Antialiasing, false);
    // Metal shutter with its window.
    p.setPen(pen(kBlueDark));
    p.setBrush(QColor(214, 222, 226));
    // An aliased drawRect outline covers one pixel more than the QRect's size, here x 9..22 and y
    // 3..12, whereas fillRect covers exactly the size given. The top row coincides with the
    // outline of the disk.
    p.drawRect(QRect(9, 3, 13, 9));
    p.fillRect(QRect(17, 5, 3, 6), kBlueDark);
    // Label.
    p.setPen(pen(kBlueDark));
    p.setBrush(colors::paper);
    p.drawRect(QRect(7, 16, 18, 12));
    p.fillRect(QRect(9, 19, 14, 1), kLine);
    p.fillRect(QRect(9, 22, 14, 1), kLine);
    p.fillRect(QRect(9, 25, 9, 1), kLine);
    return image;
}

QImage adressen()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(pen(colors::ink));
    p.setBrush(colors::paper);
    p.drawRect(cells(2, 7, 28, 19));
    // Lower folds, then the closed flap on top.
    p.setPen(roundPen(colors::grey.darker(115), 1.0));
    // The folds stop where the flap's edge passes: at x 12.5 that edge is at about y 16. The flap
    // comes later, so its outline covers the ends of the folds.
    p.drawLine(QPointF(2.5, 25.5), QPointF(12.5, 16.5));
    p.drawLine(QPointF(29.5, 25.5), QPointF(19.5, 16.5));
    p.setPen(pen(colors::ink));
    p.setBrush(colors::tealPale);
    p.drawPolygon(QPolygonF({{2.5, 7.5}, {16, 19}, {29.5, 7.5}}));
    return image;
}

QImage printen()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Paper going in.
    p.setPen(pen(colors::ink));
    p.setBrush(colors::paper);
    // The sheet reaches y 12 while the body starts at 11, so the body hides its lower edge.
    p.drawRect(QRect(9, 2, 13, 10));
    // Body.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(verticalGradient(11, 24, QColor(222, 230, 230), QColor(176, 190, 190)));
    p.drawRoundedRect(cells(2, 11, 28, 13), 2, 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(7, 19, 18, 2), colors::ink);
    // Printed sheet coming out.
    p.setPen(pen(colors::ink));
    p.setBrush(colors::paper);
    // Starts on the lower row of the slot and runs past the bottom of the body, so the sheet seems
    // to hang out of the printer.
    p.drawRect(QRect(9, 20, 13, 9));
    p.fillRect(QRect(11, 23, 9, 1), kLine);
    p.fillRect(QRect(11, 26, 6, 1), kLine);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::green);
    p.drawEllipse(QPointF(25.5, 15.0), 1.5, 1.5);
    return image;
}

QImage arrow(bool right)
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    if (!right) {
        // Together with the scale this maps x to 32 - x. The arrow spans 3.5 to 28.5, which
        // mirrors onto itself, so both directions fill the same columns; the shading varies only
        // with y and stays the same.
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    p.setPen(pen(colors::tealDark));
    p.setBrush(verticalGradient(5, 27, QColor(40, 162, 160), colors::teal));
    p.drawPolygon(QPolygonF({{3.5, 12.5}, {15.5, 12.5}, {15.5, 5.5}, {28.5, 16}, {15.5, 26.5}, {15.5, 19.5}, {3.5, 19.5}}));
    return image;
}

// A follow-up view: small wheels side by side, with the letter of the view
// ("A", "B") below; both letters for the view of both.
QImage followUpView(const QString& letters)
{
    QImage image = canvas();
    QPainter p(&image);
    drawSmallWheel(p, QPointF(9, 10), 6.5);
    drawSmallWheel(p, QPointF(23, 10), 6.5);
    // Set here because drawSmallWheel() restores the painter to the state it was given.
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the letters independent of the screen resolution. If the named family
    // is not installed, Qt picks a substitute and the letters may look different.
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colors::tealDark);
    p.drawText(QRect(0, 18, kSize, 14), Qt::AlignCenter, letters);
    return image;
}

// Segment names: a wheel with name lines beside it.
QImage segmentNames()
{
    QImage image = canvas();
    QPainter p(&image);
    drawSmallWheel(p, QPointF(11, 16), 8.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Lines alternate between 8 and 5 pixels wide, like names of different length, and start at x
    // 22, just clear of the wheel that ends at 19.5.
    for (int row = 0; row < 4; ++row)
        p.fillRect(QRect(22, 7 + row * 5, 8 - (row % 2) * 3, 2), kLine.darker(140));
    return image;
}

} // namespace

// The file names are part of the result: generate() in main.cpp saves each picture under its name
// in the same folder as those of drawQuestionnairePictograms(). A name used in both lists would
// make the later picture replace the earlier one.
QList<NamedImage> drawPictograms()
{
    return {
        {QStringLiteral("einde.png"), einde()},
        {QStringLiteral("einde_serie.png"), eindeSerie()},
        {QStringLiteral("relavisor.png"), relavisor()},
        {QStringLiteral("volgsysteem.png"), volgsysteem()},
        {QStringLiteral("over.png"), over()},
        {QStringLiteral("help.png"), help()},
        {QStringLiteral("vragenlijst.png"), vragenlijst()},
        {QStringLiteral("typin.png"), typin()},
        {QStringLiteral("wielen.png"), wielen()},
        {QStringLiteral("cijfers.png"), cijfers()},
        {QStringLiteral("verslag.png"), verslag()},
        {QStringLiteral("handelingsplan.png"), handelingsplan()},
        {QStringLiteral("laden.png"), laden()},
        {QStringLiteral("bewaren.png"), bewaren()},
        {QStringLiteral("adressen.png"), adressen()},
        {QStringLiteral("printen.png"), printen()},
        {QStringLiteral("vorige.png"), arrow(false)},
        {QStringLiteral("volgende.png"), arrow(true)},
        {QStringLiteral("volg_a.png"), followUpView(QStringLiteral("A"))},
        {QStringLiteral("volg_b.png"), followUpView(QStringLiteral("B"))},
        {QStringLiteral("volg_ab.png"), followUpView(QStringLiteral("A B"))},
        {QStringLiteral("segmentnamen.png"), segmentNames()},
    };
}

} // namespace rlv::assetgen
