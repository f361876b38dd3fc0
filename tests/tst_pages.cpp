#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "platform/surface.h"
#include "printing/page_elements.h"
#include "printing/pages.h"
#include "printing/print_service.h"
#include "scores/current_scores.h"
#include "shell/installation.h"
#include "wheels/figures.h"
#include "wheels/wheel_model.h"

#include "recording.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace rlv;
using namespace rlv::platform;
using namespace rlv::printing;
using namespace rlv::testing;

namespace {

// A printable area like a common printer's on A4.
constexpr double portraitWidth = 11426;
// Halved, the two sizes give the centre of the wheel on the B-wiel page (5713, 8179). The
// two-wheel page lies on its side, so its tests pass height and width the other way round.
constexpr double portraitHeight = 16358;
// Every character 100 twips wide, lines 200 high: tab column n at (n - 1) × 100.
const RecordingSurface::FixedMetrics metrics{100, 200, 100};

// QColor compares alpha along with the channels, so a recorded colour equals one of these only
// when it is opaque.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor grey(128, 128, 128);

// Fills the state with a child whose pages are easy to predict: the answers and scores are middle
// values that the results table prints as " 0 ". Call it before changing a single field, because
// it overwrites names, answers and scores.
void enterChild()
{
    AppState& st = state();
    st.client.naam = QStringLiteral("Anna Jansen");
    st.client.geslacht = QStringLiteral("v");
    st.client.leeftijd = QStringLiteral("4");
    st.client.ingevuld_door = QStringLiteral("Juf Petra");
    st.client.invuldatum = QStringLiteral("05 mrt 2004");
    // The lists are used from 1; entry 0 keeps its reset value. Code 2 prints as " 0 ", since the
    // table shows the code less 2.
    for (int q = 1; q <= 16; ++q) {
        st.answers.antwoorden_A1[size_t(q)] = 2;
        st.answers.antwoorden_B1[size_t(q)] = 2;
    }
    // The two halves differ on purpose: 1 in A2 gives a vertical hatch and the symbol "o", 0 in B2
    // a solid fill and "+ + +". A page that mixed up the halves would fail.
    for (int q = 1; q <= 8; ++q) {
        st.answers.antwoorden_A2[size_t(q)] = 1;
        st.answers.antwoorden_B2[size_t(q)] = 0;
    }
    // A score prints less 8, so 8 becomes " 0 "; on the two-wheel page it gives a wedge of radius
    // 850.
    for (int s = 1; s <= 8; ++s) {
        st.scores.scores_A[size_t(s)] = 8;
        st.scores.scores_B[size_t(s)] = 8;
    }
    st.statusvlaggen[flag::scores_in_geheugen] = 1;
}

// A text that was not drawn gives an empty list, so the comparison with the expected place fails
// as an ordinary mismatch and no empty optional is read.
QList<double> at(const std::optional<Call>& c)
{
    return c ? c->args : QList<double>{};
}

// The text calls of one row of the results table, by their y.
QList<Call> rowAt(const RecordingSurface& s, double y)
{
    // The calls stay in drawing order, so an index into the result says which cell of the row was
    // written when, not where it stands.
    QList<Call> out;
    for (const Call& c : s.calls())
        if (c.op == QLatin1String("text") && std::abs(c.args[1] - y) < 1e-9)
            out << c;
    return out;
}

// The tolerance is absolute, in twips, and the bound itself still counts as near. A NaN on either
// side gives false.
bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function, and around every row of one with
// data. The tests that count files or messages rely on that: each row starts with an empty folder
// and no messages.
class TestPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void makerLinesAreInstallationContent();
    void makerLinesEndInsideTheirFrames_data();
    void makerLinesEndInsideTheirFrames();
    void makerLinesClearOfEveryShape_data();
    void makerLinesClearOfEveryShape();
    void twoWheelMakerLineSpreadsOverTheTopBand();
    void figuresCoverOnlyWhatTheyShow();

    void bPageFrameHeaderAndTitle();
    void bPageWheelAndFigures();
    void bPageEmptyName();
    void logoDiscFollowsThePrintableArea_data();
    void logoDiscFollowsThePrintableArea();
    void bPageEndsWithMakerLinesAndLogo();

    void twoWheelPageBandsAndHeader();
    void twoWheelPageEmptyName();
    void twoWheelPageWheels();

    void resultsTableHeader();
    void resultsTableBlocks();
    void resultsTableCells_data();
    void resultsTableCells();
    void resultsTableSymbolsOutOfRange();
    void resultsTableEndState();

    void coverSheetTicks_data();
    void coverSheetTicks();
    void coverSheetHeaderAndLogo();
    void coverSheetLongAgeMovesTheDate();

    void pagesGoToTheFolder_data();
    void pagesGoToTheFolder();
    void folderIsNamedOnce();
    void everyPageStartsFromTheDefaultState();
    void orientationAndColourModeOutlastAPage();
    void failingPrinterSetsNoFlag();
    void pageStoppedPartWayLeavesNothing();

private:
    // Collects the message boxes that printing raises, so a test can count and read them in
    // messages instead of waiting for a user.
    std::unique_ptr<ScriptedUi> seam;
    // A new directory for each test; resetting the pointer deletes it together with the PDF files
    // in it.
    std::unique_ptr<QTemporaryDir> folder;
};

// Runs once, before the first init(). The path comes from the build as a macro, so the tests do
// not depend on the directory they are started from.
void TestPages::initTestCase()
{
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

// Renews the state, the message collector and the PDF folder. The printer's orientation and colour
// mode are not set here, so a test that changes the colour mode has to put it back itself.
void TestPages::init()
{
    state() = AppState{};
    seam = std::make_unique<ScriptedUi>();
    folder = std::make_unique<QTemporaryDir>();
    setPdfFolder(folder->path());
}

// The folder setting is changed before the directory is deleted, so it does not name a folder that
// has just gone.
void TestPages::cleanup()
{
    setPdfFolder(QString());
    folder.reset();
    seam.reset();
}

// The maker lines must come from the installation's content. The exact number matters to the page
// tests too, which ask for makerLine(0) to makerLine(2).
void TestPages::makerLinesAreInstallationContent()
{
    const Installation& inst = installation();
    QCOMPARE(inst.makerregels.size(), 3);
    for (const QString& line : inst.makerregels)
        QVERIFY(!line.trimmed().isEmpty());
    QCOMPARE(makerLine(0), inst.makerregels[0]);

    // The section ends at the next heading: neither the blank line nor "de regel" from the second
    // section may turn up as a fourth maker line.
    const Installation parsed =
        parseInstallation(QStringLiteral("[makers.regels]\neen\ntwee\ndrie\n\n[adressen]\nde regel\n"));
    QCOMPARE(parsed.makerregels, QStringList({"een", "twee", "drie"}));
}

// frameRight is the right edge of the page's frame, as the frame tests pin it. partX holds the x
// at which each maker line starts when it is short enough to stay there.
void TestPages::makerLinesEndInsideTheirFrames_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("frameRight");
    QTest::addColumn<QList<double>>("partX");
    QTest::newRow("B-wiel page") << 0 << 11200.0 << QList<double>{9550, 9250, 9450};
    QTest::newRow("cover sheet") << 1 << 11000.0 << QList<double>{9600, 9300, 9500};
}

// A maker line starts at its own x unless it would then pass the margin before the frame's right
// edge; in that case it starts further left. The loop checks the end, the direction of the move
// and that no line moves without need.
void TestPages::makerLinesEndInsideTheirFrames()
{
    QFETCH(int, page);
    QFETCH(double, frameRight);
    QFETCH(QList<double>, partX);
    enterChild();
    // The stand-in font's own metrics.
    RecordingSurface s(1440, portraitWidth, portraitHeight);
    (page == 0 ? drawWielB : drawSchutblad)(s, state());
    for (int i = 0; i < 3; ++i) {
        const std::optional<Call> c = textCall(s, makerLine(i));
        QVERIFY2(c, qPrintable(makerLine(i)));
        // textWidth() measures at the surface's present font size, and the page has gone on
        // drawing since this call. The size recorded with the call is put back before measuring.
        s.setFontSize(c->state.fontSize);
        const double end = c->args[0] + s.textWidth(c->text);
        QVERIFY2(end <= frameRight - makerMargin, qPrintable(c->text));
        // A start to the right of partX is wrong even when the line would still fit.
        QVERIFY(c->args[0] <= partX[i]);
        // Only a line that would not end inside moves left.
        QCOMPARE(c->args[0] == partX[i], partX[i] + s.textWidth(c->text) <= frameRight - makerMargin);
    }
}

void TestPages::makerLinesClearOfEveryShape_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("B-wiel page") << 0;
    QTest::newRow("cover sheet") << 1;
}

// The maker lines as a PDF reader finds them on the printed page stand
// inside the page's frame and clear of every shape drawn on it, in the
// stand-in fonts.
void TestPages::makerLinesClearOfEveryShape()
{
    QFETCH(int, page);
    // The words are read back with an outside program. Without it the test is skipped and not
    // failed, and that is settled before anything is printed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed: the printed page is not read back");
    enterChild();
    // With both flags at 1 the cover sheet also draws its tick strokes, so the maker words are
    // tested against those lines as well.
    state().statusvlaggen[flag::wielen_uitgeprint] = 1;
    state().statusvlaggen[flag::scores_uitgeprint] = 1;
    const Page p = page == 0 ? wielBPage() : schutbladPage();
    QVERIFY(page == 0 ? printen_wiel_B() : printen_schutblad());
    // The recording surface gets the printable area of the page's own setup and not the constants
    // above, so that recorded shapes and printed words share one scale.
    const QSizeF area = printableArea(p.setup);
    // The PDF measures from the edge of the sheet, the draw functions from the corner of the
    // printable area; this offset is the difference.
    const QSizeF offset = printableOffset(p.setup);
    RecordingSurface s(1440, area.width(), area.height());
    // The same page is drawn a second time, now onto the recorder, because the PDF gives only the
    // words and the shapes are needed with their coordinates.
    p.draw(s);

    // Every word of the maker lines, in twips on the printable area.
    QProcess reader;
    // With -bbox the program writes one word element per word with its rectangle in points; the
    // last "-" sends that to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), lastPdfFile(), QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(20000));
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    // Expects the four attributes in this order. Captures 1 to 4 are left, top, right and bottom,
    // capture 5 is the word.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // The maker lines are cut at their blanks, because the reader reports single words and not
    // lines.
    QStringList makerWords;
    for (int i = 0; i < 3; ++i)
        makerWords << makerLine(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QPair<QString, QRectF>> words;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        // A point is 20 twips: a word 100 points from the sheet's left edge lies at 2000, less the
        // offset.
        const QRectF r(QPointF(w.captured(1).toDouble() * 20 - offset.width(), w.captured(2).toDouble() * 20 - offset.height()),
                       QPointF(w.captured(3).toDouble() * 20 - offset.width(), w.captured(4).toDouble() * 20 - offset.height()));
        // A maker word may also occur in the upper part of a page. The maker lines stand near the
        // bottom, from y 14200 or 15200 on, so only finds in the lower half count.
        if (makerWords.contains(w.captured(5)) && r.top() > area.height() / 2)
            words.append({w.captured(5), r});
    }
    // A missing word or one found twice changes the count. Without this the loop below would pass
    // when no word was found at all.
    QCOMPARE(words.size(), makerWords.size());

    // The point of r closest to c, which is c itself when it lies inside r; the distance is then 0
    // and the circle check fails as it should. Within this test the name hides the near() that
    // compares numbers.
    const auto near = [](const QRectF& r, const QPointF& c) {
        return QPointF(std::clamp(c.x(), r.left(), r.right()), std::clamp(c.y(), r.top(), r.bottom()));
    };
    // Tries 201 points, both ends included. On a rule from x 450 to 10800 they lie 51.75 apart, so
    // r has to be larger than one such step; the caller widens every word by 20 on each side
    // first.
    const auto crosses = [](const QRectF& r, QPointF a, QPointF b) {
        // Sampled: the lines drawn are long and straight.
        for (int i = 0; i <= 200; ++i)
            if (r.contains(a + (b - a) * (i / 200.0)))
                return true;
        return false;
    };
    for (const auto& [text, r] : words) {
        // Set once some outlined box holds the word. A word lying outside every shape would pass
        // the checks of clearance, which is why this is kept apart.
        bool framed = false;
        for (const Call& c : s.calls()) {
            const QString why = text + QStringLiteral(" against ") + c.op;
            if (c.op == QLatin1String("circle") || c.op == QLatin1String("pie")) {
                const QPointF centre(c.args[0], c.args[1]);
                // The nearest point of the word must be more than the radius plus 20 twips, one
                // point, from the centre. A pie is treated as its whole disc, which is stricter
                // than its real outline.
                const QPointF d = near(r, centre) - centre;
                QVERIFY2(std::hypot(d.x(), d.y()) > c.args[2] + 20, qPrintable(why));
            } else if (c.op == QLatin1String("box") || c.op == QLatin1String("filledBox") || c.op == QLatin1String("picture")) {
                // A picture is recorded as x, y, width and height, a box as two opposite corners,
                // so each needs its own way to a rectangle.
                QRectF b = c.op == QLatin1String("picture") ? QRectF(c.args[0], c.args[1], c.args[2], c.args[3])
                                                            : QRectF(QPointF(c.args[0], c.args[1]), QPointF(c.args[2], c.args[3]));
                // The corners of a box may come in any order; contains() and intersects() get a
                // rectangle with a positive size.
                b = b.normalized();
                const bool inside = b.adjusted(20, 20, -20, -20).contains(r);
                // Only an outlined box counts as a frame. Lying inside a filled box or a picture
                // means that the word is covered.
                framed = framed || (inside && c.op == QLatin1String("box"));
                // Two cases pass: the word lies inside an outlined box at least 20 from its edges,
                // or it keeps 20 away from the shape altogether. A word across the edge of a box
                // is neither.
                QVERIFY2(inside && c.op == QLatin1String("box") ? true : !b.adjusted(-20, -20, 20, 20).intersects(r), qPrintable(why));
            } else if (c.op == QLatin1String("line")) {
                QVERIFY2(!crosses(r.adjusted(-20, -20, 20, 20), QPointF(c.args[0], c.args[1]), QPointF(c.args[2], c.args[3])),
                         qPrintable(why));
            }
        }
        QVERIFY2(framed, qPrintable(text + QStringLiteral(" stands inside the frame")));
    }
}

// The maker line of the landscape page is one text whose parts are spread with blanks. The band
// runs from 300 to 15900 and the text starts at 1000, so 700 has to remain at the right too: it
// may end at 15200 at most.
void TestPages::twoWheelMakerLineSpreadsOverTheTopBand()
{
    enterChild();
    RecordingSurface s(1440, portraitHeight, portraitWidth);
    drawWielenAB(s, state());
    // Call 3 is the maker line because the two bands and the divider come first;
    // twoWheelPageBandsAndHeader checks that order.
    const Call line = s.calls()[3];
    QCOMPARE(line.args, QList<double>({1000, 650}));
    QCOMPARE(line.state.fontSize, 16.0);
    QVERIFY(line.text.startsWith(QStringLiteral("KELMO / DRAST  ")));
    QVERIFY(line.text.endsWith(QStringLiteral("  ZANDHOVER / KRIELMANS ")));
    // From here the measuring has to use the size the line was drawn with, whatever size the page
    // set last.
    s.setFontSize(16);
    // The authors end inside the band as far from its right edge as the line
    // starts from its left; the year stands in the middle.
    QVERIFY(1000 + s.textWidth(line.text) <= 15900 - 700);
    // The upper bound alone would also accept a line that is far too short. One blank more must go
    // past 15200, which shows that the blanks fill the room.
    QVERIFY(1000 + s.textWidth(line.text + QStringLiteral(" ")) > 15900 - 700);
    const int year = int(line.text.indexOf(QStringLiteral("1998")));
    QVERIFY(year > 0);
    // The middle of the band is (300 + 15900) / 2 = 8100. Filling happens in whole blanks, so the
    // year may lie up to one blank's width beside it.
    const double yearMiddle = 1000 + s.textWidth(line.text.left(year)) + s.textWidth(QStringLiteral("1998")) / 2;
    QVERIFY2(std::abs(yearMiddle - 8100) <= s.textWidth(QStringLiteral(" ")), qPrintable(QString::number(yearMiddle)));
}

// The figures must be transparent where they show nothing, since their rectangles overlap lines
// and text. First each picture is examined by itself, then the effect on a page drawn in pixels.
void TestPages::figuresCoverOnlyWhatTheyShow()
{
    for (const wheels::Figure f : wheels::allFigures) {
        const QImage& picture = wheels::pageFigure(f);
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(picture.pixel(picture.width() - 1, 0)), 0);
        // Counts fully opaque pixels on a grid of every fourth one, enough to tell a figure from a
        // picture that came out wholly transparent.
        int figure = 0;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                figure += qAlpha(picture.pixel(x, y)) == 255;
        QVERIFY(figure > 0);
    }
    // On the two-wheel page, Verlegen's box ends on the bottom band's top
    // line and Baasje's box covers the dash of "KIND -": both still show.
    enterChild();
    // A pixel here is 15 twips, so the page becomes 1090 by 761 pixels; the coordinates below are
    // divided by 15 in the same way.
    ImageSurface page(int(portraitHeight / 15), int(portraitWidth / 15), 1440);
    drawWielenAB(page, state());
    const QImage& shot = page.image();
    // Counts the dark pixels of a rectangle. QRect's right() and bottom() are its last column and
    // row, hence the <= in both loops.
    auto darkIn = [&shot](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(shot.pixel(x, y)) < 100;
        return n;
    };
    // 9400 / 15 falls to 626, and rows 625 to 627 are searched, so that rounding of the line's
    // place does not matter. Each column under the figure needs a dark pixel of its own: a gap one
    // pixel wide already fails.
    const int bandTop = int(9400 / 15);
    for (int x = 9570 / 15; x <= 12570 / 15; ++x)
        QVERIFY2(darkIn(QRect(x, bandTop - 1, 1, 3)) > 0, qPrintable(QString::number(x)));
    // The page leaves its last font behind; the heading's font is set again so that the dash can
    // be measured where it was drawn.
    page.setFontName(QStringLiteral("arial"));
    page.setFontBold(true);
    page.setFontSize(16);
    const double dashFrom = 8500 + page.textWidth(QStringLiteral("KIND "));
    const double dashTo = 8500 + page.textWidth(QStringLiteral("KIND -"));
    // Guards the premise: if the dash did not reach past the box's left edge at 9400, the count
    // below would prove nothing about the figure.
    QVERIFY(dashFrom < 9400 && dashTo > 9440); // the dash reaches into Baasje's box
    // Starts one pixel inside the box's edge, at column 627, and ends with the dash, so only the
    // part of the dash that the figure lies over is counted.
    const QRect dashInBox(QPoint(9400 / 15 + 1, 1550 / 15), QPoint(int(dashTo / 15), int((1550 + page.textHeight()) / 15)));
    QVERIFY(darkIn(dashInBox) > 0);
}

// Follows the B-wiel page from its first call: frame, shadow bars, header, rules and title. Calls
// are picked by index where the order counts and by their text elsewhere.
void TestPages::bPageFrameHeaderAndTitle()
{
    enterChild();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawWielB(s, state());

    const QList<Call>& calls = s.calls();
    QCOMPARE(calls[0].op, QStringLiteral("box"));
    QCOMPARE(calls[0].args, QList<double>({250, 300, 11200, 16000}));
    QCOMPARE(calls[0].state.drawWidth, 3);
    QCOMPARE(calls[0].state.fillStyle, FillStyle::Transparent);
    QCOMPARE(calls[0].color, black);
    // The shadow: one bar 100 wide along the frame's left side and one along its lower edge,
    // meeting at the corner (250, 16000). The lower one stops 300 short of the frame's right side.
    QCOMPARE(calls[1].op, QStringLiteral("filledBox"));
    QCOMPARE(calls[1].args, QList<double>({150, 500, 250, 16100}));
    QCOMPARE(calls[2].args, QList<double>({250, 16000, 10900, 16100}));
    QCOMPARE(calls[2].color, black);

    // Label at x 1000, ":" at column 25, the value from column 27; the age
    // without " jaar" and an empty line before "Ingevuld door".
    QCOMPARE(at(textCall(s, "Naam")), QList<double>({1000, 500}));
    QCOMPARE(at(textCall(s, ":")), QList<double>({2400, 500}));
    QCOMPARE(at(textCall(s, "Anna Jansen")), QList<double>({2600, 500}));
    // Each part starts where the one before ended: 11 characters of name from 2600 end at 3700, "
    // (" takes 200 and the sex 100, so the closing bracket lands at 4000.
    QCOMPARE(at(textCall(s, " (")), QList<double>({3700, 500}));
    QCOMPARE(at(textCall(s, "v")), QList<double>({3900, 500}));
    QCOMPARE(at(textCall(s, ")")), QList<double>({4000, 500}));
    QCOMPARE(at(textCall(s, "Leeftijd")), QList<double>({1000, 700}));
    QCOMPARE(at(textCall(s, "4")), QList<double>({2600, 700}));
    QVERIFY(!texts(s).contains(QStringLiteral(" jaar")));
    // The lines are 200 apart. After the age at 700 the line at 900 stays empty, so this label
    // stands at 1100.
    QCOMPARE(at(textCall(s, "Ingevuld door")), QList<double>({1000, 1100}));
    QCOMPARE(at(textCall(s, "Juf Petra")), QList<double>({2600, 1100}));
    QCOMPARE(at(textCall(s, "Datum")), QList<double>({1000, 1300}));
    QCOMPARE(at(textCall(s, "05 mrt 2004")), QList<double>({2600, 1300}));
    const std::optional<Call> naam = textCall(s, "Naam");
    QCOMPARE(naam->state.fontName, QStringLiteral("arial"));
    QVERIFY(naam->state.fontBold);
    QCOMPARE(naam->state.fontSize, 12.0);

    const QList<Call> lines = callsOf(s, "line");
    QCOMPARE(lines[0].args, QList<double>({450, 2000, 10800, 2000}));
    QCOMPARE(lines[1].args, QList<double>({450, 2800, 10800, 2800}));
    QCOMPARE(lines[0].state.drawWidth, 3);
    const std::optional<Call> title = textCall(s, "INTERACTIE  KIND - ANDERE KINDEREN");
    QCOMPARE(at(title), QList<double>({1100, 2100}));
    QCOMPARE(title->state.fontSize, 24.0);
}

// Checks what lies over what: figures, ring, inner disc, guide circles. The disc has to come after
// the ring pies, because it covers their middle and leaves a band from 2100 to 2400.
void TestPages::bPageWheelAndFigures()
{
    enterChild();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawWielB(s, state());

    // The figures first, at their fixed rectangles, then the wheel on top.
    const QList<Call> pictures = callsOf(s, "picture");
    QCOMPARE(pictures.size(), 4);
    QCOMPARE(pictures[0].args, QList<double>({3550, 2920, 3400, 2600}));
    QCOMPARE(pictures[1].args, QList<double>({3450, 10500, 4000, 3800}));
    QCOMPARE(pictures[2].args, QList<double>({300, 6600, 3000, 2900}));
    QCOMPARE(pictures[3].args, QList<double>({8000, 6700, 3130, 2650}));
    for (const Call& p : pictures)
        QVERIFY(!p.pictureSize.isEmpty());
    // Finds the last picture and the first pie by their place in the whole list, since callsOf()
    // no longer tells how calls of different kinds follow one another.
    int lastPicture = -1, firstPie = -1;
    for (int i = 0; i < s.calls().size(); ++i) {
        if (s.calls()[i].op == QLatin1String("picture"))
            lastPicture = i;
        if (s.calls()[i].op == QLatin1String("pie") && firstPie < 0)
            firstPie = i;
    }
    // With four pictures found above, lastPicture is 0 or more, so this also proves that there is
    // a pie and that firstPie can be used as an index.
    QVERIFY(firstPie > lastPicture);

    // Centre: half the printable area, rounded half to even.
    const Call& pie = s.calls()[firstPie];
    // 11426 / 2 and 16358 / 2 are whole, so no rounding takes place with this paper size.
    QCOMPARE(pie.args[0], 5713.0);
    QCOMPARE(pie.args[1], 8179.0);
    QCOMPARE(pie.args[2], 2400.0);
    QCOMPARE(pie.state.drawWidth, 2);
    QCOMPARE(pie.state.fillColor, grey);
    QCOMPARE(pie.state.fillStyle, FillStyle::Solid); // group code 0: "+ + +"

    // The inner disc after the ring, white, outlined black.
    const QList<Call> circles = callsOf(s, "circle");
    QCOMPARE(circles[0].args, QList<double>({5713, 8179, 2100}));
    QCOMPARE(circles[0].state.fillColor, white);
    QCOMPARE(circles[0].state.fillStyle, FillStyle::Solid);
    // Dashed guide circles at 1575 and 525.
    QCOMPARE(circles[1].args[2], 1575.0);
    QCOMPARE(circles[1].state.drawStyle, DrawStyle::Dash);
    // The guide circles stand at three quarters and one quarter of the inner radius: 2100 × 0.75 =
    // 1575 and 2100 × 0.25 = 525.
    QCOMPARE(circles[2].args[2], 525.0);
    // No disc of radius 2400 anywhere.
    for (const Call& c : circles)
        QVERIFY(c.args[2] != 2400.0);
}

// Without a name the page counts as not filled in: the brackets stay in the header and the ring is
// drawn unfilled. The zeros that enterChild() puts in antwoorden_B2 would otherwise give solid
// parts, so the test can tell the two apart.
void TestPages::bPageEmptyName()
{
    enterChild();
    state().client.naam.clear();
    state().client.geslacht.clear();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawWielB(s, state());

    // " (" directly followed by ")" after the colon.
    QCOMPARE(at(textCall(s, " (")), QList<double>({2600, 500}));
    // " (" is two characters wide, so with nothing between the brackets this one stands at 2600 +
    // 200.
    QCOMPARE(at(textCall(s, ")")), QList<double>({2800, 500}));
    // Every ring sub-segment empty, whatever antwoorden_B2 holds.
    int ring = 0;
    for (const Call& c : callsOf(s, "pie"))
        if (c.args[2] == 2400.0) {
            // Counted so that the loop cannot pass by finding no ring at all.
            ++ring;
            QCOMPARE(c.state.fillStyle, FillStyle::Transparent);
            QCOMPARE(c.color, black);
        }
    // Eight segments of three sub-segments each.
    QCOMPARE(ring, 24);
}

// The radius is 0.09 of the width, rounded: 11426 gives 1028.34 and so 1028. The two other widths
// land on a half. Rounding halves up would make 1031 of 1030.5, and cutting off would make 1039 of
// 1039.5, so together they settle the rule. The height takes no part in it.
void TestPages::logoDiscFollowsThePrintableArea_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("radius");
    QTest::newRow("common printer") << portraitWidth << portraitHeight << 1028.0;
    QTest::newRow("half rounds to even, down") << 11450.0 << 16000.0 << 1030.0; // 1030.5
    QTest::newRow("half rounds to even, up") << 11550.0 << 16000.0 << 1040.0;   // 1039.5
}

void TestPages::logoDiscFollowsThePrintableArea()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, radius);
    enterChild();
    RecordingSurface s(1440, width, height, metrics);
    drawWielB(s, state());
    const QList<Call> circles = callsOf(s, "circle");
    // The logo's disc is the last circle the page draws, after those of the wheel.
    const Call& disc = circles.last();
    // The centre follows the paper without rounding: for the common printer 11426 / 8 × 5.7 =
    // 8141.025, hence near() here and an exact comparison for the radius.
    QVERIFY(near(disc.args[0], width / 8 * 5.7));
    QVERIFY(near(disc.args[1], height / 16 * 14.5));
    QCOMPARE(disc.args[2], radius);
    // The frame stays where it is.
    QCOMPARE(s.calls()[0].args, QList<double>({250, 300, 11200, 16000}));

    // The four white lines reach the circle; the diagonals end at r·√2/2.
    const QList<Call> lines = callsOf(s, "line");
    // The four lines over the disc close the page: upright, level, then the two diagonals.
    const QList<Call> white4 = lines.mid(lines.size() - 4);
    // d is how far a point of the circle at 45 degrees lies from the centre along either axis; for
    // a radius of 1028 about 726.9.
    const double x = disc.args[0], y = disc.args[1], d = radius * 0.5 * std::sqrt(2.0);
    QVERIFY(near(white4[0].args[1], y - radius) && near(white4[0].args[3], y + radius));
    QVERIFY(near(white4[1].args[0], x - radius) && near(white4[1].args[2], x + radius));
    QVERIFY(near(white4[2].args[0], x - d) && near(white4[2].args[3], y + d));
    QVERIFY(near(white4[3].args[0], x + d) && near(white4[3].args[1], y - d));
}

// Looks at the page from its end. Nothing may be drawn after the logo, and the maker lines must
// come before the disc.
void TestPages::bPageEndsWithMakerLinesAndLogo()
{
    enterChild();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawWielB(s, state());
    const QList<Call>& calls = s.calls();
    // The last eight calls are three texts, one circle and four lines, so the texts start at n - 8
    // and the circle is n - 5.
    const int n = int(calls.size());
    // Maker lines, then the disc, then its four white lines: the page's end.
    QCOMPARE(calls[n - 8].op, QStringLiteral("text"));
    const QList<QList<double>> makers{{9550, 15200}, {9250, 15400}, {9450, 15600}};
    for (int i = n - 8; i < n - 5; ++i) {
        // With the fixed metrics a character is 100 wide, so the latest start that still keeps the
        // margin is 11200 less makerMargin less 100 for each character. The line takes that place
        // only when it lies left of its usual x.
        QCOMPARE(calls[i].args[0], std::min(makers[i - (n - 8)][0], 11200 - makerMargin - 100 * calls[i].text.size()));
        QCOMPARE(calls[i].args[1], makers[i - (n - 8)][1]);
        QCOMPARE(calls[i].state.fontSize, 8.0);
        QCOMPARE(calls[i].color, black);
        QCOMPARE(calls[i].text, makerLine(i - (n - 8)));
    }
    QCOMPARE(calls[n - 5].op, QStringLiteral("circle"));
    QCOMPARE(calls[n - 5].state.drawWidth, 1);
    QCOMPARE(calls[n - 5].state.fillColor, QColor(0, 255, 0));
    QCOMPARE(calls[n - 5].color, black);
    for (int i = n - 4; i < n; ++i) {
        QCOMPARE(calls[i].op, QStringLiteral("line"));
        QCOMPARE(calls[i].state.drawWidth, 30);
        QCOMPARE(calls[i].color, white);
    }
    // What the page leaves: 8 points, width 30, white, transparent fill.
    QCOMPARE(s.state().fontSize, 8.0);
    // This white is what everyPageStartsFromTheDefaultState relies on: it prints the B-wiel page
    // first to see that the next page does not take the colour over.
    QCOMPARE(s.state().foreColor, white);
    QCOMPARE(s.state().fillStyle, FillStyle::Transparent);
}

// Follows the landscape page from its first call. The shadow bars are checked by index right after
// the maker line, so a call put in between shifts them and fails here.
void TestPages::twoWheelPageBandsAndHeader()
{
    enterChild();
    // Tab columns 160 apart, as wide as at 16 points: column 69 at x 10880.
    RecordingSurface s(1440, portraitHeight, portraitWidth, RecordingSurface::FixedMetrics{100, 200, 160});
    drawWielenAB(s, state());
    const QList<Call>& calls = s.calls();

    // Bands, divider, maker line, then the shadow bars.
    QCOMPARE(calls[0].op, QStringLiteral("box"));
    QCOMPARE(calls[0].args, QList<double>({300, 500, 15900, 1000}));
    QCOMPARE(calls[0].state.drawWidth, 1);
    QCOMPARE(calls[0].color, black);
    QCOMPARE(calls[1].args, QList<double>({300, 9400, 15900, 11000}));
    QCOMPARE(calls[2].op, QStringLiteral("line"));
    // The divider runs from the top band's lower edge, 1000, to the bottom band's upper edge,
    // 9400.
    QCOMPARE(calls[2].args, QList<double>({6000, 1000, 6000, 9400}));
    QCOMPARE(calls[3].op, QStringLiteral("text"));
    QCOMPARE(calls[3].args, QList<double>({1000, 650}));
    QCOMPARE(calls[3].state.fontSize, 16.0);
    // Each band has a bar of 50 at its left and one below it, starting 50 lower and ending 50
    // earlier than the band.
    const QList<QList<double>> bars{
        {250, 550, 300, 1000}, {250, 1000, 15850, 1050}, {250, 9450, 300, 11000}, {250, 11000, 15850, 11050}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(calls[4 + i].op, QStringLiteral("filledBox"));
        QCOMPARE(calls[4 + i].args, bars[i]);
        QCOMPARE(calls[4 + i].color, black);
    }

    QCOMPARE(at(textCall(s, "KIND - OPVOEDER")), QList<double>({1800, 1550}));
    QCOMPARE(at(textCall(s, "KIND -")), QList<double>({8500, 1550}));
    QCOMPARE(at(textCall(s, "ANDERE KINDEREN")), QList<double>({12500, 1550}));

    // Labels at x 8000, ": " at column 69, the value right after it.
    QCOMPARE(at(textCall(s, "Naam")), QList<double>({8000, 9450}));
    QCOMPARE(at(textCall(s, ": ")), QList<double>({10880, 9450}));
    // ": " is two characters of 100, so the value starts at 10880 + 200. Here name and sex are one
    // text, where the B-wiel page writes them as separate ones.
    QCOMPARE(at(textCall(s, "Anna Jansen (v)")), QList<double>({11080, 9450}));
    QCOMPARE(at(textCall(s, "Leeftijd")), QList<double>({8000, 9650}));
    // The age is one character wide, so " jaar" starts at 11080 + 100.
    QCOMPARE(at(textCall(s, " jaar")), QList<double>({11180, 9650}));
    QCOMPARE(at(textCall(s, "Ingevuld door")), QList<double>({8000, 9850}));
    QCOMPARE(at(textCall(s, "Datum")), QList<double>({8000, 10050}));
    QCOMPARE(at(textCall(s, "05 mrt 2004")), QList<double>({11080, 10050}));
}

// Only the name is cleared. The sex and the age are still in the state, yet neither may be
// printed, because on this page both depend on the name.
void TestPages::twoWheelPageEmptyName()
{
    enterChild();
    state().client.naam.clear();
    RecordingSurface s(1440, portraitHeight, portraitWidth, RecordingSurface::FixedMetrics{100, 200, 160});
    drawWielenAB(s, state());
    QStringList header;
    // Everything written from y 9450 down is the header in the bottom band; the titles and
    // dimension words stand higher and are left out.
    for (const Call& c : s.calls())
        if (c.op == QLatin1String("text") && c.args[1] >= 9450)
            header << c.text;
    // Name and age keep their label with a bare ":", without the blank that goes before a value.
    // The two other lines are printed as usual.
    QCOMPARE(header, QStringList({"Naam", ":", "Leeftijd", ":", "Ingevuld door", ": ", "Juf Petra", "Datum", ": ",
                                  "05 mrt 2004"}));
    // The B-wiel's sub-segments all empty; the A-wiel still follows A2 (1: hatch).
    for (const Call& c : callsOf(s, "pie")) {
        // The wheels are told apart by the x of their centre, 3050 and 11150, and their rings by
        // the radius 2000. That such pies exist at all is counted in twoWheelPageWheels.
        if (c.args[0] == 11150.0 && c.args[2] == 2000.0)
            QCOMPARE(c.state.fillStyle, FillStyle::Transparent);
        if (c.args[0] == 3050.0 && c.args[2] == 2000.0) {
            QCOMPARE(c.state.fillStyle, FillStyle::VerticalLine);
            QCOMPARE(c.state.fillColor, black);
        }
    }
}

// Checks both wheels, the figures and the dimension words. With every score at 8 the wedges are
// equally large, so their radius picks them out and their start angle shows the order in which
// they were drawn.
void TestPages::twoWheelPageWheels()
{
    enterChild();
    RecordingSurface s(1440, portraitHeight, portraitWidth, metrics);
    drawWielenAB(s, state());

    // A-wiel: white disc of 2000 at (3050, 5250), one ring pie per segment.
    const QList<Call> circles = callsOf(s, "circle");
    QCOMPARE(circles[0].args, QList<double>({3050, 5250, 2000}));
    QCOMPARE(circles[0].state.fillColor, white);
    int aRing = 0, bRing = 0;
    QList<double> aWedgeStarts, bWedgeStarts;
    for (const Call& c : callsOf(s, "pie")) {
        if (c.args[0] == 3050.0 && c.args[2] == 2000.0)
            ++aRing;
        if (c.args[0] == 11150.0 && c.args[2] == 2000.0)
            ++bRing;
        // args[3] is the angle at which a pie starts. A pie of this radius that does not have the
        // A-wiel's centre is taken as one of the B-wiel's.
        if (c.args[2] == 850.0) // score 8: half the inner radius
            (c.args[0] == 3050.0 ? aWedgeStarts : bWedgeStarts) << c.args[3];
    }
    QCOMPARE(aRing, 8);
    QCOMPARE(bRing, 24);
    // Wedges: 1 to 8 on the A-wiel, the model's 1, 8, 2, ... on the B-wiel.
    QCOMPARE(aWedgeStarts.size(), 8);
    QCOMPARE(bWedgeStarts.size(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(aWedgeStarts[i], wheels::segmentStart(i + 1));
    // The second wedge tells the two orders apart: on the A-wiel it belongs to segment 2, here to
    // segment 8.
    QCOMPARE(bWedgeStarts[1], wheels::segmentStart(8));

    // The figures around the B-wiel come after the A-wiel and before the B-wiel.
    const QList<Call> pictures = callsOf(s, "picture");
    QCOMPARE(pictures.size(), 4);
    QCOMPARE(pictures[0].args, QList<double>({9400, 1100, 3000, 2200}));
    QCOMPARE(pictures[1].args, QList<double>({9570, 7200, 3000, 2200}));
    QCOMPARE(pictures[2].args, QList<double>({6200, 4100, 3000, 2500}));
    QCOMPARE(pictures[3].args, QList<double>({13200, 4200, 2900, 2400}));

    // The dimension words at 10 points, in their order.
    QStringList words;
    // The size picks out the dimension words, as the maker line on this page is set at 16 points.
    for (const Call& c : s.calls())
        if (c.op == QLatin1String("text") && c.state.fontSize == 10.0)
            words << c.text;
    QCOMPARE(words, QStringList({"winnen", "strijden", "protesteren", "terugtrekken", "afwachten", "volgen",
                                 "zorgen", "leiden"}));
    QCOMPARE(at(textCall(s, "protesteren")), QList<double>({100, 6000}));
    QCOMPARE(at(textCall(s, "leiden")), QList<double>({4150, 3200}));
    // The words come last, so that no disc or pie can cover them.
    QCOMPARE(s.ops().last(), QStringLiteral("text"));
}

// Checks the upper part of the results table. Column n stands at (n - 1) × 100, and the header's
// lines are 200 apart from y 125 on.
void TestPages::resultsTableHeader()
{
    enterChild();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawUitslag(s, state());
    const QList<Call>& calls = s.calls();
    QCOMPARE(calls[0].op, QStringLiteral("box"));
    QCOMPARE(calls[0].args, QList<double>({300, 100, 11000, 1200}));
    QCOMPARE(calls[0].state.drawWidth, 2);
    QCOMPARE(calls[1].op, QStringLiteral("filledBox"));
    QCOMPARE(calls[1].args, QList<double>({250, 200, 300, 1250}));
    QCOMPARE(calls[2].args, QList<double>({300, 1200, 10900, 1250}));

    // Columns 60, 75 and 77 (x 5900, 7400, 7600), the title at column 6.
    QCOMPARE(at(textCall(s, "Naam")), QList<double>({5900, 125}));
    QCOMPARE(at(textCall(s, ":")), QList<double>({7400, 125}));
    QCOMPARE(at(textCall(s, "Anna Jansen")), QList<double>({7600, 125}));
    // The age is one character at column 77, so " jaar" follows at 7600 + 100.
    QCOMPARE(at(textCall(s, " jaar")), QList<double>({7700, 325}));
    QCOMPARE(at(textCall(s, "Ingevuld door")), QList<double>({5900, 525}));
    // The title shares its line with the date, further left on the page.
    QCOMPARE(at(textCall(s, "UITSLAG RELAVISOR")), QList<double>({500, 725}));
    QCOMPARE(at(textCall(s, "Datum")), QList<double>({5900, 725}));
    QVERIFY(textCall(s, "Naam")->state.fontBold);
    QCOMPARE(textCall(s, "Naam")->state.fontSize, 10.0);

    // The headings on the line after the rule at 1800, bold.
    for (const auto& [text, x] : QList<QPair<QString, double>>{
             {"A1-scores", 2900}, {"A2-scores", 5100}, {"B1-scores", 7300}, {"B2-scores", 9500}}) {
        QCOMPARE(at(textCall(s, text)), QList<double>({x, 2000}));
        QVERIFY(textCall(s, text)->state.fontBold);
    }
}

// Checks the eight blocks of the table. A block that starts at S is 1700 high and has its four
// text rows at S + 200 to S + 800.
void TestPages::resultsTableBlocks()
{
    enterChild();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawUitslag(s, state());

    // Rules and separators, all width 2, then the frame and column lines in 3.
    const QList<Call> lines = callsOf(s, "line");
    QList<double> ys;
    // Only lines over the full width from 300 to 11000 are rules; the upright column lines have
    // other ends and are checked further down.
    for (const Call& l : lines)
        if (l.args[0] == 300.0 && l.args[2] == 11000.0) {
            ys << l.args[1];
            QCOMPARE(l.state.drawWidth, 2);
        }
    // After the headings' rule at 1800 every block starts with a line: 2300 + 7 × 1700 = 14200.
    // The last block ends at the frame's lower edge, 15900, and needs no line of its own.
    QCOMPARE(ys, QList<double>({1800, 2300, 4000, 5700, 7400, 9100, 10800, 12500, 14200}));
    const Call frame = callsOf(s, "box").last();
    QCOMPARE(frame.args, QList<double>({300, 1800, 11000, 15900}));
    QCOMPARE(frame.state.drawWidth, 3);
    QCOMPARE(lines[lines.size() - 2].args, QList<double>({2000, 1800, 2000, 15900}));
    QCOMPARE(lines.last().args, QList<double>({6050, 1800, 6050, 15900}));
    QCOMPARE(lines.last().state.drawWidth, 3);

    // Block leiden: rows at S + h .. S + 4h, regular type.
    const QList<Call> row1 = rowAt(s, 2500);
    QStringList t1;
    for (const Call& c : row1)
        t1 << c.text;
    // The row reads label, A1 question and value, A2 question and symbol, then the same for B.
    // Answer 2 gives " 0 ", the 1 in A2 gives "o" and the 0 in B2 gives "+ + +".
    QCOMPARE(t1, QStringList({"leiden en", "vr.11", " 0 ", "vr. 7", "o", "vr.11", " 0 ", "vr. 7", "+ + +"}));
    QCOMPARE(row1[0].args[0], 900.0);  // column 10
    QCOMPARE(row1[1].args[0], 3100.0); // column 32
    QCOMPARE(row1[2].args[0], 3800.0); // column 39
    QCOMPARE(row1[3].args[0], 5400.0); // column 55
    QCOMPARE(row1[4].args[0], 6100.0); // column 62
    QCOMPARE(row1[6].args[0], 8400.0); // column 85
    QCOMPARE(row1[8].args[0], 10700.0); // column 108
    QVERIFY(!row1[0].state.fontBold);
    QStringList t2;
    for (const Call& c : rowAt(s, 2700))
        t2 << c.text;
    QCOMPARE(t2, QStringList({"advies geven", "vr.13", " 0 ", "vr.13", " 0 "}));
    // The third row holds only the dashes above the two corrected scores, one for each half.
    QCOMPARE(rowAt(s, 2900).size(), 2);
    QCOMPARE(rowAt(s, 2900)[0].text, QStringLiteral(" ---"));
    QCOMPARE(rowAt(s, 2900)[0].args[0], 3800.0);
    QStringList t4;
    for (const Call& c : rowAt(s, 3100))
        t4 << c.text;
    // Both corrected scores are 8 less 8.
    QCOMPARE(t4, QStringList({"gecorrigeerd:", " 0 ", "gecorrigeerd:", " 0 "}));

    // Only leiden and terugtrekken have a second label.
    QStringList labels;
    for (const double S : {2300, 4000, 5700, 7400, 9100, 10800, 12500, 14200}) {
        // The second row starts with a label only in some blocks; in the others its first text is
        // already a question number, which the test on "vr." leaves out.
        const QList<Call> second = rowAt(s, S + 400);
        if (!second.isEmpty() && !second[0].text.startsWith(QLatin1String("vr.")))
            labels << second[0].text;
    }
    QCOMPARE(labels, QStringList({"advies geven", "terugtrekken"}));
    QCOMPARE(rowAt(s, 9300)[0].text, QStringLiteral("zich"));
    QCOMPARE(rowAt(s, 9300)[0].args[0], 1000.0); // column 11
    QCOMPARE(rowAt(s, 14400)[1].text, QStringLiteral("vr. 1"));
    QCOMPARE(rowAt(s, 14400)[3].text, QStringLiteral("vr. 2"));
}

// A cell shows an answer code less 2 or a score less 8. Column 0 stands for a cell that prints
// nothing. Each further digit moves the start one column left, so that the last digits stay under
// each other: 39, 38 in the A half and 85, 84, 83 in the B half.
void TestPages::resultsTableCells_data()
{
    QTest::addColumn<bool>("score");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("bHalf");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("code 0") << false << 0.0 << false << 39 << "-2 ";
    QTest::newRow("code 2") << false << 2.0 << false << 39 << " 0 ";
    QTest::newRow("code 4, B") << false << 4.0 << true << 85 << " 2 ";
    // Halves go to the even number: 2.5 becomes 2 and shows as 0, where rounding up would show 1.
    QTest::newRow("code 2.5 rounds to 2") << false << 2.5 << false << 39 << " 0 ";
    QTest::newRow("code 3.5 rounds to 4") << false << 3.5 << false << 39 << " 2 ";
    QTest::newRow("two digits") << false << 12.0 << false << 38 << " 10 ";
    QTest::newRow("two digits, negative, B") << false << -8.0 << true << 84 << "-10 ";
    // 102 less 2 has three digits, which is too many for an answer cell, so it stays empty.
    QTest::newRow("three digits") << false << 102.0 << false << 0 << "";
    QTest::newRow("damaged code") << false << 1e30 << true << 0 << "";
    QTest::newRow("not a number") << false << double(NAN) << false << 0 << "";
    QTest::newRow("score 0") << true << 0.0 << false << 39 << "-8 ";
    QTest::newRow("score 8") << true << 8.0 << true << 85 << " 0 ";
    QTest::newRow("score 16") << true << 16.0 << false << 39 << " 8 ";
    QTest::newRow("score two digits") << true << 30.0 << false << 38 << " 22 ";
    // Scores have room for three digits: -200 less 8 is -208, starting two columns before 85. The
    // sign takes the place of the leading blank and does not count as a digit.
    QTest::newRow("score three digits") << true << -200.0 << true << 83 << "-208 ";
    // 1200 less 8 is 1192, one digit more than the cell can hold.
    QTest::newRow("score four digits") << true << 1200.0 << false << 0 << "";
    // Taking 8 from the lowest 16-bit number gives -32776. That must not wrap round to a positive
    // number; the cell stays empty.
    QTest::newRow("score at the 16-bit edge") << true << -32768.0 << false << 0 << "";
}

// Tests each row twice: first the function that gives column and value, then the printed page,
// where an empty cell must leave its label standing.
void TestPages::resultsTableCells()
{
    QFETCH(bool, score);
    QFETCH(double, value);
    QFETCH(bool, bHalf);
    QFETCH(int, column);
    QFETCH(QString, text);
    // The conversion to a whole number happens only for scores. The rows with 1e30 and NaN are
    // answers and are passed on as they are.
    const NumberCell cell = score ? scoreCell(static_cast<long long>(value), bHalf) : answerCell(value, bHalf);
    QCOMPARE(cell.column, column);
    if (column != 0)
        QCOMPARE(Num(cell.value).text, text);

    // On the page: the statement 11 (leiden, first row) or the leiden score.
    enterChild();
    if (score) {
        // Keeps the conversion to Integer within 16 bits; the row with -32768 lies just on the
        // edge and still goes in.
        if (value >= -32768 && value <= 32767)
            (bHalf ? state().scores.scores_B : state().scores.scores_A)[2] = Integer(value);
    } else {
        (bHalf ? state().answers.antwoorden_B1 : state().answers.antwoorden_A1)[11] = float(value);
    }
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawUitslag(s, state());
    // The corrected score stands in the block's fourth row, 2300 + 800, the statement in its
    // first, 2300 + 200.
    const QList<Call> row = rowAt(s, score ? 3100 : 2500);
    const QString label = score ? QStringLiteral("gecorrigeerd:") : QStringLiteral("vr.11");
    // The cell follows its half's label; an empty cell leaves the label alone.
    int labelIndex = -1;
    // The same label occurs once in each half. For A the search stops at the first one; for B it
    // goes on, so that the last one found remains.
    for (int i = 0; i < row.size(); ++i)
        if (row[i].text == label) {
            labelIndex = i;
            if (!bHalf)
                break;
        }
    QVERIFY(labelIndex >= 0);
    // An empty cell shows in what comes after the label: another question number, the other half's
    // label, or nothing when the row ends there. Otherwise the next text is the cell's value.
    const bool followed = labelIndex + 1 < row.size() && !row[labelIndex + 1].text.startsWith(QLatin1String("vr."))
                          && row[labelIndex + 1].text != label;
    if (column == 0) {
        QVERIFY(!followed);
    } else {
        QVERIFY(followed);
        QCOMPARE(row[labelIndex + 1].text, text);
        QCOMPARE(row[labelIndex + 1].args[0], (column - 1) * 100.0);
    }
}

// Takes codes on both sides of the limit. For leiden both codes are one too high and print
// nothing; for zorgen they are the highest that still have a symbol.
void TestPages::resultsTableSymbolsOutOfRange()
{
    enterChild();
    state().answers.antwoorden_A2[7] = 3;   // ring question of leiden
    state().answers.antwoorden_B2[7] = 10;
    // 2 is the last A2 code with a symbol ("+") and 9 the last B2 code ("- - -"); the 3 and the 10
    // above lie just past them.
    state().answers.antwoorden_A2[4] = 2;   // zorgen
    state().answers.antwoorden_B2[4] = 9;
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawUitslag(s, state());
    QStringList leiden;
    for (const Call& c : rowAt(s, 2500))
        leiden << c.text;
    // The labels stand; the symbol cells print nothing.
    QCOMPARE(leiden, QStringList({"leiden en", "vr.11", " 0 ", "vr. 7", "vr.11", " 0 ", "vr. 7"}));
    QStringList zorgen;
    for (const Call& c : rowAt(s, 4200))
        zorgen << c.text;
    QCOMPARE(zorgen, QStringList({"zorgen", "vr. 3", " 0 ", "vr. 4", "+", "vr. 3", " 0 ", "vr. 4", "- - -"}));
}

// Checks what the table leaves in the drawing state, and by the way the header of a child with a
// name but no sex.
void TestPages::resultsTableEndState()
{
    enterChild();
    state().client.geslacht.clear();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawUitslag(s, state());
    // The name's 11 characters run from 7600 to 8700; the empty brackets follow at once.
    QCOMPARE(at(textCall(s, " (")), QList<double>({8700, 125}));
    QCOMPARE(at(textCall(s, ")")), QList<double>({8900, 125}));
    const DrawState& st = s.state();
    QCOMPARE(st.fontSize, 10.0);
    QVERIFY(!st.fontBold);
    QCOMPARE(st.drawWidth, 3);
    QCOMPARE(st.fillStyle, FillStyle::Transparent);
    QCOMPARE(st.foreColor, black);
    for (const Call& c : s.calls())
        QCOMPARE(c.color.isValid() ? c.color : black, black); // black only
}

// A box is ticked only when its flag is exactly 1. The last row has 2 and -1, which a test for
// "not 0" would take as printed.
void TestPages::coverSheetTicks_data()
{
    QTest::addColumn<int>("wheels");
    QTest::addColumn<int>("table");
    QTest::addColumn<QList<double>>("tickTops");
    QTest::newRow("neither") << 0 << 0 << QList<double>{};
    QTest::newRow("both") << 1 << 1 << QList<double>{4200, 8200};
    QTest::newRow("wheels only") << 1 << 0 << QList<double>{4200};
    QTest::newRow("table only") << 0 << 1 << QList<double>{8200};
    QTest::newRow("only exactly 1 ticks") << 2 << -1 << QList<double>{};
}

// Draws the cover sheet with the two flags of the row and collects the ticks by their short
// strokes.
void TestPages::coverSheetTicks()
{
    QFETCH(int, wheels);
    QFETCH(int, table);
    QFETCH(QList<double>, tickTops);
    enterChild();
    state().statusvlaggen[flag::wielen_uitgeprint] = Integer(wheels);
    state().statusvlaggen[flag::scores_uitgeprint] = Integer(table);
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawSchutblad(s, state());

    const QList<Call> boxes = callsOf(s, "box");
    // The frame and the two tick boxes, which are drawn whether or not they are ticked.
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes[1].args, QList<double>({1000, 4000, 1500, 4500}));
    QCOMPARE(boxes[2].args, QList<double>({1000, 8000, 1500, 8500}));
    for (int i = 1; i <= 2; ++i) {
        QCOMPARE(boxes[i].state.drawWidth, 3);
        QCOMPARE(boxes[i].state.fillStyle, FillStyle::Transparent);
    }
    QList<double> tops;
    for (const Call& l : callsOf(s, "line"))
        if (l.state.drawWidth == 10) {
            if (l.args[0] == 1100.0) {
                // The short stroke starts 200 below the top of its box and ends on the lower edge:
                // 4200 to 4500 in the box at 4000. It has to be drawn before the long one, whose
                // check uses the last top in this list.
                tops << l.args[1];
                QCOMPARE(l.args[2], 1250.0);
                QCOMPARE(l.args[3], l.args[1] + 300);
            } else {
                // The long stroke rises 200 above the box.
                QCOMPARE(l.args, QList<double>({1250, tops.last() + 300, 1400, tops.last() - 400}));
            }
        }
    // Compares the number and the order of the ticks too, so a tick in the wrong box or one too
    // many fails here.
    QCOMPARE(tops, tickTops);
    QCOMPARE(at(textCall(s, "Relaschijven")), QList<double>({2300, 4000}));
    QCOMPARE(at(textCall(s, "Uitprint scores")), QList<double>({2300, 8000}));
    QCOMPARE(textCall(s, "Uitprint scores")->state.fontSize, 24.0);
}

// Checks the cover sheet's frame, a header without name and sex, and the logo. Unlike on the
// two-wheel page, the age is printed although the name is empty.
void TestPages::coverSheetHeaderAndLogo()
{
    enterChild();
    state().client.naam.clear();
    state().client.geslacht.clear();
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawSchutblad(s, state());
    const QList<Call>& calls = s.calls();
    QCOMPARE(calls[0].args, QList<double>({450, 500, 11000, 15000}));
    QCOMPARE(calls[1].args, QList<double>({350, 700, 450, 15100}));
    QCOMPARE(calls[2].args, QList<double>({350, 15000, 10800, 15100}));

    QCOMPARE(at(textCall(s, "Naam")), QList<double>({1000, 700}));
    QCOMPARE(at(textCall(s, " (")), QList<double>({2600, 700}));
    QCOMPARE(at(textCall(s, ")")), QList<double>({2800, 700}));
    QCOMPARE(at(textCall(s, " jaar")), QList<double>({2700, 900}));
    // The date stands at column 70 on the same line as the age, as long as the age ends before
    // that column.
    QCOMPARE(at(textCall(s, "Datum: ")), QList<double>({6900, 900}));
    QCOMPARE(at(textCall(s, "Ingevuld door")), QList<double>({1000, 1100}));
    QCOMPARE(at(textCall(s, "RELAVISOR BRUMO")), QList<double>({1900, 2300}));
    const QList<Call> lines = callsOf(s, "line");
    QCOMPARE(lines[0].args, QList<double>({650, 2000, 10800, 2000}));
    QCOMPARE(lines[1].args, QList<double>({650, 3000, 10800, 3000}));

    // Disc, teal maker lines, then the white lines: the logo is cut in two.
    const int n = int(calls.size());
    // Here the disc comes before the maker lines, the other way round from the B-wiel page: one
    // circle, three texts, four lines.
    QCOMPARE(calls[n - 8].op, QStringLiteral("circle"));
    QVERIFY(near(calls[n - 8].args[0], portraitWidth / 8 * 5.6));
    QVERIFY(near(calls[n - 8].args[1], portraitHeight / 16 * 13));
    // 11426 × 0.14 = 1599.64. Rounded to 1600 it would be 0.36 off and fail.
    QVERIFY(near(calls[n - 8].args[2], portraitWidth * 0.14)); // not rounded
    QCOMPARE(calls[n - 8].state.fillColor, QColor(0, 255, 0));
    // Where they stand beside the disc is measured on paper
    // (makerLinesClearOfEveryShape): here they move left only, at one size.
    const QList<QList<double>> makers{{9600, 14200}, {9300, 14400}, {9500, 14600}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(calls[n - 7 + i].op, QStringLiteral("text"));
        const Call& c = calls[n - 7 + i];
        QVERIFY(c.args[0] <= makers[i][0]);
        QCOMPARE(c.args[1], makers[i][1]);
        QCOMPARE(c.color, QColor(0, 128, 128));
        QVERIFY(c.state.fontSize <= 8.0);
        // If the size is made smaller for one maker line, it has to be the same for the other two.
        QCOMPARE(c.state.fontSize, calls[n - 7].state.fontSize);
    }
    for (int i = n - 4; i < n; ++i) {
        QCOMPARE(calls[i].state.drawWidth, 30);
        QCOMPARE(calls[i].color, white);
    }
}

// 45 characters from column 27 run to x 7100, past column 70 at 6900. A tab never goes back, so
// the date moves to column 70 of the next line and the line for "Ingevuld door" goes down 200 with
// it.
void TestPages::coverSheetLongAgeMovesTheDate()
{
    enterChild();
    state().client.leeftijd = QString(45, QLatin1Char('9')); // passes column 70
    RecordingSurface s(1440, portraitWidth, portraitHeight, metrics);
    drawSchutblad(s, state());
    QCOMPARE(at(textCall(s, "Datum: ")), QList<double>({6900, 1100}));
    QCOMPARE(at(textCall(s, "Ingevuld door")), QList<double>({1000, 1300}));
}

// ---------------------------------------------------------------------------

void TestPages::pagesGoToTheFolder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("flagSet"); // -1: none
    QTest::newRow("B-wiel page") << 0 << "Relavisor B-wiel" << flag::wielen_uitgeprint;
    QTest::newRow("two-wheel page") << 1 << "Relavisor wielen" << flag::wielen_uitgeprint;
    QTest::newRow("results table") << 2 << "Relavisor uitslag" << flag::scores_uitgeprint;
    // The cover sheet only shows what was printed before, so printing it sets no flag itself.
    QTest::newRow("cover sheet") << 3 << "Relavisor schutblad" << -1;
}

// Prints a page for real and checks the file, its name and the one flag it may set. A second
// printing must add a file and not replace the first.
void TestPages::pagesGoToTheFolder()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(int, flagSet);
    enterChild();
    // The "page" column of the data is the index in this list, so the order here and there has to
    // stay the same.
    const std::array<bool (*)(), 4> procedures{printen_wiel_B, printen_wielen_AB, printen_uitslag_pagina,
                                               printen_schutblad};
    QVERIFY(procedures[size_t(page)]());
    const QStringList files = QDir(folder->path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(files[0].startsWith(name));
    QVERIFY(files[0].endsWith(QLatin1String(".pdf")));
    QCOMPARE(lastPdfFile(), QDir(folder->path()).filePath(files[0]));
    QFile pdf(lastPdfFile());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes; an empty or broken-off file is caught here.
    QVERIFY(pdf.read(5) == "%PDF-");
    // Looks at the flags 1 to 10 one by one, so that a page which also sets another page's flag
    // fails.
    for (int f = 1; f <= 10; ++f)
        QCOMPARE(state().statusvlaggen[size_t(f)], Integer(f == flagSet ? 1 : 0));

    // Printed again: a second file beside the first.
    QVERIFY(procedures[size_t(page)]());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files).size(), 2);
}

// Two pages give one message about the folder. Earlier tests have printed too, so the message has
// to come again after init() and not just once per run.
void TestPages::folderIsNamedOnce()
{
    enterChild();
    QVERIFY(printen_schutblad());
    QVERIFY(printen_uitslag_pagina());
    QCOMPARE(seam->messages.size(), 1);
    QCOMPARE(seam->messages[0].icon(), int(vbInformation));
    QVERIFY(seam->messages[0].text.contains(QDir::toNativeSeparators(folder->path())));
}

// Prints a page that leaves white behind and then a probe page that looks at the state it is
// given.
void TestPages::everyPageStartsFromTheDefaultState()
{
    enterChild();
    // The B-wiel page and the cover sheet leave the fore colour white.
    QVERIFY(printen_wiel_B());
    // Keeps only the state at the very first call. If the page's function is run again for the
    // same page, the later state must not replace it.
    std::optional<DrawState> seen;
    QVERIFY(printPage({QStringLiteral("probe"), {Orientation::Landscape, true}, [&seen](Surface& s) {
                           if (!seen)
                               seen = s.state();
                           s.line(0, 0, 10, 10);
                       }}));
    QVERIFY(seen);
    const DrawState fresh;
    QCOMPARE(seen->foreColor, fresh.foreColor);
    QCOMPARE(seen->drawWidth, fresh.drawWidth);
    QCOMPARE(seen->fillStyle, fresh.fillStyle);
    QCOMPARE(seen->fontSize, fresh.fontSize);
    // Names the colour outright as well, since the comparisons with a fresh DrawState would also
    // hold if its own default changed.
    QCOMPARE(seen->foreColor, black);
}

// The drawing state starts afresh for every page, but these two settings belong to the printer. A
// page sets the orientation it needs and leaves it; the colour mode stays as the user chose it.
void TestPages::orientationAndColourModeOutlastAPage()
{
    enterChild();
    setColorMode(ColorMode::Monochrome);
    QVERIFY(printen_wielen_AB());
    QCOMPARE(orientation(), Orientation::Landscape); // left in landscape
    QCOMPARE(colorMode(), ColorMode::Monochrome);
    const QSizeF landscape = printableArea({Orientation::Landscape, true});
    QVERIFY(landscape.width() > landscape.height());
    // The portrait page must turn the printer back by itself after the landscape one.
    QVERIFY(printen_wiel_B());
    QCOMPARE(orientation(), Orientation::Portrait);
    QVERIFY(printen_schutblad());
    QCOMPARE(colorMode(), ColorMode::Monochrome);
    // init() does not touch the colour mode, so it is put back here for the tests that follow.
    setColorMode(ColorMode::Color);
    QCOMPARE(colorMode(), ColorMode::Color);
}

// A page that cannot be written returns false, gives one message and leaves the flags alone, as
// the cover sheet would otherwise tick something that was never printed.
void TestPages::failingPrinterSetsNoFlag()
{
    enterChild();
    // A folder that cannot be made: under a plain file.
    QFile plain(folder->filePath(QStringLiteral("gewoon bestand")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // No directory can be made below a plain file, so this path fails without depending on access
    // rights.
    setPdfFolder(plain.fileName() + QStringLiteral("/afdrukken"));

    QVERIFY(!printen_wiel_B());
    QVERIFY(!printen_uitslag_pagina());
    QCOMPARE(state().statusvlaggen[flag::wielen_uitgeprint], Integer(0));
    QCOMPARE(state().statusvlaggen[flag::scores_uitgeprint], Integer(0));
    // One short message a page, no information about a folder.
    QCOMPARE(seam->messages.size(), 2);
    QCOMPARE(seam->messages[0].title, QStringLiteral("ATTENTIE"));
    QVERIFY(seam->messages[0].text.startsWith(QLatin1String("De pagina kon niet worden afgedrukt")));
    // Only the file made by the test itself is there; the failed pages left nothing beside it.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList({"gewoon bestand"}));

    // A flag set before stays as it was.
    state().statusvlaggen[flag::wielen_uitgeprint] = 1;
    // A failed printing does not take back an earlier good one: the 1 has to stay and not fall to
    // 0.
    QVERIFY(!printen_wielen_AB());
    QCOMPARE(state().statusvlaggen[flag::wielen_uitgeprint], Integer(1));
}

// The page's own function throws halfway. printPage() has to catch that, return false, report the
// error's description and leave no part of a file.
void TestPages::pageStoppedPartWayLeavesNothing()
{
    enterChild();
    int drawn = 0;
    const bool ok = printPage({QStringLiteral("halve pagina"), {Orientation::Portrait, true}, [&drawn](Surface& s) {
                                   s.box(100, 100, 1000, 1000);
                                   ++drawn;
                                   throw AppError(err::PrinterError);
                               }});
    QVERIFY(!ok);
    // The function ran once: after the error it is not called again for the printer itself.
    QCOMPARE(drawn, 1); // stopped before the printer began
    // Hidden files are listed too, so a temporary file left under a dotted name would be noticed.
    QVERIFY(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(seam->messages.size(), 1);
    QVERIFY(seam->messages[0].text.contains(errorDescription(err::PrinterError)));
}

// Creates the application object before the tests run, which fonts and painting need. The include
// below it holds the code that moc makes for the Q_OBJECT class in this source file.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
