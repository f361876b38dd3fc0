#include "platform/surface.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/basics.h"
#include "platform/fonts.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <functional>

namespace rlv::platform {

namespace {

// The resolution of the screen the layouts were made for.
constexpr int screenDpi = 96;
constexpr double dotsPerMetreAt96 = 3780; // reads back as 96 dots per inch

const QImage& metricsImage()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        setScreenResolution(i);
        return i;
    }();
    return image;
}

// A tab column stepped past when the cursor stands beyond it by more than
// rounding noise.
constexpr double tabSlack = 1e-9;

// Texts up to this many characters are drawn and measured whole; longer ones
// (a name field of a megabyte) only as far as they can show, since laying out
// a text costs in proportion to its length.
constexpr qsizetype wholeUpTo = 256;

// The bytes of text layers kept for drawing again (see crispText).
constexpr qsizetype keptLayerBudget = 8 * 1024 * 1024;

// The length of the start of a text that reaches beyond `reach`, as
// `widthOf(n)` measures the first n characters: doubling from wholeUpTo, so
// that what is measured stays within twice what is needed. Never in the
// middle of a surrogate pair.
qsizetype reachingLength(const QString& text, double reach, const std::function<double(qsizetype)>& widthOf)
{
    qsizetype n = wholeUpTo;
    while (n < text.size() && widthOf(n) <= reach)
        n *= 2;
    if (n >= text.size())
        return text.size();
    if (text[n].isLowSurrogate())
        ++n;
    return n;
}

char32_t codePointAt(QStringView text, qsizetype& i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[++i]);
    return c.unicode();
}

bool explicitDirection(QChar::Direction d)
{
    switch (d) {
    case QChar::DirLRE: case QChar::DirLRO: case QChar::DirRLE: case QChar::DirRLO: case QChar::DirPDF:
    case QChar::DirLRI: case QChar::DirRLI: case QChar::DirFSI: case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// Where a text laid out left to right may be cut after `cut` characters so
// that what stands before the cut looks as it does in the whole text. Text
// without right-to-left script may be cut anywhere (the cut lies well past
// what shows). With it, the levels of the characters before the cut are only
// those of the whole text up to a strong left-to-right character, in a text
// that starts left to right and sets no directions itself; otherwise the
// whole text is laid out.
qsizetype bidiSafeCut(QStringView text, qsizetype cut)
{
    bool rightToLeft = false;
    bool firstStrongLeft = false;
    bool firstStrongSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x0590 && !firstStrongSeen) {
            if (text[i].isLetter()) {
                firstStrongSeen = true;
                firstStrongLeft = true;
            }
            continue;
        }
        if (text[i].unicode() < 0x0590)
            continue;
        const QChar::Direction d = QChar::direction(codePointAt(text, i));
        if (explicitDirection(d))
            return text.size();
        const bool strongRight = d == QChar::DirR || d == QChar::DirAL;
        rightToLeft = rightToLeft || strongRight || d == QChar::DirAN;
        if (!firstStrongSeen && (strongRight || d == QChar::DirL)) {
            firstStrongSeen = true;
            firstStrongLeft = d == QChar::DirL;
        }
    }
    if (!rightToLeft)
        return cut;
    if (!firstStrongLeft)
        return text.size();
    for (qsizetype i = cut; i < text.size(); ++i)
        if (QChar::direction(codePointAt(text, i)) == QChar::DirL)
            return i + 1; // just after it
    return text.size();
}

QCache<QString, QImage>& keptLayers()
{
    thread_local QCache<QString, QImage> kept(keptLayerBudget);
    return kept;
}

} // namespace

qsizetype keptTextLayerBytes()
{
    return keptLayers().totalCost();
}

PrintItem Num(long long value)
{
    return PrintItem(numText(value) + QLatin1Char(' '));
}

void setScreenResolution(QImage& image)
{
    image.setDotsPerMeterX(int(dotsPerMetreAt96));
    image.setDotsPerMeterY(int(dotsPerMetreAt96));
}

Surface::Surface(double unitsPerInch) : m_unitsPerInch(unitsPerInch) {}

Surface::~Surface() = default;

QFont Surface::currentFont() const
{
    return namedFont(m_state.fontName, m_state.fontSize > 0 ? m_state.fontSize : 1, m_state.fontBold, m_state.fontItalic);
}

const QPaintDevice* Surface::metricsDevice() const
{
    return &metricsImage();
}

void Surface::document(const QTextDocument& doc, const QRectF& part, double x, double y)
{
    doDocument(doc, part, x, y);
}

namespace {

// The layout keeps its positions in 64ths of a unit and rounds what it is
// given to them: lines that meet an edge lie well within this distance.
constexpr double kEdge = 1.0 / 16;

} // namespace

bool Surface::lineInPart(double lineTop, const QRectF& part)
{
    return lineTop > part.top() - kEdge && lineTop < part.bottom() - kEdge;
}

double Surface::deviceScale() const
{
    return metricsDevice()->logicalDpiX() / m_unitsPerInch;
}

double Surface::textWidth(const QString& text) const
{
    return QFontMetricsF(currentFont(), metricsDevice()).horizontalAdvance(text) / deviceScale();
}

double Surface::textHeight() const
{
    return QFontMetricsF(currentFont(), metricsDevice()).lineSpacing() / deviceScale();
}

double Surface::averageCharWidth() const
{
    if (const std::optional<double> em = averageCharWidthEm(m_state.fontName, m_state.fontBold))
        return *em * m_state.fontSize * m_unitsPerInch / 72.0;
    return QFontMetricsF(currentFont(), metricsDevice()).averageCharWidth() / deviceScale();
}

void Surface::line(double x1, double y1, double x2, double y2)
{
    line(x1, y1, x2, y2, m_state.foreColor);
}

void Surface::line(double x1, double y1, double x2, double y2, const QColor& color)
{
    doLine(x1, y1, x2, y2, color);
    setCurrent(x2, y2);
}

void Surface::box(double x1, double y1, double x2, double y2)
{
    box(x1, y1, x2, y2, m_state.foreColor);
}

void Surface::box(double x1, double y1, double x2, double y2, const QColor& color)
{
    doBox(x1, y1, x2, y2, color, false);
    setCurrent(x2, y2);
}

void Surface::filledBox(double x1, double y1, double x2, double y2, const QColor& color)
{
    doBox(x1, y1, x2, y2, color, true);
    setCurrent(x2, y2);
}

void Surface::circle(double x, double y, double radius)
{
    circle(x, y, radius, m_state.foreColor);
}

void Surface::circle(double x, double y, double radius, const QColor& color)
{
    doCircle(x, y, radius, color);
    setCurrent(x, y);
}

void Surface::pie(double x, double y, double radius, double startAngle, double endAngle, const QColor& outline)
{
    doPie(x, y, radius, startAngle, endAngle, outline);
    setCurrent(x, y);
}

void Surface::paintPicture(const QImage& image, double x, double y, double width, double height)
{
    doPicture(image, x, y, width, height);
}

void Surface::print(const QList<PrintItem>& items, LineEnd end)
{
    for (const PrintItem& item : items) {
        if (item.kind == PrintItem::Tab) {
            const double x = tabX(item.column < 1 ? 1 : item.column);
            if (m_state.currentX > x + tabSlack)
                m_state.currentY += textHeight();
            m_state.currentX = x;
            continue;
        }
        if (!item.text.isEmpty())
            doText(m_state.currentX, m_state.currentY, item.text);
        m_state.currentX += printedWidth(item.text);
    }
    if (end == LineEnd::End) {
        m_state.currentX = 0;
        m_state.currentY += textHeight();
    }
}

double Surface::printedWidth(const QString& text) const
{
    // Measured exactly as far as the drawing area reaches, with room to
    // spare; beyond that, where nothing printed can show, each character's
    // own advance is added, without laying the whole text out.
    if (text.size() <= wholeUpTo)
        return textWidth(text);
    const double reach = scaleWidth() - m_state.currentX + 4 * textHeight();
    double width = 0;
    qsizetype measured = 0;
    const qsizetype n = reachingLength(text, reach, [&](qsizetype k) {
        measured = std::min(k, text.size());
        width = textWidth(text.left(measured));
        return width;
    });
    if (n != measured)
        width = textWidth(text.left(n));
    return width + tailWidth(text, n);
}

double Surface::tailWidth(const QString& text, qsizetype from) const
{
    std::array<double, 256> latin;
    latin.fill(-1);
    QHash<char32_t, double> others;
    auto advance = [this](char32_t c) { return textWidth(QString::fromUcs4(&c, 1)); };
    double width = 0;
    const QStringView view(text);
    for (qsizetype i = from; i < view.size(); ++i) {
        const char32_t c = codePointAt(view, i);
        if (c < latin.size()) {
            if (latin[c] < 0)
                latin[c] = advance(c);
            width += latin[c];
            continue;
        }
        auto it = others.constFind(c);
        if (it == others.constEnd())
            it = others.insert(c, advance(c));
        width += *it;
    }
    return width;
}

// ---------------------------------------------------------------------------

PainterSurface::PainterSurface(QPaintDevice* device, double unitsPerInch) : Surface(unitsPerInch), m_device(device) {}

PainterSurface::~PainterSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

double PainterSurface::scaleWidth() const
{
    return m_device->width() / deviceScale();
}

double PainterSurface::scaleHeight() const
{
    return m_device->height() / deviceScale();
}

void PainterSurface::newPage()
{
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_device);
    if (!paged || !paged->newPage())
        throw AppError(err::PrinterError);
}

void PainterSurface::doDocument(const QTextDocument& doc, const QRectF& part, double x, double y)
{
    // The document is laid out in pixels at 96 dots per inch: drawn in
    // device dots, scaled to its true size.
    QPainter& p = painter();
    p.save();
    p.resetTransform();
    const double scale = deviceScale() * unitsPerInch() / 96.0; // device dots per document pixel
    p.translate(x * deviceScale(), y * deviceScale());
    p.scale(scale, scale);
    p.translate(-part.topLeft());
    p.setClipRect(part);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The layout draws every line that reaches into its clip and, of a
    // paragraph begun above the clip, the line just above it as well: each
    // such line would stand (hidden) on two pages. A paragraph begun above
    // the part is drawn here line by line; the layout draws from below it.
    double from = part.top();
    p.setPen(Qt::black);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        if (r.top() + layout->lineAt(0).y() > part.top() - kEdge || r.bottom() <= part.top() + kEdge)
            continue; // begins on this part, or ends above it
        if (r.top() >= part.bottom())
            break;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (lineInPart(r.top() + line.y(), part))
                line.draw(&p, r.topLeft());
        }
        from = std::max(from, r.bottom());
    }
    if (from < part.bottom() - 2 * kEdge) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(part.left(), from + kEdge), QPointF(part.right(), part.bottom() - kEdge));
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, context);
    }
    p.restore();
}

void PainterSurface::endDoc()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter& PainterSurface::painter()
{
    if (!m_painter.isActive()) {
        if (!m_painter.begin(m_device))
            throw AppError(err::PrinterError); // no device to draw on: the drawing stops here
        // Shapes are drawn without antialiasing, as the classic surfaces
        // are; so is text at screen resolution (see crispText), because the
        // screens draw their pictures again over themselves and blended
        // glyph edges would darken with every drawing.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, m_device->logicalDpiX() > 2 * screenDpi);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    const double k = deviceScale();
    m_painter.setWorldTransform(QTransform::fromScale(k, k));
    return m_painter;
}

QPen PainterSurface::pen(const QColor& color) const
{
    const DrawState& s = state();
    if (s.drawStyle == DrawStyle::Invisible)
        return QPen(Qt::NoPen);
    QPen p(color);
    p.setCosmetic(true);
    p.setWidth(s.drawWidth);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    if (s.drawWidth == 1 && s.drawStyle != DrawStyle::Solid && s.drawStyle != DrawStyle::InsideSolid) {
        // The classic patterns in screen dots, kept the same length on paper.
        QList<qreal> pattern;
        switch (s.drawStyle) {
        case DrawStyle::Dash: pattern = {18, 6}; break;
        case DrawStyle::Dot: pattern = {3, 3}; break;
        case DrawStyle::DashDot: pattern = {9, 6, 3, 6}; break;
        case DrawStyle::DashDotDot: pattern = {9, 3, 3, 3, 3, 3}; break;
        default: break;
        }
        const double dotsPerScreenDot = std::max(1.0, m_device->logicalDpiX() / double(screenDpi));
        for (qreal& v : pattern)
            v *= dotsPerScreenDot;
        p.setCapStyle(Qt::FlatCap);
        p.setDashPattern(pattern);
    }
    return p;
}

namespace {

// The directions of a hatch's lines.
struct HatchLines {
    bool horizontal;
    bool vertical;
    bool up;   // "/": x + y constant
    bool down; // "\": x - y constant
};

HatchLines hatchLines(FillStyle style)
{
    return {style == FillStyle::HorizontalLine || style == FillStyle::Cross,
            style == FillStyle::VerticalLine || style == FillStyle::Cross,
            style == FillStyle::UpwardDiagonal || style == FillStyle::DiagonalCross,
            style == FillStyle::DownwardDiagonal || style == FillStyle::DiagonalCross};
}

// The tile of a hatch at screen resolution: the dots whose device column,
// row or diagonal is a multiple of 8, in the colour, the rest clear. The
// pattern repeats every 8 dots; the tile is eight repeats wide, because Qt
// blends a tiled fill one tile width at a time. The last few tiles are kept.
QBrush hatchTile(FillStyle style, const QColor& color)
{
    constexpr int period = 8;
    constexpr int width = 8 * period;
    struct Kept {
        FillStyle style;
        QRgb rgba;
        QBrush brush;
    };
    thread_local QList<Kept> kept;
    const QRgb rgba = color.rgba();
    for (const Kept& k : kept)
        if (k.style == style && k.rgba == rgba)
            return k.brush;
    const HatchLines lines = hatchLines(style);
    QImage tile(width, period, QImage::Format_ARGB32_Premultiplied);
    const QRgb ink = qPremultiply(rgba);
    for (int y = 0; y < period; ++y) {
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = (lines.horizontal && y == 0) || (lines.vertical && x % period == 0) ||
                             (lines.up && (x + y) % period == 0) || (lines.down && (x - y + period) % period == 0)
                         ? ink
                         : 0u;
    }
    constexpr int keep = 8;
    if (kept.size() == keep)
        kept.removeFirst();
    kept.append({style, rgba, QBrush(tile)});
    return kept.last().brush;
}

} // namespace

void PainterSurface::hatch(const QPainterPath& shape, FillStyle style, const QColor& color)
{
    QPainter& p = painter();
    if (m_device->logicalDpiX() <= screenDpi) {
        // On screen a hatch is a tile repeated from the device's origin, so
        // neighbouring shapes continue each other's lines.
        //
        // The tile is filled in bands of a few rows: Qt's raster engine hands
        // a textured fill of more rows to its worker threads, and waking them
        // costs many times what filling a slice of a wheel does. Clipping to
        // whole rows leaves every dot as the fill in one piece sets it.
        const QPainterPath onDevice = p.worldTransform().map(shape);
        const QRect dots = onDevice.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        const QBrush tile = hatchTile(style, color);
        constexpr int bandRows = 64;
        p.save();
        p.resetTransform();
        p.setBrushOrigin(0, 0);
        for (int top = dots.top(); top <= dots.bottom(); top += bandRows) {
            p.save();
            p.setClipRect(QRect(dots.left(), top, dots.width(), bandRows), Qt::IntersectClip);
            p.fillPath(onDevice, tile);
            p.restore();
        }
        p.restore();
        return;
    }
    // On paper hatch lines stand on a grid of the device, 8 screen dots apart
    // whatever the resolution, so that they read as lines and not as grey.
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    const QRectF area = p.worldTransform().mapRect(shape.boundingRect()).adjusted(-2, -2, 2, 2);
    p.resetTransform();
    const double scale = std::max(1.0, m_device->logicalDpiX() / double(screenDpi));
    const double step = 8 * scale;
    QPen linePen(color);
    linePen.setCosmetic(true);
    linePen.setWidth(int(std::lround(scale)));
    p.setPen(linePen);
    const HatchLines lines = hatchLines(style);
    const double half = 0.5; // centre of a device dot
    if (lines.vertical)
        for (double x = std::floor(area.left() / step) * step; x <= area.right(); x += step)
            p.drawLine(QPointF(x + half, area.top()), QPointF(x + half, area.bottom()));
    if (lines.horizontal)
        for (double y = std::floor(area.top() / step) * step; y <= area.bottom(); y += step)
            p.drawLine(QPointF(area.left(), y + half), QPointF(area.right(), y + half));
    const double span = area.width() + area.height();
    if (lines.down)
        for (double c = std::floor((area.left() - area.bottom()) / step) * step; c <= area.right() - area.top(); c += step)
            p.drawLine(QPointF(area.top() + c + half, area.top() + half),
                       QPointF(area.top() + c + span + half, area.top() + span + half));
    if (lines.up)
        for (double c = std::floor((area.left() + area.top()) / step) * step; c <= area.right() + area.bottom(); c += step)
            p.drawLine(QPointF(c - area.top() + half, area.top() + half),
                       QPointF(c - area.top() - span + half, area.top() + span + half));
    p.restore();
}

void PainterSurface::fillAndOutline(const QPainterPath& shape, const QColor& outline)
{
    QPainter& p = painter();
    const DrawState& s = state();
    switch (s.fillStyle) {
    case FillStyle::Solid:
        p.fillPath(shape, s.fillColor);
        break;
    case FillStyle::Transparent:
        break; // really empty: what lies behind shows
    default:
        hatch(shape, s.fillStyle, s.fillColor);
        break;
    }
    QPainter& q = painter();
    q.strokePath(shape, pen(outline));
}

void PainterSurface::doLine(double x1, double y1, double x2, double y2, const QColor& color)
{
    QPainter& p = painter();
    p.setPen(pen(color));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterSurface::doBox(double x1, double y1, double x2, double y2, const QColor& outline, bool filledInOutline)
{
    QPainterPath shape;
    shape.addRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    if (filledInOutline) {
        QPainter& p = painter();
        p.fillPath(shape, outline);
        p.strokePath(shape, pen(outline));
        return;
    }
    fillAndOutline(shape, outline);
}

void PainterSurface::doCircle(double x, double y, double radius, const QColor& outline)
{
    if (!(radius > 0))
        return;
    QPainterPath shape;
    shape.addEllipse(QPointF(x, y), radius, radius);
    fillAndOutline(shape, outline);
}

void PainterSurface::doPie(double x, double y, double radius, double startAngle, double endAngle, const QColor& outline)
{
    if (!(radius > 0))
        return; // a pie of radius 0 draws nothing
    constexpr double degreesPerRadian = 180.0 / M_PI;
    double sweep = endAngle - startAngle;
    if (sweep < 0)
        sweep += 2 * M_PI;
    QPainterPath shape;
    shape.moveTo(x, y);
    shape.arcTo(QRectF(x - radius, y - radius, 2 * radius, 2 * radius), startAngle * degreesPerRadian,
                sweep * degreesPerRadian);
    shape.closeSubpath();
    fillAndOutline(shape, outline);
}

void PainterSurface::doPicture(const QImage& image, double x, double y, double width, double height)
{
    if (image.isNull())
        return;
    QPainter& p = painter();
    const QRectF target(x, y, width, height);
    if (!image.hasAlphaChannel() || m_device->logicalDpiX() > 2 * screenDpi) {
        p.drawImage(target, image);
        return;
    }
    // At screen resolution a picture with a transparent background is
    // stretched first and then each dot is either the picture's, opaque, or
    // left as it was: blended edges would darken with every drawing of a
    // screen over itself.
    const QRect dots = p.worldTransform().mapRect(target).toAlignedRect();
    if (dots.isEmpty())
        return;
    QImage stretched = image.scaled(dots.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < stretched.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(stretched.scanLine(row));
        for (int col = 0; col < stretched.width(); ++col)
            line[col] = qAlpha(line[col]) < 128 ? qRgba(0, 0, 0, 0) : (line[col] | 0xFF000000u);
    }
    p.save();
    p.resetTransform();
    p.drawImage(dots.topLeft(), stretched);
    p.restore();
}

void PainterSurface::doText(double x, double y, const QString& text)
{
    // Text is laid out in device dots, so that point sizes mean what they say.
    QPainter& p = painter();
    const double k = deviceScale();
    const QFont font = currentFont();
    const QFontMetricsF metrics(font, m_device);
    const QPointF origin(x * k, y * k);
    // Only what can show is laid out: nothing of a text above, below or
    // right of the device, and of a long one the start that reaches past
    // the right edge.
    const double spare = 4 * metrics.maxWidth() + metrics.height();
    const QRectF device(0, 0, m_device->width(), m_device->height());
    if (origin.y() > device.bottom() + spare || origin.y() + metrics.height() < device.top() - spare ||
        origin.x() > device.right() + spare)
        return;
    const double reach = device.right() - origin.x() + spare;
    qsizetype shown = reachingLength(text, reach, [&](qsizetype n) { return metrics.horizontalAdvance(text.left(n)); });
    if (shown < text.size())
        shown = bidiSafeCut(text, shown);
    const QString part = shown < text.size() ? text.left(shown) : text;
    p.save();
    p.resetTransform();
    if (p.testRenderHint(QPainter::TextAntialiasing)) {
        p.setFont(font);
        p.setPen(state().foreColor);
        p.drawText(origin + QPointF(0, metrics.ascent()), part);
    } else {
        const QPoint corner(int(std::floor(origin.x())) - 1, int(std::floor(origin.y())) - 1);
        // The layer starts at the device's left edge at the earliest and
        // ends at its right edge at the latest.
        const int skip = std::max(0, -1 - corner.x());
        const int width = std::min(int(std::ceil(metrics.horizontalAdvance(part) + metrics.maxWidth())) + 3 - skip,
                                   int(std::ceil(device.right())) + 1 - (corner.x() + skip));
        if (width > 0)
            p.drawImage(QPointF(corner.x() + skip, corner.y()), crispText(part, font, metrics, origin, skip, width,
                                                                          state().foreColor));
    }
    p.restore();
}

QImage PainterSurface::crispText(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPointF origin,
                                 int skip, int width, const QColor& color) const
{
    // The glyphs are drawn smooth on a layer of their own, and every dot
    // they cover well enough is then set in the text colour: the text looks
    // like a screen font and drawing it again leaves it as it was. The
    // layer holds the dots from `skip` on, `width` of them.
    constexpr int coverage = 96; // of 255
    const QPointF offset(origin.x() - std::floor(origin.x()) + 1, origin.y() - std::floor(origin.y()) + 1);
    // The same text in the same font, colour and place within a dot gives
    // the same layer: the screens draw their texts again at every
    // activation, so the last layers are kept, as many as fit the budget.
    const QString key = text + QChar(0) + font.key() + QChar(0) + QString::number(color.rgb(), 16) + QChar(0) +
                        QString::number(offset.x(), 'g', 17) + QChar(0) + QString::number(offset.y(), 'g', 17) +
                        QChar(0) + QString::number(m_device->logicalDpiX()) + QChar(0) +
                        QString::number(m_device->logicalDpiY()) + QChar(0) + QString::number(skip) + QChar(0) +
                        QString::number(width);
    QCache<QString, QImage>& kept = keptLayers();
    if (const QImage* found = kept.object(key))
        return *found;
    QImage layer(width, int(std::ceil(metrics.height())) + 3, QImage::Format_ARGB32);
    layer.setDotsPerMeterX(int(std::lround(m_device->logicalDpiX() / 0.0254)));
    layer.setDotsPerMeterY(int(std::lround(m_device->logicalDpiY() / 0.0254)));
    layer.fill(Qt::transparent);
    {
        QPainter q(&layer);
        q.setRenderHint(QPainter::TextAntialiasing, true);
        q.setFont(font);
        q.setPen(Qt::black);
        q.drawText(offset + QPointF(-skip, metrics.ascent()), text);
    }
    const QRgb ink = color.rgb() | 0xFF000000u;
    for (int row = 0; row < layer.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(row));
        for (int col = 0; col < layer.width(); ++col)
            line[col] = qAlpha(line[col]) >= coverage ? ink : 0u;
    }
    const qsizetype bytes = layer.sizeInBytes() + key.size() * qsizetype(sizeof(QChar));
    if (bytes <= keptLayerBudget / 4)
        kept.insert(key, new QImage(layer), bytes);
    return layer;
}

// ---------------------------------------------------------------------------

QImage ImageSurface::makeImage(int w, int h, const QColor& background)
{
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    setScreenResolution(image);
    image.fill(background);
    return image;
}

ImageSurface::ImageSurface(int widthPixels, int heightPixels, double unitsPerInch, const QColor& background)
    : ImageSurface(std::make_unique<QImage>(makeImage(widthPixels, heightPixels, background)), unitsPerInch)
{
}

ImageSurface::ImageSurface(std::unique_ptr<QImage> image, double unitsPerInch)
    : PainterSurface(image.get(), unitsPerInch), m_image(std::move(image))
{
}

ImageSurface::~ImageSurface()
{
    endDoc(); // before the image goes
}

const QImage& ImageSurface::image()
{
    endDoc();
    return *m_image;
}

// ---------------------------------------------------------------------------

RecordingSurface::RecordingSurface(double unitsPerInch, double scaleWidth, double scaleHeight)
    : Surface(unitsPerInch), m_width(scaleWidth), m_height(scaleHeight)
{
}

RecordingSurface::RecordingSurface(double unitsPerInch, double scaleWidth, double scaleHeight, FixedMetrics metrics)
    : Surface(unitsPerInch), m_width(scaleWidth), m_height(scaleHeight), m_fixed(metrics)
{
}

double RecordingSurface::textWidth(const QString& text) const
{
    return m_fixed ? m_fixed->charWidth * text.size() : Surface::textWidth(text);
}

double RecordingSurface::textHeight() const
{
    return m_fixed ? m_fixed->lineHeight : Surface::textHeight();
}

double RecordingSurface::averageCharWidth() const
{
    return m_fixed ? m_fixed->averageCharWidth : Surface::averageCharWidth();
}

void RecordingSurface::record(const QString& op, QList<double> args, const QColor& color)
{
    Call call;
    call.op = op;
    call.args = std::move(args);
    call.color = color;
    call.state = state();
    m_calls.append(call);
}

QStringList RecordingSurface::ops() const
{
    QStringList out;
    for (const Call& c : m_calls)
        out << c.op;
    return out;
}

void RecordingSurface::endDoc()
{
    record(QStringLiteral("endDoc"), {});
}

void RecordingSurface::newPage()
{
    record(QStringLiteral("newPage"), {});
}

void RecordingSurface::doDocument(const QTextDocument& doc, const QRectF& part, double x, double y)
{
    record(QStringLiteral("document"), {x, y, part.left(), part.top(), part.width(), part.height()});
    QString drawn;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const double blockY = doc.documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = blockY + line.y();
            if (lineInPart(top, part)) {
                if (!drawn.isEmpty())
                    drawn += QLatin1Char('\n');
                drawn += b.text().mid(line.textStart(), line.textLength());
            }
        }
    }
    m_calls.last().text = drawn;
}

void RecordingSurface::doLine(double x1, double y1, double x2, double y2, const QColor& color)
{
    record(QStringLiteral("line"), {x1, y1, x2, y2}, color);
}

void RecordingSurface::doBox(double x1, double y1, double x2, double y2, const QColor& outline, bool filledInOutline)
{
    record(filledInOutline ? QStringLiteral("filledBox") : QStringLiteral("box"), {x1, y1, x2, y2}, outline);
}

void RecordingSurface::doCircle(double x, double y, double radius, const QColor& outline)
{
    record(QStringLiteral("circle"), {x, y, radius}, outline);
}

void RecordingSurface::doPie(double x, double y, double radius, double startAngle, double endAngle, const QColor& outline)
{
    record(QStringLiteral("pie"), {x, y, radius, startAngle, endAngle}, outline);
}

void RecordingSurface::doPicture(const QImage& image, double x, double y, double width, double height)
{
    record(QStringLiteral("picture"), {x, y, width, height});
    m_calls.last().pictureSize = image.size();
}

void RecordingSurface::doText(double x, double y, const QString& text)
{
    record(QStringLiteral("text"), {x, y}, state().foreColor);
    m_calls.last().text = text;
}

} // namespace rlv::platform
