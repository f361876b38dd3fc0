/*
 * Exercises the drawing surfaces through three kinds of target: a recorder that lists its calls,
 * images whose pixels are read back, and PDF output. The cursor rules are checked as plain numbers
 * on the recorder, while pens, fills, hatches and texts are judged by which dots turn dark or by
 * comparing whole images. Positions are given in units per inch (96 for pixels, 1440 for twips),
 * and the surface converts them to the dots of its device. Where a test owns the image itself, it
 * ends the surface before it reads the pixels, by endDoc or by closing the scope. Rows from the
 * _data slots feed the test slot of the same name.
 */
#include "platform/basics.h"
#include "platform/surface.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace rlv::platform;

namespace {

using Metrics = RecordingSurface::FixedMetrics;

// "T<n>" is Tab(n), "#<n>" the number n, anything else a text.
QList<PrintItem> items(const QStringList& written)
{
    // The number after the letter decides: "T10" becomes Tab(10) and "#-8" becomes Num(-8). A lone
    // "T" or "#", or a T without a positive number behind it, stays a text, so a table row can
    // still write such words.
    QList<PrintItem> out;
    for (const QString& s : written) {
        if (s.size() > 1 && s.startsWith(QLatin1Char('T')) && s.mid(1).toInt() > 0)
            out << Tab(s.mid(1).toInt());
        else if (s.size() > 1 && s.startsWith(QLatin1Char('#')))
            out << Num(s.mid(1).toLongLong());
        else
            out << PrintItem(s);
    }
    return out;
}

// qGray runs from 0 for black to 255 for white. A pixel half covered by black ink comes out near
// 127 and counts as light, so a soft edge does not widen a run.
bool isDark(QRgb c)
{
    return qGray(c) < 100;
}

QImage imageAt(int dpi, int w, int h)
{
    // A new QImage holds undefined pixels, so it must be filled before anything is drawn or
    // compared.
    QImage image(w, h, QImage::Format_RGB32);
    // The surface is given only the device and its own units, so the resolution has to be in the
    // image. QImage stores it as whole dots per metre: 96 dpi gives 3779.5, rounded to 3780, which
    // reads back as 96.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

// The x positions where a row turns dark, and how long each dark run is.
QList<QPair<int, int>> darkRuns(const QImage& image, int y, int fromX = 0, int toX = -1)
{
    // Each entry is the start and the length of a run, so dark pixels at 3, 4 and 5 give {3, 3}.
    // toX is exclusive, and a negative value means the full width of the image.
    QList<QPair<int, int>> runs;
    if (toX < 0)
        toX = image.width();
    int start = -1;
    for (int x = fromX; x < toX; ++x) {
        const bool dark = isDark(image.pixel(x, y));
        if (dark && start < 0)
            start = x;
        if (!dark && start >= 0) {
            runs.append({start, x - start});
            start = -1;
        }
    }
    // A run that reaches the end of the range has no light pixel to close it, so it is closed here
    // with the length up to toX.
    if (start >= 0)
        runs.append({start, toX - start});
    return runs;
}

QString longName(qsizetype characters)
{
    // The phrase is 33 characters long and is repeated until there is enough, then cut to the
    // exact count. For 200 characters that is seven copies, 231 characters, cut back. Two lengths
    // thus give texts where the shorter is the start of the longer.
    QString name;
    while (name.size() < characters)
        name += QStringLiteral("Anna Maria de Vries-van den Berg ");
    name.truncate(characters);
    return name;
}

// A text drawn at (x, 5) in 10 point on an image of the resolution.
QImage drawnText(const QString& text, double x, int dpi, int width, int height)
{
    // The position is in 96ths of an inch whatever the resolution: x 10 is dot 10 at 96 dpi and
    // dot 62.5 at 600 dpi.
    QImage image = imageAt(dpi, width, height);
    PainterSurface s(&image, 96);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(10);
    s.setCurrent(x, 5);
    s.print({text});
    // The painting must be finished before the image is handed back, because the surface still
    // exists at the return.
    s.endDoc();
    return image;
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT
private slots:
    void printAndTabs_data();
    void printAndTabs();
    void averageWidthPinned_data();
    void averageWidthPinned();
    void drawingMovesTheCursor();
    void recorderKeepsTheState();
    void penIsInDeviceDots();
    void emptyFillShowsWhatIsBehind();
    void pieOfRadiusZeroDrawsNothing();
    void pieCoversItsAnglesOnly();
    void hatchIsDrawnLines_data();
    void hatchIsDrawnLines();
    void screenHatchFollowsTheDeviceGrid_data();
    void screenHatchFollowsTheDeviceGrid();
    void screenHatchOfATallShapeIsOneFill_data();
    void screenHatchOfATallShapeIsOneFill();
    void textStandsBelowAndRightOfTheCursor();
    void screenTextAgainInAnotherColourOrSize();
    void hugeTextShowsAsItsStart_data();
    void hugeTextShowsAsItsStart();
    void rightToLeftRunAcrossTheCut();
    void keptTextLayersStayBounded();
    void cursorAfterAHugeText();
    void pdfAndPrinterBackEnds();
    void deviceThatCannotBePaintedOn();
};

void TestSurface::printAndTabs_data()
{
    // Fixed metrics: every character 10 wide, lines 20 high, tab columns 10 apart.
    QTest::addColumn<QPointF>("start");
    // Written in the notation of items(), so that a row reads as the print statement it stands
    // for.
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<bool>("keepOpen");
    QTest::addColumn<QStringList>("texts");    // "text@x,y" in drawing order
    QTest::addColumn<QPointF>("end");

    QTest::newRow("text at the cursor, then the line ends")
        << QPointF(35, 40) << QStringList{"ab"} << false << QStringList{"ab@35,40"} << QPointF(0, 60);
    QTest::newRow("items follow each other without a blank")
        << QPointF(35, 40) << QStringList{"ab", "cd"} << true << QStringList{"ab@35,40", "cd@55,40"} << QPointF(75, 40);
    // Column n starts at (n - 1) × 10, so column 10 is at 90, wherever the print began.
    QTest::newRow("a tab column counts from the left edge")
        << QPointF(35, 0) << QStringList{"T10", "x"} << false << QStringList{"x@90,0"} << QPointF(0, 20);
    QTest::newRow("a tab column left of the cursor goes to the next line")
        << QPointF(95, 0) << QStringList{"T10", "x"} << true << QStringList{"x@90,20"} << QPointF(100, 20);
    // Only a column strictly left of the cursor breaks the line; 90 against 90 does not.
    QTest::newRow("the cursor on the tab column stays on its line")
        << QPointF(90, 0) << QStringList{"T10", "x"} << true << QStringList{"x@90,0"} << QPointF(100, 0);
    QTest::newRow("tab column 1 is the left edge")
        << QPointF(0, 0) << QStringList{"T1", "a"} << true << QStringList{"a@0,0"} << QPointF(10, 0);
    QTest::newRow("label, colon and value at their columns")
        << QPointF(0, 100) << QStringList{"Naam", "T6", ":", "T8", "v"} << false
        << QStringList{"Naam@0,100", ":@50,100", "v@70,100"} << QPointF(0, 120);
    // Eight characters end at 80, past column 5 at 40. The x therefore goes to y 0 + 20 and still
    // stands at 40, which leaves the cursor at 50.
    QTest::newRow("a long text pushes the next column down a line")
        << QPointF(0, 0) << QStringList{"abcdefgh", "T5", "x"} << true << QStringList{"abcdefgh@0,0", "x@40,20"}
        << QPointF(50, 20);
    QTest::newRow("a print without items ends the line")
        << QPointF(30, 10) << QStringList{} << false << QStringList{} << QPointF(0, 30);
    QTest::newRow("at the start of a line it gives an empty line")
        << QPointF(0, 10) << QStringList{} << false << QStringList{} << QPointF(0, 30);
    // A number of zero or more gets a blank where the minus would stand, and each number gets one
    // behind it: " 0 " and "-8 " are 30 wide, " 16 " is 40, together 100.
    QTest::newRow("numbers with a sign place and a blank after")
        << QPointF(0, 0) << QStringList{"#0", "#-8", "#16"} << true << QStringList{" 0 @0,0", "-8 @30,0", " 16 @60,0"}
        << QPointF(100, 0);
    // The list of texts has one entry for two items: an empty text must not even leave a call in
    // the recorder.
    QTest::newRow("an empty text moves nothing and draws nothing")
        << QPointF(5, 5) << QStringList{"", "a"} << true << QStringList{"a@5,5"} << QPointF(15, 5);
}

void TestSurface::printAndTabs()
{
    QFETCH(QPointF, start);
    QFETCH(QStringList, written);
    QFETCH(bool, keepOpen);
    QFETCH(QStringList, texts);
    QFETCH(QPointF, end);

    RecordingSurface s(1440, 12000, 8000, Metrics{10, 20, 10});
    s.setCurrent(start.x(), start.y());
    s.print(items(written), keepOpen ? LineEnd::KeepOpen : LineEnd::End);
    QStringList drawn;
    // Tabs and line ends may only move the cursor. Any recorded call other than a text fails here.
    for (const RecordingSurface::Call& c : s.calls()) {
        QCOMPARE(c.op, QStringLiteral("text"));
        drawn << QStringLiteral("%1@%2,%3").arg(c.text).arg(c.args[0]).arg(c.args[1]);
    }
    QCOMPARE(drawn, texts);
    QCOMPARE(s.currentX(), end.x());
    QCOMPARE(s.currentY(), end.y());
}

// The expected average is a fixed fraction of the em, 983/2048 for bold and 904/2048 for regular.
// For 10 points in twips the em is 200, so bold gives about 96 and regular about 88.3. In pixels,
// 12 points make an em of 16.
void TestSurface::averageWidthPinned_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("unitsPerInch");
    QTest::addColumn<double>("average");

    // The em in twips is 20 × the point size.
    QTest::newRow("arial bold 10 pt in twips") << "arial" << true << 10.0 << 1440.0 << 200.0 * 983 / 2048;
    QTest::newRow("arial regular 10 pt in twips") << "arial" << false << 10.0 << 1440.0 << 200.0 * 904 / 2048;
    QTest::newRow("arial bold 16 pt in twips") << "Arial" << true << 16.0 << 1440.0 << 320.0 * 983 / 2048;
    QTest::newRow("MS Sans Serif 12 pt in pixels") << "MS Sans Serif" << false << 12.0 << 96.0 << 16.0 * 904 / 2048;
}

void TestSurface::averageWidthPinned()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(double, points);
    QFETCH(double, unitsPerInch);
    QFETCH(double, average);

    // The recorder without fixed metrics and an image use the same rule.
    RecordingSurface r(unitsPerInch, 1000, 1000);
    ImageSurface i(10, 10, unitsPerInch);
    // The casts give both pointers one type, without which the braced list has no common element
    // type and the loop does not compile.
    for (Surface* s : {static_cast<Surface*>(&r), static_cast<Surface*>(&i)}) {
        s->setFontName(family);
        s->setFontBold(bold);
        s->setFontSize(points);
        QCOMPARE(s->averageCharWidth(), average);
        // Column 1 is at 0, so column 60 lies 59 averages to the right.
        QCOMPARE(s->tabX(60), 59 * average);
    }
    // The font's own stored average is far wider: the pin is what counts.
    const QFontMetricsF own(r.currentFont());
    // The average is in the surface's units and the font metrics are in pixels, hence the factor
    // 96 / unitsPerInch. For bold 10 points that makes about 6.4 pixels, and the font's own value
    // must be above 7.4.
    QVERIFY(own.averageCharWidth() > 1.15 * average * 96 / unitsPerInch);
}

// Lines and boxes leave the cursor at their second point, circles and pies at their centre. A pie
// of radius 0 moves it as well, although it has no size. A later print starts from wherever the
// last drawing left the cursor.
void TestSurface::drawingMovesTheCursor()
{
    RecordingSurface s(1440, 12000, 8000, Metrics{});
    s.line(100, 200, 300, 400);
    QCOMPARE(QPointF(s.currentX(), s.currentY()), QPointF(300, 400));
    s.box(10, 20, 30, 40);
    QCOMPARE(QPointF(s.currentX(), s.currentY()), QPointF(30, 40));
    s.filledBox(1, 2, 3, 4, Qt::black);
    QCOMPARE(QPointF(s.currentX(), s.currentY()), QPointF(3, 4));
    s.circle(500, 600, 70);
    QCOMPARE(QPointF(s.currentX(), s.currentY()), QPointF(500, 600));
    s.pie(700, 800, 0, 0.1, 0.2, Qt::black);
    QCOMPARE(QPointF(s.currentX(), s.currentY()), QPointF(700, 800));
    // A rule left at x 11000 sends the next tab column to the next line.
    s.line(300, 1800, 11000, 1800);
    // Column 30 is at 29 × 10 = 290, left of 11000, so the text goes one line of 20 down, from
    // 1800 to 1820. These are the column and line sizes of default Metrics.
    s.print({Tab(30), "A1"}, LineEnd::KeepOpen);
    QCOMPARE(s.calls().last().args, (QList<double>{290, 1820}));
}

// Each call must carry its own copy of the settings in force when it was made, since tests look at
// them long after the surface has moved on.
void TestSurface::recorderKeepsTheState()
{
    RecordingSurface s(96, 800, 600, Metrics{});
    s.setFillStyle(FillStyle::DiagonalCross);
    s.setFillColor(QColor(0, 128, 128));
    s.setDrawWidth(2);
    s.setDrawStyle(DrawStyle::Dot);
    s.pie(10, 20, 30, 0.5, 1.5, Qt::black);
    // Changed after the pie on purpose: the pie must keep the black it was given, and the circle
    // must pick up the new colour.
    s.setForeColor(Qt::red);
    s.circle(1, 2, 3);
    QCOMPARE(s.ops(), (QStringList{"pie", "circle"}));
    const auto& pie = s.calls()[0];
    QCOMPARE(pie.args, (QList<double>{10, 20, 30, 0.5, 1.5}));
    QCOMPARE(pie.color, QColor(Qt::black));
    QCOMPARE(pie.state.fillStyle, FillStyle::DiagonalCross);
    QCOMPARE(pie.state.fillColor, QColor(0, 128, 128));
    QCOMPARE(pie.state.drawWidth, 2);
    QCOMPARE(pie.state.drawStyle, DrawStyle::Dot);
    QCOMPARE(s.calls()[1].color, QColor(Qt::red)); // a circle without a colour: the fore colour
}

void TestSurface::penIsInDeviceDots()
{
    // A 600 dpi page in twips: a line of width 3 stays 3 dots wide.
    QImage page = imageAt(600, 1300, 200);
    {
        PainterSurface s(&page, 1440);
        // The width in units follows from the image's resolution: 1300 dots at 600 dpi are 3120
        // twips.
        QCOMPARE(s.scaleWidth(), 1300 * 1440 / 600.0);
        s.setDrawWidth(3);
        s.line(1440, 0, 1440, 480); // one inch from the left: dot 600
        s.setDrawWidth(1);
        s.line(2400, 0, 2400, 480); // dot 1000
        s.endDoc();
    }
    // Row 100 is 240 twips down, halfway along both lines, so their ends cannot influence the
    // runs.
    const auto runs = darkRuns(page, 100);
    QCOMPARE(runs.size(), 2);
    // A pen of 3 centred on dot 600 covers 599 to 601. One dot of rounding either way is accepted
    // for the place, none for the width.
    QVERIFY2(std::abs(runs[0].first - 599) <= 1, qPrintable(QString::number(runs[0].first)));
    QCOMPARE(runs[0].second, 3);
    QCOMPARE(runs[1].second, 1);
}

void TestSurface::emptyFillShowsWhatIsBehind()
{
    ImageSurface s(100, 100, 96);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(Qt::red);
    s.box(10, 10, 90, 90);
    // The blue set next must not appear anywhere: with a transparent fill the colour is kept but
    // not used.
    s.setFillStyle(FillStyle::Transparent);
    s.setFillColor(Qt::blue);
    s.circle(50, 50, 30);
    s.pie(50, 50, 30, 0.1, 1.0, Qt::black);
    const QImage& image = s.image();
    // This point is 14 from the centre, inside the circle but below the pie's angles.
    QCOMPARE(image.pixelColor(40, 60), QColor(Qt::red));
    // 12 to the right and 5 up is an angle of about 0.39, between the pie's 0.1 and 1.0, at a
    // distance of 13 from the centre.
    QCOMPARE(image.pixelColor(62, 45), QColor(Qt::red)); // inside the pie
    QVERIFY(isDark(image.pixel(80, 50)));               // the circle's outline
}

// A wide pen and a solid fill are set so that even a single point would leave a mark. All 3600
// pixels must stay white, for the pie as well as the circle.
void TestSurface::pieOfRadiusZeroDrawsNothing()
{
    ImageSurface s(60, 60, 96);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(Qt::red);
    s.setDrawWidth(3);
    s.pie(30, 30, 0, 0.0001, 0.79, Qt::black);
    s.circle(30, 30, 0);
    const QImage& image = s.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
}

// Angles turn upwards although y grows downwards, so a positive angle means a smaller y. The three
// points checked lie 40 across and 40 up or down from the centre, 56.6 away and well within the
// radius of 80.
void TestSurface::pieCoversItsAnglesOnly()
{
    // Counter-clockwise from 3 o'clock: 0 to π/2 is the upper right quarter.
    ImageSurface s(200, 200, 96);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(Qt::blue);
    s.pie(100, 100, 80, 1e-10, M_PI / 2, Qt::black);
    const QImage& image = s.image();
    QCOMPARE(image.pixelColor(140, 60), QColor(Qt::blue));  // upper right
    QCOMPARE(image.pixelColor(60, 60), QColor(Qt::white));  // upper left
    QCOMPARE(image.pixelColor(140, 140), QColor(Qt::white)); // lower right
    // The radii at 3 and at 12 o'clock (on a pixel edge: either side).
    QVERIFY(isDark(image.pixel(140, 100)) || isDark(image.pixel(140, 99)));
    QVERIFY(isDark(image.pixel(100, 60)) || isDark(image.pixel(99, 60)));
}

void TestSurface::hatchIsDrawnLines_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("width");
    // The step of 8 dots at 96 dpi becomes 8 × 600 / 96 = 50 on the page, and a line of one dot
    // becomes 6.25, drawn as 6.
    QTest::newRow("screen") << 96 << 8 << 1;
    QTest::newRow("600 dpi page") << 600 << 50 << 6;
}

void TestSurface::hatchIsDrawnLines()
{
    QFETCH(int, dpi);
    QFETCH(int, step);
    QFETCH(int, width);
    // Vertical hatch lines keep their screen spacing on any device.
    QImage image = imageAt(dpi, 40 * step, 20 * step);
    {
        // The units per inch equal the resolution, so one unit is one dot and the box can be given
        // in steps of the hatch.
        PainterSurface s(&image, dpi);
        s.setFillStyle(FillStyle::VerticalLine);
        s.setFillColor(Qt::black);
        s.setForeColor(Qt::white); // no outline in the way
        s.box(5.0 * step / 8, 5.0 * step / 8, 35.0 * step, 15.0 * step);
    }
    // The range starts and stops halfway between multiples of the step, from 1.5 to 33.5 steps, so
    // it does not cut through a hatch line. It is 32 steps long and row 10 × step lies within the
    // box, hence at least 30 runs.
    const auto runs = darkRuns(image, 10 * step, step * 3 / 2, step * 67 / 2); // whole lines only
    QVERIFY(runs.size() >= 30);
    for (int i = 1; i < runs.size(); ++i) {
        QCOMPARE(runs[i].first - runs[i - 1].first, step);
        QCOMPARE(runs[i].second, width);
    }
    // Outside the box nothing is drawn.
    QCOMPARE(darkRuns(image, 17 * step).size(), 0);
}

// Each letter names one set of lines, and a cross is the union of two. The style travels as an int
// and is cast back in the test.
void TestSurface::screenHatchFollowsTheDeviceGrid_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("unitsPerInch");
    QTest::addColumn<QString>("dots"); // which dots of the device are dark: h (y % 8 == 0), v, u (x + y), d (x - y)
    QTest::newRow("horizontal") << int(FillStyle::HorizontalLine) << 96.0 << "h";
    QTest::newRow("vertical, twips") << int(FillStyle::VerticalLine) << 1440.0 << "v";
    QTest::newRow("upward") << int(FillStyle::UpwardDiagonal) << 96.0 << "u";
    QTest::newRow("downward, twips") << int(FillStyle::DownwardDiagonal) << 1440.0 << "d";
    QTest::newRow("cross") << int(FillStyle::Cross) << 96.0 << "hv";
    QTest::newRow("diagonal cross, twips") << int(FillStyle::DiagonalCross) << 1440.0 << "ud";
}

void TestSurface::screenHatchFollowsTheDeviceGrid()
{
    QFETCH(int, style);
    QFETCH(double, unitsPerInch);
    QFETCH(QString, dots);
    // Two shapes side by side, neither on the grid: inside both, the hatch is
    // the same pattern counted from the device's origin.
    QImage image = imageAt(96, 120, 80);
    {
        PainterSurface s(&image, unitsPerInch);
        // k is the number of units in one dot, 1 for pixels and 15 for twips. Multiplying by it
        // puts the shapes on the same dots in both cases.
        const double k = unitsPerInch / 96;
        s.setFillStyle(FillStyle(style));
        s.setFillColor(Qt::black);
        s.setForeColor(Qt::white);
        s.box(5 * k, 3 * k, 61 * k, 77 * k);
        s.circle(88 * k, 40 * k, 29 * k);
    }
    // A negative x - y needs no correction, since C++ gives remainder 0 for any multiple of 8. Dot
    // (9, 7) is dark for "u" because the sum is 16, and light for "d" because the difference is 2.
    auto expected = [&dots](int x, int y) {
        return (dots.contains(QLatin1Char('h')) && y % 8 == 0) || (dots.contains(QLatin1Char('v')) && x % 8 == 0) ||
               (dots.contains(QLatin1Char('u')) && (x + y) % 8 == 0) ||
               (dots.contains(QLatin1Char('d')) && (x - y) % 8 == 0);
    };
    // Stays 3 dots within the edges of both shapes, where the white outline and partly covered
    // dots would disturb the pattern.
    auto inside = [](int x, int y) {
        return (x >= 8 && x <= 58 && y >= 6 && y <= 74) || std::hypot(x - 88, y - 40) < 26;
    };
    int checked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (inside(x, y)) {
                ++checked;
                QVERIFY2(isDark(image.pixel(x, y)) == expected(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    // The box contributes 51 × 69 = 3519 dots and the circle some 2100. The bound shows that both
    // shapes were really looked at.
    QVERIFY(checked > 5000);
}

void TestSurface::screenHatchOfATallShapeIsOneFill_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<double>("unitsPerInch");
    QTest::newRow("circle, pixels") << "circle" << 96.0;
    QTest::newRow("circle, twips") << "circle" << 1440.0;
    QTest::newRow("pie, twips") << "pie" << 1440.0;
    QTest::newRow("box, pixels") << "box" << 96.0;
}

void TestSurface::screenHatchOfATallShapeIsOneFill()
{
    QFETCH(QString, shape);
    QFETCH(double, unitsPerInch);
    // A shape of several hundred rows, off the grid: dot for dot what Qt
    // fills when it lays the tile over the whole shape at once.
    const double k = unitsPerInch / 96;
    // The fractions put the edges between dots, so the covering of edge pixels is compared too,
    // not just the inside.
    const QPointF centre(170.3 * k, 161.7 * k);
    const double radius = 151.4 * k;
    QPainterPath path;
    QImage ours = imageAt(96, 340, 330);
    {
        PainterSurface s(&ours, unitsPerInch);
        s.setFillStyle(FillStyle::DiagonalCross);
        s.setFillColor(QColor(0, 128, 128));
        s.setDrawStyle(DrawStyle::Invisible); // the fill alone
        if (shape == QLatin1String("circle")) {
            s.circle(centre.x(), centre.y(), radius);
            path.addEllipse(centre, radius, radius);
        } else if (shape == QLatin1String("pie")) {
            s.pie(centre.x(), centre.y(), radius, M_PI / 2 + 1e-4, 3 * M_PI / 4, Qt::black);
            path.moveTo(centre);
            // The surface takes a start and an end in radians; arcTo takes a start and a sweep in
            // degrees. The sweep is therefore shortened by the same small offset that the start is
            // moved, so that the arc ends at 135 degrees, which is 3π/4.
            path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90 + 1e-4 * 180 / M_PI,
                       45 - 1e-4 * 180 / M_PI);
            path.closeSubpath();
        } else {
            s.box(10.6 * k, 3.2 * k, 40.1 * k, 326.9 * k);
            path.addRect(QRectF(QPointF(10.6 * k, 3.2 * k), QPointF(40.1 * k, 326.9 * k)));
        }
    }
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 8 == 0 || (x - y + 8) % 8 == 0)
                tile.setPixel(x, y, qRgb(0, 128, 128));
    QImage plain = imageAt(96, 340, 330);
    {
        QPainter p(&plain);
        // The tile must be counted from the device's origin and not from the shape, as the surface
        // does it.
        p.setBrushOrigin(0, 0);
        // The path was built in the surface's units and is scaled down to dots before the fill.
        // Scaling the painter instead would enlarge the tile as well.
        p.fillPath(QTransform::fromScale(1 / k, 1 / k).map(path), QBrush(tile));
    }
    // Two blank images would also be equal, so the reference must show something first.
    QVERIFY(plain != imageAt(96, 340, 330)); // there is a hatch to compare
    QCOMPARE(ours, plain);
}

void TestSurface::textStandsBelowAndRightOfTheCursor()
{
    ImageSurface s(200, 100, 96);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(24);
    s.setCurrent(20, 30);
    s.print({"HH"});
    const QImage& image = s.image();
    // The bounds start reversed, so the first dark dot sets all four. A bottom still at -1 means
    // that no ink was found.
    int top = image.height(), left = image.width(), bottom = -1, right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY(bottom >= 0);
    // The cursor is the top left corner of the line and not the baseline: ink may start somewhat
    // below y 30 but not above it.
    QVERIFY2(top >= 30 && top <= 40, qPrintable(QString::number(top)));
    QVERIFY(left >= 20 && left <= 24);
    QVERIFY(bottom <= 30 + s.textHeight());
    s.setFontSize(24);
    QVERIFY(right <= 20 + s.textWidth(QStringLiteral("HH")));
}

// Each text has its own band of rows, at y 5, 45 and 85, so that they can be measured apart in one
// image. A stored picture of the text used again for the wrong colour or size would show up in its
// band.
void TestSurface::screenTextAgainInAnotherColourOrSize()
{
    // The same text, drawn again in another colour or size, shows that
    // colour and size only.
    ImageSurface s(200, 150, 96);
    s.setFontName(QStringLiteral("Arial"));
    const struct {
        QColor color;
        double points;
        int y;
    } texts[] = {{Qt::red, 10, 5}, {Qt::blue, 10, 45}, {Qt::red, 20, 85}};
    for (const auto& t : texts) {
        s.setForeColor(t.color);
        s.setFontSize(t.points);
        s.setCurrent(20, t.y);
        s.print({"Kq7"});
    }
    const QImage& image = s.image();
    // Counts the rows that hold ink of exactly this colour. One pixel that is neither white nor
    // that colour gives -1, so blended edges fail too, and -1 cannot pass the checks below.
    auto inkRows = [&image](int fromY, int toY, const QColor& color) {
        int rows = 0;
        for (int y = fromY; y < toY; ++y) {
            bool any = false;
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c != QColor(Qt::white) && c != color)
                    return -1; // ink of another colour
                any = any || c == color;
            }
            rows += any;
        }
        return rows;
    };
    const int small = inkRows(0, 40, Qt::red);
    QVERIFY(small > 5);
    // The same text and size must cover as many rows in blue as in red.
    QCOMPARE(inkRows(40, 80, Qt::blue), small);
    QVERIFY(inkRows(80, 150, Qt::red) > small * 3 / 2);
}

void TestSurface::hugeTextShowsAsItsStart_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("dpi");
    // The image is 400 pixels wide at 96 dpi. The rows let the text begin inside it, far left of
    // it, and in its last column.
    QTest::newRow("screen") << 10.0 << 96;
    QTest::newRow("screen, starting left of it") << -600.0 << 96;
    QTest::newRow("screen, in the last column") << 399.0 << 96;
    QTest::newRow("paper") << 10.0 << 600;
}

void TestSurface::hugeTextShowsAsItsStart()
{
    // A text of a megabyte shows exactly as its first 256 characters do,
    // which reach past the right edge.
    QFETCH(double, x);
    QFETCH(int, dpi);
    const QString text = longName(1 << 20);
    // The same physical size at each resolution: 400 by 40 dots at 96 dpi, 2500 by 250 at 600 dpi.
    const int width = 400 * dpi / 96;
    const int height = 40 * dpi / 96;
    const QImage huge = drawnText(text, x, dpi, width, height);
    const QImage start = drawnText(text.left(256), x, dpi, width, height);
    QCOMPARE(huge, start);
    // In the last column the first letter may leave no ink, so a blank image is accepted for that
    // row alone.
    QVERIFY(huge != imageAt(dpi, width, height) || x >= 399); // something shows
}

void TestSurface::rightToLeftRunAcrossTheCut()
{
    // A right-to-left run shows its end at its left: where the cut would
    // fall inside it, the run is laid out whole.
    QString text = QStringLiteral("Naam ");
    while (text.size() < 1200)
        text += QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ");
    text += QStringLiteral("einde");
    // Both drawings start at the same place, so the first 300 columns of the wide one are what the
    // narrow one has to show.
    const QImage narrow = drawnText(text, 10, 96, 300, 40);
    const QImage wide = drawnText(text, 10, 96, 16000, 40); // the whole text, uncut
    QCOMPARE(narrow, wide.copy(0, 0, 300, 40));
    // Guards the comparison above: if a shortened run looked the same, the test would prove
    // nothing.
    QVERIFY(narrow != drawnText(text.left(300), 10, 96, 300, 40)); // the cut would have shown
}

void TestSurface::keptTextLayersStayBounded()
{
    // A screen keeps the layers of its texts for drawing them again: of a
    // text of a megabyte only what shows, and of all texts together at
    // most 8 MiB, at whatever sizes they are drawn.
    const QString text = longName(1 << 20);
    // The count is shared by all surfaces and earlier tests have already added to it, so only the
    // growth is measured.
    const qsizetype before = keptTextLayerBytes();
    drawnText(text, 10, 96, 1366, 40);
    // A layer the size of the image at 4 bytes per pixel is 218560 bytes, with 64 KiB allowed on
    // top. A layer for the whole megabyte of text would be far beyond it.
    QVERIFY(keptTextLayerBytes() - before <= 1366 * 40 * 4 + 64 * 1024);
    for (int size = 10; size <= 30; size += 5) {
        ImageSurface s(1366, 768, 96);
        s.setFontSize(size);
        s.print({text});
        // The length differs each time, so these are 60 different texts and not one that can be
        // used again.
        for (int i = 0; i < 60; ++i) // each layer up to the screen's width
            s.print({longName(300 + i)});
        QVERIFY(keptTextLayerBytes() <= 8 * 1024 * 1024);
    }
    // Checked after all five surfaces are gone: the layers outlive the surface that drew them, and
    // an empty store would meet the upper bound without keeping anything.
    QVERIFY(keptTextLayerBytes() > 4 * 1024 * 1024); // they are kept, within the bound
}

void TestSurface::cursorAfterAHugeText()
{
    // The cursor moves on by the text's width; beyond the drawing area, where
    // nothing can show, by its characters' own widths.
    ImageSurface s(800, 100, 96);
    s.setFontName(QStringLiteral("Arial"));
    const QString text = longName(64 * 1024);
    s.setCurrent(12, 0);
    s.print({text, "x"}, LineEnd::KeepOpen);
    // The text and the "x" are measured separately, since the cursor moves on item by item.
    const double expected = 12 + s.textWidth(text) + s.textWidth(QStringLiteral("x"));
    // The part beyond the drawing area is summed character by character, which may differ from the
    // laid-out width, so 1 percent is allowed. The text of 200 characters below must match
    // exactly.
    QVERIFY2(std::abs(s.currentX() - expected) < expected * 1e-2, qPrintable(QString::number(s.currentX() - expected)));
    const QString shortText = longName(200);
    s.setCurrent(12, 0);
    s.print({shortText}, LineEnd::KeepOpen);
    QCOMPARE(s.currentX(), 12 + s.textWidth(shortText));
}

void TestSurface::pdfAndPrinterBackEnds()
{
    // The same drawing on a PDF writer and on a printer writing PDF.
    auto draw = [](Surface& s) {
        s.setFontName(QStringLiteral("arial"));
        s.setFontBold(true);
        s.setFontSize(12);
        s.setDrawWidth(3);
        s.box(250, 300, 11200, 16000);
        s.setFillStyle(FillStyle::VerticalLine);
        s.setFillColor(QColor(128, 128, 128));
        s.pie(5000, 8000, 2400, 0.1, 0.9, Qt::black);
        s.setCurrent(1000, 500);
        s.print({"Naam", Tab(25), ":", Tab(27), "Anna"});
        s.endDoc();
    };

    QByteArray pdf;
    {
        // The order of declaration matters: at the end of the scope the surface goes first, then
        // the writer, then the buffer. The bytes are complete only after that, so they are
        // examined outside it.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        PainterSurface s(&writer, 1440);
        // The writer's width is that of the paintable area in dots, so margins are already left
        // out of the scale.
        QVERIFY(std::abs(s.scaleWidth() - writer.width() * 1440.0 / 600) < 1e-6);
        draw(s);
    }
    QVERIFY(pdf.startsWith("%PDF"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    {
        PainterSurface s(&printer, 1440);
        // The printable area of an A4 sheet, in twips.
        QVERIFY(s.scaleWidth() > 10000 && s.scaleWidth() <= 11906);
        QVERIFY(s.scaleHeight() > 15000 && s.scaleHeight() <= 16838);
        draw(s);
    }
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("%PDF"));
}

void TestSurface::deviceThatCannotBePaintedOn()
{
    // The drawing stops with a printer error at the first element.
    QImage none;
    // Creating the surface on a null image succeeds. The painter is begun by the first drawing
    // call, which is where the error must come from.
    PainterSurface s(&none, 96);
    // Must be set before the drawing. It also makes the test fail when Qt does not give this
    // warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QPainter::begin.*")));
    try {
        s.line(0, 0, 10, 10);
        QFAIL("no error");
    } catch (const AppError& e) {
        QCOMPARE(e.number, 482);
    }
    // The error must leave the cursor where it was: it moves only after the drawing has succeeded.
    QCOMPARE(QPointF(s.currentX(), s.currentY()), QPointF(0, 0));
}

// The class is declared in a source file, so the moc output has to be included at the end, after
// the declaration it refers to.
QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
