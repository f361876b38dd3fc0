// The drawing surface of the screens and the printer: a drawing state that
// lasts between calls (colours, fill, pen, font, text cursor) and the
// operations the program draws with (lines, boxes, circles, pie slices,
// stretched pictures, text at the cursor with tab columns).
//
// Coordinates are in the surface's own unit (pixels on screen, twips on
// paper), x to the right and y downwards. Pen widths are in device dots,
// whatever the unit. Angles are radians counter-clockwise from 3 o'clock.
//
// Back ends: PainterSurface draws on any QPaintDevice (an image, a QPrinter,
// a QPdfWriter), ImageSurface owns its image, RecordingSurface lists every
// call with its arguments and the state in force. Only QtGui is used here.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>

class QFontMetricsF;
class QPaintDevice;
class QPainterPath;
class QTextDocument;

namespace rlv::platform {

// Fill of boxes, circles and pie slices (the classic numbers).
enum class FillStyle : int {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,   // "/"
    DownwardDiagonal = 5, // "\"
    Cross = 6,
    DiagonalCross = 7,
};

// Line style (the classic numbers). Styles 1 to 4 apply to pens of width 1;
// wider pens draw solid.
enum class DrawStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Invisible = 5,
    InsideSolid = 6,
};

struct DrawState {
    QColor foreColor = Qt::black;
    FillStyle fillStyle = FillStyle::Transparent;
    QColor fillColor = Qt::black;
    int drawWidth = 1; // device dots
    DrawStyle drawStyle = DrawStyle::Solid;
    QString fontName = QStringLiteral("MS Sans Serif");
    double fontSize = 8.25; // points
    bool fontBold = false;
    bool fontItalic = false;
    double currentX = 0;
    double currentY = 0;
};

// One item of a print: a text, or a tab column that the next text starts at.
struct PrintItem {
    enum Kind { Text, Tab };
    Kind kind = Text;
    QString text;
    int column = 0;

    PrintItem(const QString& t) : text(t) {}
    PrintItem(const char* t) : text(QString::fromUtf8(t)) {}
    PrintItem(QLatin1String t) : text(t) {}
    static PrintItem tab(int n)
    {
        PrintItem item{QString()};
        item.kind = Tab;
        item.column = n;
        return item;
    }
};

// Tab(n): column n of the current font, counted from 1 at the left edge.
inline PrintItem Tab(int n) { return PrintItem::tab(n); }
// A number as printing writes it: a blank or a minus sign before the digits
// and one blank after them (" 0 ", "-8 ").
PrintItem Num(long long value);

// Whether a print ends its line or leaves the cursor right after its last item.
enum class LineEnd { End, KeepOpen };

class Surface {
public:
    explicit Surface(double unitsPerInch);
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    double unitsPerInch() const { return m_unitsPerInch; }
    // Width and height of the drawing area in the surface's unit.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    // The drawing state.
    const DrawState& state() const { return m_state; }
    void setForeColor(const QColor& c) { m_state.foreColor = c; }
    void setFillStyle(FillStyle f) { m_state.fillStyle = f; }
    void setFillColor(const QColor& c) { m_state.fillColor = c; }
    void setDrawWidth(int dots) { m_state.drawWidth = dots < 1 ? 1 : dots; }
    void setDrawStyle(DrawStyle s) { m_state.drawStyle = s; }
    void setFontName(const QString& name) { m_state.fontName = name; }
    void setFontSize(double points) { m_state.fontSize = points; }
    void setFontBold(bool on) { m_state.fontBold = on; }
    void setFontItalic(bool on) { m_state.fontItalic = on; }
    void setCurrentX(double x) { m_state.currentX = x; }
    void setCurrentY(double y) { m_state.currentY = y; }
    void setCurrent(double x, double y) { m_state.currentX = x; m_state.currentY = y; }
    double currentX() const { return m_state.currentX; }
    double currentY() const { return m_state.currentY; }

    // A plain line in the fore colour (or the colour given). The cursor
    // ends at (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, const QColor& color);
    // A box with the two points as opposite corners, outlined in the fore
    // colour (or the colour given) and filled by the fill style and colour.
    void box(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, const QColor& color);
    // A box drawn and filled entirely in the colour given.
    void filledBox(double x1, double y1, double x2, double y2, const QColor& color);
    // A full circle outlined in the fore colour (or the colour given) and
    // filled by the fill style and colour. The cursor ends at the centre.
    void circle(double x, double y, double radius);
    void circle(double x, double y, double radius, const QColor& color);
    // A pie slice from start to end (counter-clockwise), its arc and both
    // radii outlined in the colour given, filled by the fill style and
    // colour. A radius of 0 draws nothing. The cursor ends at the centre.
    void pie(double x, double y, double radius, double startAngle, double endAngle, const QColor& outline);
    // The whole image stretched into the rectangle.
    void paintPicture(const QImage& image, double x, double y, double width, double height);

    // Prints the items at the cursor (text by its top-left corner) and, unless
    // kept open, ends the line: the cursor goes to x 0, one line height down.
    void print(const QList<PrintItem>& items, LineEnd end = LineEnd::End);
    // Ends the line (an empty line when the cursor stands at the start of one).
    void newLine() { print({}); }

    // Metrics of the current font in the surface's unit.
    virtual double textWidth(const QString& text) const;
    virtual double textHeight() const; // the line height
    virtual double averageCharWidth() const;
    // Where tab column n starts.
    double tabX(int n) const { return (n - 1) * averageCharWidth(); }

    // Ends the document (the printer sends the page).
    virtual void endDoc() {}
    // Starts a new page of the same document (a printer's next page).
    virtual void newPage() = 0;

    // Draws the part of a laid-out document (in its own units, pixels at 96
    // dots per inch) that lies in the rectangle, with its top-left corner at
    // (x, y) of the surface, at the document's true size. Of the text, the
    // lines that begin in the rectangle are drawn (clipped to it), each
    // line of the document once when the rectangles are cut between lines.
    void document(const QTextDocument& doc, const QRectF& part, double x, double y);

    // The font the state names, as installed.
    QFont currentFont() const;

protected:
    // The device the font metrics are taken from, and its resolution.
    virtual const QPaintDevice* metricsDevice() const;
    double deviceScale() const; // device dots per unit of the metrics device
    // Whether a document's line whose top lies at lineTop begins in the part
    // (the part's top edge in, its bottom edge out).
    static bool lineInPart(double lineTop, const QRectF& part);

    // The back end's drawing. The state is that of the call.
    virtual void doLine(double x1, double y1, double x2, double y2, const QColor& color) = 0;
    virtual void doBox(double x1, double y1, double x2, double y2, const QColor& outline, bool filledInOutline) = 0;
    virtual void doCircle(double x, double y, double radius, const QColor& outline) = 0;
    virtual void doPie(double x, double y, double radius, double startAngle, double endAngle, const QColor& outline) = 0;
    virtual void doPicture(const QImage& image, double x, double y, double width, double height) = 0;
    virtual void doText(double x, double y, const QString& text) = 0;
    virtual void doDocument(const QTextDocument& doc, const QRectF& part, double x, double y) = 0;

private:
    // How far printing the text moves the cursor.
    double printedWidth(const QString& text) const;
    // The characters' own advances from `from` on, added up.
    double tailWidth(const QString& text, qsizetype from) const;

    double m_unitsPerInch;
    DrawState m_state;
};

// Draws with a QPainter on a paint device. Painting begins with the first
// drawing call, so a printer can be set up after the surface is made; it
// ends with endDoc() or when the surface goes. Drawing after endDoc() begins
// again (on a printer: a new document). A device that cannot be painted on
// raises AppError 482 (printer error) at the first drawing call.
class PainterSurface : public Surface {
public:
    PainterSurface(QPaintDevice* device, double unitsPerInch);
    ~PainterSurface() override;

    double scaleWidth() const override;
    double scaleHeight() const override;
    void endDoc() override;
    // A device with pages goes on to its next page; any other raises
    // AppError 482.
    void newPage() override;
    QPaintDevice* device() const { return m_device; }

protected:
    const QPaintDevice* metricsDevice() const override { return m_device; }
    void doLine(double x1, double y1, double x2, double y2, const QColor& color) override;
    void doBox(double x1, double y1, double x2, double y2, const QColor& outline, bool filledInOutline) override;
    void doCircle(double x, double y, double radius, const QColor& outline) override;
    void doPie(double x, double y, double radius, double startAngle, double endAngle, const QColor& outline) override;
    void doPicture(const QImage& image, double x, double y, double width, double height) override;
    void doText(double x, double y, const QString& text) override;
    void doDocument(const QTextDocument& doc, const QRectF& part, double x, double y) override;

private:
    QPainter& painter();
    QPen pen(const QColor& color) const;
    void fillAndOutline(const QPainterPath& shape, const QColor& outline);
    void hatch(const QPainterPath& shape, FillStyle style, const QColor& color);
    QImage crispText(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPointF origin, int skip,
                     int width, const QColor& color) const;

    QPaintDevice* m_device;
    QPainter m_painter;
};

// An image of whole pixels at 96 dots per inch, white until drawn on.
class ImageSurface : public PainterSurface {
public:
    // unitsPerInch 96 draws in pixels, 1440 in twips.
    ImageSurface(int widthPixels, int heightPixels, double unitsPerInch = 96, const QColor& background = Qt::white);
    ~ImageSurface() override;
    // The picture so far (painting is finished first; a later call paints on).
    const QImage& image();

private:
    static QImage makeImage(int w, int h, const QColor& background);
    std::unique_ptr<QImage> m_image; // made before the base class paints on it
    ImageSurface(std::unique_ptr<QImage> image, double unitsPerInch);
};

// The bytes of the text layers the screens keep for drawing their texts
// again; bounded, whatever the texts.
qsizetype keptTextLayerBytes();

// Prepares an image for drawing at 96 dots per inch (the screen's resolution).
void setScreenResolution(QImage& image);

// Lists every drawing call with its arguments and the state in force.
class RecordingSurface : public Surface {
public:
    // Fixed metrics for exact tests: every character the same width.
    struct FixedMetrics {
        double charWidth = 10;
        double lineHeight = 20;
        double averageCharWidth = 10;
    };

    struct Call {
        QString op;          // "line", "box", "filledBox", "circle", "pie", "picture", "text", "document",
                             // "newPage", "endDoc"
        QList<double> args;  // coordinates, radius, angles, sizes in call order
        QColor color;        // the outline or line colour of the call
        QString text;        // "text": the text; "document": the text of the lines drawn
        QSize pictureSize;   // "picture": size of the image
        DrawState state;     // the state in force
    };

    // Metrics of the real fonts at 96 dots per inch.
    RecordingSurface(double unitsPerInch, double scaleWidth, double scaleHeight);
    RecordingSurface(double unitsPerInch, double scaleWidth, double scaleHeight, FixedMetrics metrics);

    double scaleWidth() const override { return m_width; }
    double scaleHeight() const override { return m_height; }
    double textWidth(const QString& text) const override;
    double textHeight() const override;
    double averageCharWidth() const override;
    void endDoc() override;
    void newPage() override;

    const QList<Call>& calls() const { return m_calls; }
    QStringList ops() const;
    void clear() { m_calls.clear(); }

protected:
    void doLine(double x1, double y1, double x2, double y2, const QColor& color) override;
    void doBox(double x1, double y1, double x2, double y2, const QColor& outline, bool filledInOutline) override;
    void doCircle(double x, double y, double radius, const QColor& outline) override;
    void doPie(double x, double y, double radius, double startAngle, double endAngle, const QColor& outline) override;
    void doPicture(const QImage& image, double x, double y, double width, double height) override;
    void doText(double x, double y, const QString& text) override;
    // "document": x, y, then the part's left, top, width and height.
    void doDocument(const QTextDocument& doc, const QRectF& part, double x, double y) override;

private:
    void record(const QString& op, QList<double> args, const QColor& color = QColor());
    double m_width;
    double m_height;
    std::optional<FixedMetrics> m_fixed;
    QList<Call> m_calls;
};

} // namespace rlv::platform
