/*
 * Draws an eight-segment wheel onto the caller's painter in layers, from a white disc at the back
 * to the outline in front, and supplies a round-ended pen and fonts sized in pixels. Values,
 * palette and sector geometry share one index that starts at the top and runs clockwise, so a
 * value, its colour and its place stay together. Later layers cover earlier ones, so their order
 * decides what remains visible.
 */
#include "assetgen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace rlv::assetgen {

namespace {

// Blends each channel linearly: t = 0 gives a, t = 1 gives b. Alpha is not carried over, so the
// result is opaque.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QRectF circleRect(QPointF center, qreal radius)
{
    return QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
}

// Annular sector between two radii. Segment index 0 starts at the top and
// segments run clockwise, 45 degrees each.
QPainterPath sector(QPointF center, qreal innerRadius, qreal outerRadius, int index)
{
    const qreal start = 90.0 - 45.0 * index; // Qt: degrees counter-clockwise from 3 o'clock
    const qreal sweep = -45.0;
    QPainterPath path;
    const QRectF outer = circleRect(center, outerRadius);
    // Without arcMoveTo, arcTo would first draw a line from the path's origin. Index 2 starts at 0
    // degrees, 3 o'clock, and sweeps to -45.
    path.arcMoveTo(outer, start);
    path.arcTo(outer, start, sweep);
    if (innerRadius > 0) {
        // The inner arc runs back from the angle where the outer one ended; arcTo adds the
        // straight side between them and closeSubpath the other.
        path.arcTo(circleRect(center, innerRadius), start + sweep, -sweep);
    } else {
        path.lineTo(center);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QPen roundPen(const QColor& color, qreal width)
{
    QPen p(color);
    p.setWidthF(width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

const std::array<QColor, 8>& dimensionColors()
{
    static const std::array<QColor, 8> colors = {
        QColor(38, 138, 138),  // leiden
        QColor(72, 150, 196),  // zorgen
        QColor(116, 126, 196), // volgen
        QColor(160, 128, 186), // afwachten
        QColor(206, 124, 156), // terugtrekken
        QColor(222, 142, 100), // protesteren
        QColor(224, 184, 82),  // strijden
        QColor(128, 176, 98),  // winnen
    };
    return colors;
}

void drawWheel(QPainter& painter, QPointF center, qreal radius, const WheelValues& values, const WheelStyle& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    const auto& palette = dimensionColors();
    const qreal ringOuter = radius;
    // With radius 100, ringWidth 20 and gap 1 the ring starts at 80 and the data area ends at 77,
    // since the band is at least 3% of the radius.
    const qreal ringInner = style.ringWidth > 0 ? radius - style.ringWidth : radius;
    // A thin white band separates the ring from the data area.
    const qreal dataRadius = style.ringWidth > 0 ? ringInner - std::max(style.gap, radius * 0.03) : radius;

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::paper);
    painter.drawEllipse(circleRect(center, radius));

    if (style.baseDisc) {
        painter.setBrush(mix(colors::tealPale, colors::paper, 0.45));
        painter.drawEllipse(circleRect(center, dataRadius));
    }

    if (style.gridRings > 0) {
        QPen gridPen(mix(colors::tealSoft, colors::paper, 0.55));
        gridPen.setWidthF(std::max<qreal>(1.0, radius / 140.0));
        painter.setPen(gridPen);
        painter.setBrush(Qt::NoBrush);
        // Dividing by gridRings + 1 keeps the outermost circle inside the data edge: 3 rings lie
        // at 1/4, 2/4 and 3/4.
        for (int i = 1; i <= style.gridRings; ++i)
            painter.drawEllipse(circleRect(center, dataRadius * i / (style.gridRings + 1)));
        painter.setPen(Qt::NoPen);
    }

    for (int i = 0; i < 8; ++i) {
        // The value scales the radius, not the area, so 0.5 reaches halfway out but fills a
        // quarter of the full sector.
        const qreal value = std::clamp<qreal>(values[size_t(i)], 0.0, 1.0);
        if (value <= 0)
            continue;
        painter.setBrush(mix(palette[size_t(i)], colors::paper, style.segmentLightness));
        painter.drawPath(sector(center, 0, dataRadius * value, i));
    }

    if (style.ringWidth > 0) {
        for (int i = 0; i < 8; ++i) {
            painter.setBrush(palette[size_t(i)]);
            painter.drawPath(sector(center, ringInner, ringOuter, i));
        }
    }

    // The spokes come after segments and ring because they make the gaps by painting white over
    // both.
    if (style.gap > 0) {
        QPen spokePen(colors::paper);
        spokePen.setWidthF(style.gap);
        spokePen.setCapStyle(Qt::FlatCap);
        painter.setPen(spokePen);
        for (int i = 0; i < 8; ++i) {
            const qreal angle = (90.0 - 45.0 * i) * M_PI / 180.0;
            // The sine is negated because y grows downwards on the painter: index 1, at 45
            // degrees, points up and to the right.
            const QPointF direction(std::cos(angle), -std::sin(angle));
            painter.drawLine(center, center + direction * (radius + 1));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::paper);
        painter.drawEllipse(circleRect(center, style.gap * 1.6));
    }

    if (style.outline > 0) {
        QPen outlinePen(colors::ink);
        outlinePen.setWidthF(style.outline);
        painter.setPen(outlinePen);
        painter.setBrush(Qt::NoBrush);
        // The pen straddles its path, so insetting by half its width keeps the outline within
        // radius.
        painter.drawEllipse(circleRect(center, radius - style.outline / 2));
    }

    painter.restore();
}

QFont makeFont(qreal pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Qt needs a pixel size above zero, hence the minimum of 1 after rounding.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setKerning(true);
    return font;
}

QFont fittingFont(const QString& text, qreal width, qreal maxPixelSize, bool bold)
{
    // Tries whole sizes downwards from the truncated maximum to 7. Size 6 is returned unmeasured,
    // so long text can still be wider than width.
    for (int size = int(maxPixelSize); size > 6; --size) {
        const QFont font = makeFont(size, bold);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
    }
    return makeFont(6, bold);
}

} // namespace rlv::assetgen
