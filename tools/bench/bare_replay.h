// A bare QPainter drawing what a recording lists: the same lines, boxes,
// circles, pie slices (hatches as Qt's own pattern brushes), pictures and
// texts, in device pixels, with nothing of the program's surface in between.
// The benchmarks set it beside the program drawing the same picture.
#pragma once

#include "platform/fonts.h"
#include "platform/surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <functional>

namespace rlv::bench {

inline Qt::BrushStyle patternOf(platform::FillStyle f)
{
    using platform::FillStyle;
    switch (f) {
    case FillStyle::HorizontalLine: return Qt::HorPattern;
    case FillStyle::VerticalLine: return Qt::VerPattern;
    case FillStyle::UpwardDiagonal: return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal: return Qt::FDiagPattern;
    case FillStyle::Cross: return Qt::CrossPattern;
    case FillStyle::DiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

inline Qt::PenStyle penStyleOf(platform::DrawStyle d)
{
    using platform::DrawStyle;
    switch (d) {
    case DrawStyle::Dash: return Qt::DashLine;
    case DrawStyle::Dot: return Qt::DotLine;
    case DrawStyle::DashDot: return Qt::DashDotLine;
    case DrawStyle::DashDotDot: return Qt::DashDotDotLine;
    case DrawStyle::Invisible: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// pixelsPerUnit: 1 for a recording in pixels, 1/15 for one in twips.
// picture(n): the picture of the recording's n-th "picture" call.
inline void bareReplay(QPainter& p, const QList<platform::RecordingSurface::Call>& calls, double pixelsPerUnit,
                       const std::function<QImage(int n)>& picture = {})
{
    using platform::FillStyle;
    const double k = pixelsPerUnit;
    int pictures = 0;
    for (const platform::RecordingSurface::Call& c : calls) {
        const platform::DrawState& st = c.state;
        const QList<double>& a = c.args;
        QPen pen(c.color, st.drawWidth, st.drawWidth == 1 ? penStyleOf(st.drawStyle) : Qt::SolidLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        if (st.fillStyle == FillStyle::Transparent)
            p.setBrush(Qt::NoBrush);
        else
            p.setBrush(QBrush(st.fillColor, patternOf(st.fillStyle)));
        if (c.op == QLatin1String("line")) {
            p.drawLine(QPointF(a[0], a[1]) * k, QPointF(a[2], a[3]) * k);
        } else if (c.op == QLatin1String("box")) {
            p.drawRect(QRectF(QPointF(a[0], a[1]) * k, QPointF(a[2], a[3]) * k));
        } else if (c.op == QLatin1String("filledBox")) {
            p.fillRect(QRectF(QPointF(a[0], a[1]) * k, QPointF(a[2], a[3]) * k), c.color);
        } else if (c.op == QLatin1String("circle")) {
            p.drawEllipse(QPointF(a[0], a[1]) * k, a[2] * k, a[2] * k);
        } else if (c.op == QLatin1String("pie")) {
            const double toSixteenths = 16 * 180 / M_PI;
            double sweep = a[4] - a[3];
            if (sweep < 0)
                sweep += 2 * M_PI;
            p.drawPie(QRectF((a[0] - a[2]) * k, (a[1] - a[2]) * k, 2 * a[2] * k, 2 * a[2] * k),
                      int(a[3] * toSixteenths), int(sweep * toSixteenths));
        } else if (c.op == QLatin1String("picture")) {
            if (picture)
                p.drawImage(QRectF(a[0] * k, a[1] * k, a[2] * k, a[3] * k), picture(pictures));
            ++pictures;
        } else if (c.op == QLatin1String("text")) {
            const QFont font = platform::namedFont(st.fontName, st.fontSize, st.fontBold, st.fontItalic);
            p.setFont(font);
            p.drawText(QPointF(a[0] * k, a[1] * k + QFontMetricsF(font, p.device()).ascent()), c.text);
        }
    }
}

} // namespace rlv::bench
