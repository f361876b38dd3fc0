// Pictures of the questionnaire screens: the ten group reactions of B2 (as
// pictograms on the choice buttons and as bitmaps on the confirm button) and
// the pictures of the close, help, back and next buttons.
//
// A group reaction is drawn as three boxes side by side, marked plus (reacts
// clearly), circle (within normal bounds) and minus (hardly or not), holding
// three, two or one small figures for the whole group, the majority or the
// minority. The mark's band goes from strong to pale, so the boxes read from
// "clearly" to "hardly" at a glance; the figures are the same in every box,
// so that counting them is all it takes.

#include "assetgen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace rlv::assetgen {

namespace {

enum class Sign { Plus, Circle, Minus };

struct GroupCode {
    int counts[3]; // figures in the plus, circle and minus boxes
    const char* bitmap;
};

// In code order 0..9.
constexpr GroupCode kGroupCodes[10] = {
    {{3, 0, 0}, "+++.bmp"}, {{2, 1, 0}, "++0.bmp"}, {{2, 0, 1}, "++-.bmp"},
    {{1, 2, 0}, "+00.bmp"}, {{1, 1, 1}, "+0-.bmp"}, {{1, 0, 2}, "plusminmin.bmp"},
    {{0, 3, 0}, "000.bmp"}, {{0, 2, 1}, "00-.bmp"}, {{0, 1, 2}, "nulminmin.bmp"},
    {{0, 0, 3}, "minminmin.bmp"},
};

const QColor kBand[3] = {colors::tealDark, colors::tealSoft, colors::paperShade};
const QColor kMark[3] = {colors::paper, colors::paper, colors::ink};
const QColor kFigure = colors::ink;
const QColor kButtonFace{240, 240, 240}; // behind the bitmaps, as on a plain button
const QColor kStopRed = colors::red;
const QColor kStopRedDark{150, 52, 44};

QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The mark of a box, centred on center, size the height of the band.
void drawMark(QPainter& p, Sign sign, QPointF center, qreal size, const QColor& color)
{
    const qreal arm = size * 0.30;
    const qreal stroke = std::max<qreal>(1.5, size * 0.16);
    p.setPen(roundPen(color, stroke));
    p.setBrush(Qt::NoBrush);
    switch (sign) {
    case Sign::Plus:
        p.drawLine(QPointF(center.x() - arm, center.y()), QPointF(center.x() + arm, center.y()));
        p.drawLine(QPointF(center.x(), center.y() - arm), QPointF(center.x(), center.y() + arm));
        break;
    case Sign::Circle:
        p.drawEllipse(center, arm * 0.95, arm * 0.95);
        break;
    case Sign::Minus:
        p.drawLine(QPointF(center.x() - arm, center.y()), QPointF(center.x() + arm, center.y()));
        break;
    }
}

// A small standing figure: a head and rounded shoulders, feet on bottom.
void drawFigure(QPainter& p, qreal centerX, qreal bottom, qreal height)
{
    const qreal headRadius = height * 0.16;
    const qreal bodyWidth = height * 0.42;
    const qreal bodyTop = bottom - height + 2 * headRadius + height * 0.06;
    const qreal shoulder = bodyWidth * 0.42;

    p.setPen(Qt::NoPen);
    p.setBrush(kFigure);
    p.drawEllipse(QPointF(centerX, bottom - height + headRadius), headRadius, headRadius);

    QPainterPath body;
    const qreal left = centerX - bodyWidth / 2;
    const qreal right = centerX + bodyWidth / 2;
    body.moveTo(left, bottom);
    body.lineTo(left, bodyTop + shoulder);
    body.quadTo(left, bodyTop, left + shoulder, bodyTop);
    body.lineTo(right - shoulder, bodyTop);
    body.quadTo(right, bodyTop, right, bodyTop + shoulder);
    body.lineTo(right, bottom);
    body.closeSubpath();
    p.drawPath(body);
}

// One box with its mark band and its figures; box is in whole pixels.
void drawBox(QPainter& p, const QRect& box, Sign sign, int figures)
{
    const int index = int(sign);
    const qreal radius = std::max<qreal>(2.0, box.height() * 0.09);
    const QRectF outline(box.x() + 0.5, box.y() + 0.5, box.width() - 1, box.height() - 1);
    const int bandHeight = int(std::lround(box.height() * 0.32));

    p.setPen(Qt::NoPen);
    p.setBrush(colors::panel);
    p.drawRoundedRect(outline, radius, radius);

    // The band is the top of the rounded box.
    p.save();
    p.setClipRect(QRect(box.x(), box.y(), box.width(), bandHeight));
    p.setBrush(kBand[index]);
    p.drawRoundedRect(outline, radius, radius);
    p.restore();

    p.setPen(roundPen(colors::ink, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outline, radius, radius);
    p.drawLine(QPointF(box.x() + 0.5, box.y() + bandHeight + 0.5),
               QPointF(box.x() + box.width() - 0.5, box.y() + bandHeight + 0.5));

    drawMark(p, sign, QPointF(box.x() + box.width() / 2.0, box.y() + (bandHeight + 1) / 2.0), bandHeight,
             kMark[index]);

    if (figures <= 0)
        return;
    const qreal areaTop = box.y() + bandHeight + 1;
    const qreal bottom = box.y() + box.height() - std::max<qreal>(2.0, box.height() * 0.07);
    const qreal height = (bottom - areaTop) * 0.86;
    const qreal pitch = (box.width() - 4.0) / 3.0; // room for three, side by side
    const qreal middle = box.x() + box.width() / 2.0;
    for (int i = 0; i < figures; ++i) {
        const qreal offset = (i - (figures - 1) / 2.0) * pitch;
        drawFigure(p, middle + offset, bottom, height);
    }
}

// The three boxes of a group code across an image; gap pixels between them.
void drawGroup(QPainter& p, const GroupCode& code, int width, int height, int gap)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    const int boxWidth = (width - 2 * gap) / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect box(i * (boxWidth + gap), 0, boxWidth, height);
        drawBox(p, box, Sign(i), code.counts[i]);
    }
}

// Choice button face: 105 x 35, transparent between the boxes.
QImage groupPictogram(const GroupCode& code)
{
    QImage image = transparentCanvas(105, 35);
    QPainter p(&image);
    drawGroup(p, code, 105, 35, 3);
    return image;
}

// Picture on the confirm button, beside the chosen text: 126 x 42.
QImage groupBitmap(const GroupCode& code)
{
    QImage image(126, 42, QImage::Format_RGB32);
    image.fill(kButtonFace);
    QPainter p(&image);
    drawGroup(p, code, 126, 42, 3);
    return image;
}

// Stop sign: the questionnaire ends and the answers are lost. The pressed
// picture is darker and sits one pixel lower and to the right.
QImage stopSign(int size, bool pressed)
{
    QImage image = transparentCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal shift = pressed ? 1.0 : 0.0;
    const QPointF center(size / 2.0 + shift, size / 2.0 + shift);
    const qreal radius = size / 2.0 - 1.5;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const qreal angle = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << center + QPointF(std::cos(angle), std::sin(angle)) * radius;
    }
    QLinearGradient fill(QPointF(0, center.y() - radius), QPointF(0, center.y() + radius));
    const QColor top = pressed ? kStopRed.darker(118) : kStopRed.lighter(112);
    const QColor low = pressed ? kStopRed.darker(135) : kStopRed;
    fill.setColorAt(0, top);
    fill.setColorAt(1, low);
    p.setPen(roundPen(kStopRedDark, 1.0));
    p.setBrush(fill);
    p.drawPolygon(octagon);
    // A thin light rim inside, as on a road sign.
    QPolygonF rim;
    for (const QPointF& corner : std::as_const(octagon))
        rim << center + (corner - center) * 0.80;
    p.setPen(roundPen(QColor(255, 255, 255, 150), std::max<qreal>(1.0, size / 24.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(rim);
    // The cross.
    const qreal arm = radius * 0.36;
    p.setPen(roundPen(colors::paper, std::max<qreal>(2.0, size * 0.11)));
    p.drawLine(center + QPointF(-arm, -arm), center + QPointF(arm, arm));
    p.drawLine(center + QPointF(-arm, arm), center + QPointF(arm, -arm));
    return image;
}

// Help: a question mark in a teal disc, the toolbar's help picture at a
// smaller size.
QImage helpDisc(int size)
{
    QImage image = transparentCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 32.0, size / 32.0);
    QPen outline(colors::tealDark);
    outline.setWidthF(32.0 / size);
    p.setPen(outline);
    QLinearGradient fill(QPointF(0, 2), QPointF(0, 30));
    fill.setColorAt(0, QColor(36, 156, 154));
    fill.setColorAt(1, colors::teal);
    p.setBrush(fill);
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    QPainterPath hook;
    const QRectF arc(11, 6.5, 10, 10);
    hook.arcMoveTo(arc, 160);
    hook.arcTo(arc, 160, -235);
    hook.quadTo(QPointF(16, 15), QPointF(16, 18.2));
    p.setPen(roundPen(colors::paper, 3.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::paper);
    p.drawEllipse(QPointF(16, 23.8), 2.2, 2.2);
    return image;
}

// A flat arrow filling width x height, pointing left or right.
QImage flatArrow(int width, int height, bool right)
{
    QImage image = transparentCanvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!right) {
        p.translate(width, 0);
        p.scale(-1, 1);
    }
    const qreal top = 0.5;
    const qreal bottom = height - 0.5;
    const qreal middle = height / 2.0;
    const qreal head = std::min<qreal>(width * 0.45, height * 0.95); // length of the head
    const qreal shaft = height * 0.22;                                // half thickness of the shaft
    const qreal tip = width - 0.5;
    const qreal neck = tip - head;
    QLinearGradient fill(QPointF(0, top), QPointF(0, bottom));
    fill.setColorAt(0, QColor(40, 162, 160));
    fill.setColorAt(1, colors::teal);
    p.setPen(roundPen(colors::tealDark, 1.0));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{0.5, middle - shaft},
                             {neck, middle - shaft},
                             {neck, top},
                             {tip, middle},
                             {neck, bottom},
                             {neck, middle + shaft},
                             {0.5, middle + shaft}}));
    return image;
}

} // namespace

QList<NamedImage> drawGroupPictures()
{
    QList<NamedImage> pictures;
    for (const GroupCode& code : kGroupCodes)
        pictures.append({QString::fromLatin1(code.bitmap), groupBitmap(code)});
    return pictures;
}

QList<NamedImage> drawQuestionnairePictograms()
{
    QList<NamedImage> pictograms;
    for (int k = 0; k < 10; ++k)
        pictograms.append({QStringLiteral("groepskeuze_%1.png").arg(k), groupPictogram(kGroupCodes[k])});
    pictograms.append({QStringLiteral("vragenlijst_stop.png"), stopSign(32, false)});
    pictograms.append({QStringLiteral("vragenlijst_stop_in.png"), stopSign(32, true)});
    pictograms.append({QStringLiteral("vragenlijst_vorige.png"), flatArrow(30, 18, false)});
    pictograms.append({QStringLiteral("vragenlijst_volgende.png"), flatArrow(30, 18, true)});
    pictograms.append({QStringLiteral("vragenlijst_b2_stop.png"), stopSign(25, false)});
    pictograms.append({QStringLiteral("vragenlijst_b2_help.png"), helpDisc(25)});
    pictograms.append({QStringLiteral("vragenlijst_b2_terug.png"), flatArrow(52, 19, false)});
    return pictograms;
}

} // namespace rlv::assetgen
