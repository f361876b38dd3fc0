/*
 * Paints raster pictures with QPainter and hands each back as a finished QImage: splash panels
 * with a wheel chart and a title, a round icon on a transparent ground, and a faceless portrait.
 * The opening pictures are laid out for one fixed size, while the portrait scales with the size it
 * is given. Later shapes cover earlier ones, so the order of the drawing calls is part of each
 * design: panel, shadow, wheel, then text. The helpers share one painter and most leave their pen,
 * brush, font and render hints behind, so each step sets what it needs.
 */
#include "assetgen.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>

namespace rlv::assetgen {

namespace {

// The wheel position and text columns further down are literal pixels chosen for 600 x 400;
// changing the size means moving those too.
constexpr int kOpeningWidth = 600;
constexpr int kOpeningHeight = 400;

const QString kProgramName = QStringLiteral("Relavisor");
const QString kEdition = QStringLiteral("Brumo v.3");
const QString kSubtitle = QStringLiteral("Relaties tussen kind, opvoeder en groep in beeld");

// A pleasant, uneven profile for the decorative wheels.
constexpr WheelValues kMainWheel = {0.86, 0.66, 0.92, 0.58, 0.44, 0.62, 0.74, 0.96};

// Leaves antialiasing off and its own pen and brush on the painter; callers that draw curves
// afterwards have to switch smoothing back on.
void drawPanel(QPainter& painter, const QRect& rect)
{
    QLinearGradient background(rect.topLeft(), rect.bottomLeft());
    background.setColorAt(0.0, QColor(252, 251, 247));
    background.setColorAt(1.0, QColor(236, 243, 241));
    painter.fillRect(rect, background);

    // Without smoothing the whole-pixel edges stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Dark edge against the window frame, then a fine inner rule.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::tealDark);
    const int edge = 3;
    painter.drawRect(QRect(rect.left(), rect.top(), rect.width(), edge));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: for 400 rows it is 399,
    // and the strip starts at 397 and covers 397 to 399.
    painter.drawRect(QRect(rect.left(), rect.bottom() - edge + 1, rect.width(), edge));
    painter.drawRect(QRect(rect.left(), rect.top(), edge, rect.height()));
    painter.drawRect(QRect(rect.right() - edge + 1, rect.top(), edge, rect.height()));

    QPen rule(QColor(176, 210, 207));
    rule.setWidth(1);
    painter.setPen(rule);
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen draws the right and bottom lines one pixel past the QRect, so those sides
    // are pulled in by 10 instead of 9. At 600 wide the lines fall on columns 9 and 590, leaving
    // nine pixels on either side.
    painter.drawRect(rect.adjusted(9, 9, -10, -10));
}

// Has to run before the wheel it belongs to, which then covers the middle. It restores the
// painter, so the caller's settings survive.
void drawSoftShadow(QPainter& painter, QPointF center, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF shadowCenter = center + QPointF(0, radius * 0.06);
    QRadialGradient shadow(shadowCenter, radius * 1.08);
    // Up to the first stop the colour is flat, and 0.86 of 1.08 radius is about 0.93 radius, so
    // the fade begins just under the wheel's rim. With radius 128 the centre drops 7.68 and the
    // shadow shows about 18 pixels below the wheel but under 3 above it.
    shadow.setColorAt(0.86, QColor(20, 70, 70, 60));
    shadow.setColorAt(1.0, QColor(20, 70, 70, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCenter, radius * 1.08, radius * 1.08);
    painter.restore();
}

// The point is the left end of the text's baseline, not its top corner, so callers working from a
// top edge add the font's ascent first.
void drawText(QPainter& painter, const QFont& font, const QColor& color, QPointF baseline, const QString& text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(baseline, text);
}

// Stacks name, edition, rule and subtitle downwards, each placed from the measured metrics of the
// one above, so a different name size moves everything below it along.
void drawNameBlock(QPainter& painter, qreal left, qreal width, qreal top, bool withSubtitle)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const QFont nameFont = fittingFont(kProgramName, width, 60, true);
    const QFontMetricsF nameMetrics(nameFont);
    const qreal nameBaseline = top + nameMetrics.ascent();
    drawText(painter, nameFont, colors::tealDark, QPointF(left, nameBaseline), kProgramName);

    // Relies on a name font sized in pixels, because pixelSize() gives -1 for one sized in points.
    // A 60 pixel name gives 27.6 here.
    const QFont editionFont = makeFont(nameFont.pixelSize() * 0.46, false);
    const QFontMetricsF editionMetrics(editionFont);
    const qreal editionBaseline = nameBaseline + nameMetrics.descent() + editionMetrics.ascent() + 4;
    drawText(painter, editionFont, colors::inkSoft, QPointF(left + 2, editionBaseline), kEdition);

    const qreal ruleY = editionBaseline + editionMetrics.descent() + 14;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::teal);
    // The bars run from left + 2 to left + 58 and from left + 62 to left + 76, a gap of four. The
    // pen is off because the text colour would otherwise outline them.
    painter.drawRoundedRect(QRectF(left + 2, ruleY, 56, 4), 2, 2);
    painter.setBrush(colors::amber);
    painter.drawRoundedRect(QRectF(left + 62, ruleY, 14, 4), 2, 2);

    if (withSubtitle) {
        const QFont subtitleFont = makeFont(16, false);
        painter.setFont(subtitleFont);
        painter.setPen(colors::ink);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WordWrap);
        painter.drawText(QRectF(left + 2, ruleY + 18, width - 2, 80), kSubtitle, option);
    }
}

// A new QImage holds undefined pixels, so it is filled before anything is painted.
QImage newOpaqueImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colors::panel);
    return image;
}

// The flag changes three things together: the subtitle, the lightness of the segments and the
// height at which the name block starts.
QImage drawMainOrQuestionnaire(bool withSubtitle)
{
    QImage image = newOpaqueImage(kOpeningWidth, kOpeningHeight);
    QPainter painter(&image);
    drawPanel(painter, image.rect());

    const QPointF center(168, 200);
    const qreal radius = 128;
    drawSoftShadow(painter, center, radius);

    WheelStyle style;
    style.ringWidth = 15;
    style.gap = 3;
    style.gridRings = 3;
    style.segmentLightness = withSubtitle ? 0.0 : 0.18;
    drawWheel(painter, center, radius, kMainWheel, style);

    // The wheel ends at x = 168 + 128 = 296, so the text starts 28 pixels further on and its
    // column ends at 568. Without a subtitle the shorter block starts 16 pixels lower.
    drawNameBlock(painter, 324, 244, withSubtitle ? 122 : 138, withSubtitle);
    // The painter must let go of the image before the image is returned.
    painter.end();
    return image;
}

QImage drawFollowUp()
{
    QImage image = newOpaqueImage(kOpeningWidth, kOpeningHeight);
    QPainter painter(&image);
    drawPanel(painter, image.rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // Title: name and edition centred on one baseline.
    const QFont nameFont = makeFont(50, true);
    const QFont editionFont = makeFont(24, false);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF editionMetrics(editionFont);
    const qreal spacing = 16;
    const qreal titleWidth = nameMetrics.horizontalAdvance(kProgramName) + spacing
                             + editionMetrics.horizontalAdvance(kEdition);
    const qreal titleLeft = (kOpeningWidth - titleWidth) / 2;
    const qreal baseline = 104;
    drawText(painter, nameFont, colors::tealDark, QPointF(titleLeft, baseline), kProgramName);
    drawText(painter, editionFont, colors::inkSoft,
             QPointF(titleLeft + nameMetrics.horizontalAdvance(kProgramName) + spacing, baseline), kEdition);

    // A row of measurements: the profile shifts a little from one to the next.
    constexpr int count = 5;
    const qreal radius = 44;
    const qreal step = 110;
    // Centres the row: 300 - 110 * 4 / 2 puts the first wheel at x = 80 and the last at 520, with
    // 22 pixels between neighbouring rims.
    const qreal firstX = kOpeningWidth / 2.0 - step * (count - 1) / 2.0;
    const qreal wheelY = 220;
    constexpr WheelValues start = {0.50, 0.38, 0.86, 0.78, 0.70, 0.64, 0.40, 0.46};
    constexpr WheelValues end = {0.90, 0.76, 0.84, 0.52, 0.36, 0.44, 0.66, 0.92};

    // Time line underneath.
    const qreal lineY = wheelY + radius + 34;
    QPen linePen(colors::tealSoft);
    linePen.setWidthF(2);
    linePen.setCapStyle(Qt::RoundCap);
    painter.setPen(linePen);
    const qreal lineLeft = firstX - radius;
    const qreal lineRight = firstX + step * (count - 1) + radius + 6;
    painter.drawLine(QPointF(lineLeft, lineY), QPointF(lineRight, lineY));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::tealSoft);
    QPainterPath arrow;
    // The line ends at x = 570. The arrow's base starts one pixel before that so no gap shows, and
    // its tip at 580 stays inside the panel's inner rule at 590.
    arrow.moveTo(lineRight + 10, lineY);
    arrow.lineTo(lineRight - 1, lineY - 6);
    arrow.lineTo(lineRight - 1, lineY + 6);
    arrow.closeSubpath();
    painter.drawPath(arrow);

    const QFont labelFont = makeFont(12, false);
    const QFontMetricsF labelMetrics(labelFont);
    for (int i = 0; i < count; ++i) {
        // Runs from 0 to 1 in quarters, so the first segment goes 0.50, 0.60, 0.70, 0.80, 0.90.
        // The division needs a count of at least two.
        const qreal t = qreal(i) / (count - 1);
        WheelValues values{};
        for (size_t d = 0; d < values.size(); ++d)
            values[d] = start[d] + (end[d] - start[d]) * t;
        const QPointF center(firstX + step * i, wheelY);
        drawSoftShadow(painter, center, radius);
        WheelStyle style;
        style.ringWidth = 6;
        style.gap = 1.6;
        style.gridRings = 1;
        drawWheel(painter, center, radius, values, style);

        // Connector from wheel to its point on the time line.
        QPen tick(QColor(176, 210, 207));
        tick.setWidthF(1);
        painter.setPen(tick);
        // Runs from y = 272 to 292, where the top of the marker on the time line begins.
        painter.drawLine(QPointF(center.x(), wheelY + radius + 8), QPointF(center.x(), lineY - 6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::paper);
        // This disc hides the time line behind the marker; the smaller one on top leaves a two
        // pixel ring of it visible.
        painter.drawEllipse(QPointF(center.x(), lineY), 6, 6);
        painter.setBrush(i == count - 1 ? colors::amber : colors::teal);
        painter.drawEllipse(QPointF(center.x(), lineY), 4, 4);

        const QString label = QStringLiteral("meting %1").arg(i + 1);
        painter.setFont(labelFont);
        painter.setPen(colors::inkSoft);
        painter.drawText(QPointF(center.x() - labelMetrics.horizontalAdvance(label) / 2, lineY + 26), label);
    }
    painter.end();
    return image;
}

} // namespace

// A value outside the three enumerators falls through the switch and yields a null image.
QImage drawOpeningPicture(OpeningKind kind)
{
    switch (kind) {
    case OpeningKind::MainMenu:
        return drawMainOrQuestionnaire(true);
    case OpeningKind::Questionnaire:
        return drawMainOrQuestionnaire(false);
    case OpeningKind::FollowUp:
        return drawFollowUp();
    }
    return {};
}

QImage drawProgramIcon()
{
    constexpr int size = 256;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QPointF center(128, 126);
    // Soft shadow below the disc.
    QRadialGradient shadow(center + QPointF(0, 6), 126);
    shadow.setColorAt(0.88, QColor(0, 40, 40, 90));
    shadow.setColorAt(1.0, QColor(0, 40, 40, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(center + QPointF(0, 6), 126, 126);

    // Teal rim, like the program's window frame.
    QLinearGradient rim(QPointF(0, 8), QPointF(0, 248));
    rim.setColorAt(0, QColor(18, 150, 148));
    rim.setColorAt(1, colors::tealDark);
    painter.setBrush(rim);
    painter.drawEllipse(center, 118, 118);

    WheelStyle style;
    style.ringWidth = 14;
    style.gap = 5;
    style.gridRings = 2;
    // Radius 104 inside a disc of 118 leaves a 14 pixel band of the rim visible.
    drawWheel(painter, center, 104, kMainWheel, style);
    painter.end();
    return image;
}

// Measures are fractions of width and height, and the layers go from back to front: background,
// glow, long hair, body with neck, collar, head, short hair.
QImage drawPhoto(int width, int height, int variant)
{
    struct Tint {
        QColor top;
        QColor bottom;
        QColor figure;
    };
    static const Tint tints[] = {
        {QColor(226, 239, 237), QColor(190, 216, 213), QColor(112, 140, 141)},
        {QColor(242, 236, 224), QColor(220, 207, 184), QColor(128, 130, 124)},
        {QColor(230, 234, 242), QColor(196, 205, 222), QColor(112, 124, 146)},
    };
    // Keeps the index inside the table: -1 takes the first tint and 7 the last.
    const Tint& tint = tints[std::clamp(variant, 0, 2)];

    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient background(QPointF(0, 0), QPointF(0, height));
    background.setColorAt(0, tint.top);
    background.setColorAt(1, tint.bottom);
    // Covers every pixel, which stands in for a fill() of the new image.
    painter.fillRect(image.rect(), background);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const qreal w = width;
    const qreal h = height;
    const qreal headY = h * 0.375;
    const qreal headRx = w * 0.195;
    // The second term stops a tall, narrow picture from stretching the head: at 100 x 200 it gives
    // 23.4 instead of 33, while at 120 x 160 the height term of 26.4 wins.
    const qreal headRy = std::min(h * 0.165, headRx * 1.2);
    const qreal shoulderTop = headY + headRy + h * 0.085;

    // Light behind the head.
    QRadialGradient glow(QPointF(w * 0.5, headY), w * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 130));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    // Beyond its radius the gradient keeps its last, fully transparent colour, so filling the
    // whole image leaves no visible border.
    painter.drawRect(image.rect());

    const QColor hairColor = tint.figure.darker(114);
    if (variant == 2) {
        // Longer hair framing the head, down to the shoulders.
        QPainterPath hair;
        hair.addEllipse(QPointF(w * 0.5, headY - headRy * 0.04), headRx * 1.16, headRy * 1.1);
        QPainterPath lower;
        lower.addRoundedRect(QRectF(w * 0.5 - headRx * 1.16, headY, headRx * 2.32, headRy * 1.35), headRx * 0.5,
                             headRx * 0.5);
        painter.setBrush(hairColor);
        // Uniting the shapes gives one outline; merely adding both to one path would leave their
        // overlap empty under the default odd-even fill.
        painter.drawPath(hair.united(lower));
    }

    painter.setBrush(tint.figure);
    QPainterPath body;
    // Starts two pixels below the image so that the bottom edge of the body is cut off out of
    // sight.
    body.moveTo(w * 0.03, h + 2);
    body.cubicTo(w * 0.03, shoulderTop + h * 0.07, w * 0.20, shoulderTop, w * 0.5, shoulderTop);
    body.cubicTo(w * 0.80, shoulderTop, w * 0.97, shoulderTop + h * 0.07, w * 0.97, h + 2);
    body.closeSubpath();
    QPainterPath neck;
    // The neck begins behind the head and runs 0.6 headRy past the shoulder line, so it overlaps
    // both and no seam opens.
    neck.addRoundedRect(QRectF(w * 0.5 - w * 0.09, headY + headRy * 0.6, w * 0.18, shoulderTop - headY), 4, 4);
    painter.drawPath(body.united(neck));

    // The collar: a soft shade where neck meets shoulders.
    QLinearGradient collar(QPointF(0, shoulderTop - 2), QPointF(0, shoulderTop + h * 0.06));
    collar.setColorAt(0, QColor(0, 0, 0, 0));
    collar.setColorAt(1, QColor(0, 0, 0, 22));
    painter.setBrush(collar);
    // Painting the body without the neck keeps the shade off the neck; below the gradient's end
    // the body keeps the full faint shade.
    painter.drawPath(body);

    // The brush still holds the collar gradient, so the figure colour is set again before the head
    // covers the top of the neck.
    painter.setBrush(tint.figure);
    painter.drawEllipse(QPointF(w * 0.5, headY), headRx, headRy);

    if (variant == 1) {
        // Short hair: a darker cap with a curved hairline.
        QPainterPath cap;
        cap.addEllipse(QPointF(w * 0.5, headY - headRy * 0.02), headRx * 1.04, headRy * 1.04);
        QPainterPath face;
        face.addEllipse(QPointF(w * 0.5, headY + headRy * 0.3), headRx * 1.02, headRy * 0.95);
        painter.setBrush(hairColor);
        // Cutting the lower face ellipse out of the cap leaves a crescent, about 0.41 headRy thick
        // at the crown: the cap reaches 1.06 above the head's centre and the face 0.65.
        painter.drawPath(cap.subtracted(face));
    }
    painter.end();
    return image;
}

} // namespace rlv::assetgen
