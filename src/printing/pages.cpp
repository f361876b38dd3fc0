/*
 * Draws the four printed pages from the application state and sends them to the printer. Each draw
 * function works on the Surface and scores it is given, while the Page functions wrap it in a
 * callback that fetches the current state when it runs. The printing functions pass such a Page to
 * printPage and, for the wheels and the results, set a status flag once that succeeds. The cover
 * sheet ticks its boxes from the same flags, so it shows what was printed before it was drawn.
 */
#include "printing/pages.h"

#include "platform/basics.h"
#include "platform/screens.h"
#include "platform/surface.h"
#include "printing/page_elements.h"
#include "printing/printen_uitslag.h"
#include "printing/printkeuze.h"
#include "scores/current_scores.h"
#include "wheels/figures.h"
#include "wheels/wheel_model.h"

#include <cmath>

namespace rlv::printing {

using namespace platform;
using wheels::Figure;
using wheels::WheelPlace;

namespace {

void figure(Surface& s, Figure f, double x, double y, double width, double height)
{
    s.paintPicture(wheels::pageFigure(f), x, y, width, height);
}

// A number cell whose value text (sign and digits) has a length the table
// allows; any other value, a damaged one included, leaves the cell empty.
NumberCell numberCell(double value, bool bHalf, int longest)
{
    // Checked before the cast, because converting NaN, an infinity or a value beyond the range of
    // long long is undefined. The limit lies well inside that range and has far more digits than a
    // cell takes.
    constexpr double beyondAnyCell = 1e15;
    if (!std::isfinite(value) || std::abs(value) >= beyondAnyCell)
        return {};
    const auto n = static_cast<long long>(value);
    const int length = int(numText(n).size());
    if (length < 2 || length > longest)
        return {};
    // Aligns the numbers on the right: in the A half a text of 2 characters starts at column 39
    // and one of 3 at column 38, so both end just before column 41. In the B half they end before
    // column 87.
    return {(bHalf ? 87 : 41) - length, n};
}

// Column 0 marks an empty cell. Leaving it out shifts nothing, since what follows in a row starts
// with a tab to its own column.
void addCell(QList<PrintItem>& row, const NumberCell& cell)
{
    if (cell.column != 0)
        row << Tab(cell.column) << Num(cell.value);
}

// One block of the results table, in table order.
struct Block {
    int rule; // y of the rule above the block
    int label1Column;
    const char* label1;
    int label2Column; // 0: no second label
    const char* label2;
    int first;  // the dimension's question pair, lower number first
    int second;
    int ring;    // the question its segment shows in the ring
    int segment; // where the dimension's score is kept
};

// The pairs use each of the questions 1 to 16 once, and ring and segment each run through 1 to 8
// once, in different orders. A change to one row has to keep that, or a question or score is
// printed twice and another not at all.
constexpr Block blocks[] = {
    {2300, 10, "leiden en", 7, "advies geven", 11, 13, 7, 2},
    {4000, 10, "zorgen", 0, "", 3, 7, 4, 1},
    {5700, 10, "volgen", 0, "", 2, 16, 1, 8},
    {7400, 8, "afwachten", 0, "", 12, 14, 3, 7},
    {9100, 11, "zich", 7, "terugtrekken", 8, 15, 6, 6},
    {10800, 7, "protesteren", 0, "", 6, 9, 5, 5},
    {12500, 10, "strijden", 0, "", 4, 10, 8, 4},
    {14200, 10, "winnen", 0, "", 1, 5, 2, 3},
};

// For y = 4000 the box runs from 4000 to 4500, and the tick goes down from 4200 to 4500, then up
// to 3800. The line width of 10 stays set afterwards.
void tickBox(Surface& s, double y, bool ticked, const QString& text)
{
    s.setDrawWidth(3);
    s.setFillStyle(FillStyle::Transparent);
    s.box(1000, y, 1500, y + 500);
    s.setDrawWidth(10);
    s.setDrawStyle(DrawStyle::Solid);
    if (ticked) {
        s.line(1100, y + 200, 1250, y + 500);
        s.line(1250, y + 500, 1400, y - 200); // the long stroke rises above the box
    }
    s.setCurrent(2300, y);
    s.print({text});
}

// The flag is set only after printPage reports success, so a page that did not print leaves it as
// it was. A negative statusFlag means the page has no flag.
bool printed(const Page& page, int statusFlag)
{
    if (!printPage(page))
        return false;
    if (statusFlag >= 0)
        state().statusvlaggen[size_t(statusFlag)] = 1;
    return true;
}

} // namespace

// Stored codes are 2 higher than the value shown: code 5 is printed as 3, code 1 as -1. With at
// most 3 characters there is room for the sign and two digits.
NumberCell answerCell(double code, bool bHalf)
{
    return numberCell(roundHalfEven(code) - 2, bHalf, 3);
}

// Stored scores are 8 higher than the value shown: 20 is printed as 12 and 5 as -3. One character
// more is allowed than for an answer.
NumberCell scoreCell(long long score, bool bHalf)
{
    return numberCell(double(score) - 8, bHalf, 4);
}

// Pads the number to two places, as in "vr. 7" and "vr.12", so that the labels have equally many
// characters.
QString questionLabel(int q)
{
    return QStringLiteral("vr.") + QString::number(q).rightJustified(2, QLatin1Char(' '));
}

// ---------------------------------------------------------------------------

void drawWielB(Surface& s, const AppState& scores)
{
    const ClientData& c = scores.client;
    const wheels::WheelData wheel = wheels::bWheelData(scores);

    startPage(s, 12, 3);
    s.box(250, 300, 11200, 16000);
    shadowBars(s, {150, 500, 250, 16100}, {250, 16000, 10900, 16100});

    // Height is set once here; the header lines below follow one another from it, with newLine
    // leaving a gap after the age.
    s.setCurrentY(500);
    clientLine(s, 1000, QStringLiteral("Naam"), {c.naam, " (", c.geslacht, ")"});
    clientLine(s, 1000, QStringLiteral("Leeftijd"), {c.leeftijd});
    s.newLine();
    clientLine(s, 1000, QStringLiteral("Ingevuld door"), {c.ingevuld_door});
    clientLine(s, 1000, QStringLiteral("Datum"), {c.invuldatum});

    rulesAndTitle(s, 450, 10800, 2000, 2800, {1100, 2100}, QStringLiteral("INTERACTIE  KIND - ANDERE KINDEREN"));

    // The wheel is centred on the surface's own size, and the logo below is placed by it too,
    // while the frame, texts and figures have fixed positions. Another paper size therefore moves
    // the first two against the rest.
    const WheelPlace place{roundHalfEven(s.scaleWidth() / 2), roundHalfEven(s.scaleHeight() / 2), 2400, 2100};
    // The figures first: where one reaches into the wheel, the wheel lies on top.
    figure(s, Figure::Baasje, 3550, 2920, 3400, 2600);
    figure(s, Figure::Verlegen, 3450, 10500, 4000, 3800);
    figure(s, Figure::Tegen, 300, 6600, 3000, 2900);
    figure(s, Figure::Mee, 8000, 6700, 3130, 2650);
    wheels::drawBPageWheel(s, place, wheel);

    const LogoDisc logo = bPageLogo(s.scaleWidth(), s.scaleHeight());
    // The 11200 is the right edge of the frame drawn above; the two must change together, or the
    // maker lines no longer end inside the frame.
    makerLines(s, {QPointF(9550, 15200), QPointF(9250, 15400), QPointF(9450, 15600)}, colors::black, 11200, logo);
    logoDisc(s, logo);
    logoLines(s, logo);
}

void drawWielenAB(Surface& s, const AppState& scores)
{
    const ClientData& c = scores.client;
    const wheels::WheelData aWheel = wheels::aWheelData(scores);
    const wheels::WheelData bWheel = wheels::bWheelData(scores);

    startPage(s, 16, 1);
    s.box(300, 500, 15900, 1000);
    s.box(300, 9400, 15900, 11000);
    s.line(6000, 1000, 6000, 9400);
    s.setCurrent(1000, 650);
    // Measured and printed in the same 16-point font from startPage. A change of font between the
    // two would spoil the spread, and the x of 1000 has to match the current position.
    s.print({spreadMakerLine(s, 1000, 300, 15900)});

    s.setForeColor(colors::black);
    s.setFillStyle(FillStyle::Solid);
    s.setDrawWidth(1);
    shadowBars(s, {250, 550, 300, 1000}, {250, 1000, 15850, 1050});
    shadowBars(s, {250, 9450, 300, 11000}, {250, 11000, 15850, 11050});

    s.setCurrent(1800, 1550);
    s.print({"KIND - OPVOEDER"});
    s.setCurrent(8500, 1550);
    s.print({"KIND -"});
    s.setCurrent(12500, 1550);
    s.print({"ANDERE KINDEREN"});

    // Puts x back to 8000 for each line and leaves y alone, so the lines run on downwards from the
    // height set just below.
    auto headerLine = [&s](const QString& label, const QList<PrintItem>& rest) {
        s.setCurrentX(8000);
        s.print(QList<PrintItem>{label, Tab(69)} + rest);
    };
    s.setCurrentY(9450);
    // Without a name the name and age lines keep only their colon; otherwise empty brackets and a
    // lone "jaar" would be printed. The other two lines are the same in both cases.
    if (!c.naam.isEmpty()) {
        headerLine(QStringLiteral("Naam"), {": ", c.naam + QStringLiteral(" (") + c.geslacht + QStringLiteral(")")});
        headerLine(QStringLiteral("Leeftijd"), {": ", c.leeftijd, " jaar"});
    } else {
        headerLine(QStringLiteral("Naam"), {":"});
        headerLine(QStringLiteral("Leeftijd"), {":"});
    }
    headerLine(QStringLiteral("Ingevuld door"), {": ", c.ingevuld_door});
    headerLine(QStringLiteral("Datum"), {": ", c.invuldatum});

    wheels::drawTwoWheelPageAWheel(s, WheelPlace{3050, 5250, 2000, 1700}, aWheel);

    figure(s, Figure::Baasje, 9400, 1100, 3000, 2200);
    figure(s, Figure::Verlegen, 9570, 7200, 3000, 2200);
    figure(s, Figure::Tegen, 6200, 4100, 3000, 2500);
    figure(s, Figure::Mee, 13200, 4200, 2900, 2400);
    wheels::drawTwoWheelPageBWheel(s, WheelPlace{11150, 5250, 2000, 1700}, bWheel);

    struct Word {
        int segment;
        double x, y;
    };
    // Names beside the segments of the left wheel, whose centre is at 3050, 5250: from segment 3
    // at the upper left down the left side to 6, then from 7 up the right side to 2. All start
    // left of the dividing line at x = 6000.
    static constexpr Word words[] = {{3, 1250, 3200}, {4, 350, 4200},  {5, 100, 6000},  {6, 650, 7000},
                                     {7, 4100, 7000}, {8, 5000, 6000}, {1, 5000, 4200}, {2, 4150, 3200}};
    s.setFontSize(10);
    for (const Word& w : words) {
        s.setCurrent(w.x, w.y);
        s.print({wheels::dimensionName(w.segment)});
    }
}

void drawUitslag(Surface& s, const AppState& scores)
{
    const ClientData& c = scores.client;
    const AnswerSet& a = scores.answers;
    // Indexed by question number, 1 to 8; entry 0 stays empty.
    std::array<QString, 9> a2{};
    std::array<QString, 9> b2{};
    for (int q = 1; q <= 8; ++q) {
        a2[size_t(q)] = wheels::a2Symbol(a.antwoorden_A2[size_t(q)]);
        b2[size_t(q)] = wheels::groupTriple(a.antwoorden_B2[size_t(q)]);
    }

    startPage(s, 10, 2);
    s.box(300, 100, 11000, 1200);
    s.setFillStyle(FillStyle::Solid);
    shadowBars(s, {250, 200, 300, 1250}, {300, 1200, 10900, 1250});
    // Transparent again well before the large frame, which is drawn around the finished table at
    // the end.
    s.setFillStyle(FillStyle::Transparent);

    s.setCurrent(1000, 125);
    s.print({Tab(60), "Naam", Tab(75), ":", Tab(77), c.naam, " (", c.geslacht, ")"});
    s.print({Tab(60), "Leeftijd", Tab(75), ":", Tab(77), c.leeftijd, " jaar"});
    s.print({Tab(60), "Ingevuld door", Tab(75), ":", Tab(77), c.ingevuld_door});
    s.print({Tab(6), "UITSLAG RELAVISOR", Tab(60), "Datum", Tab(75), ":", Tab(77), c.invuldatum});

    s.line(300, 1800, 11000, 1800);
    s.print({Tab(30), "A1-scores", Tab(52), "A2-scores", Tab(74), "B1-scores", Tab(96), "B2-scores"});
    s.line(300, 2300, 11000, 2300);
    s.newLine();
    s.setFontBold(false);

    const size_t count = std::size(blocks);
    // Four printed lines for each block: first question, second question, dashes, corrected score.
    // For the first block that is question 11 under A1 and B1 with ring question 7 under A2 and
    // B2, then question 13, and last the scores kept at segment 2.
    for (size_t i = 0; i < count; ++i) {
        const Block& b = blocks[i];
        const auto first = size_t(b.first), second = size_t(b.second), ring = size_t(b.ring);

        QList<PrintItem> row{Tab(b.label1Column), b.label1, Tab(32), questionLabel(b.first)};
        addCell(row, answerCell(a.antwoorden_A1[first], false));
        row << Tab(55) << questionLabel(b.ring) << Tab(62) << a2[ring] << Tab(78) << questionLabel(b.first);
        addCell(row, answerCell(a.antwoorden_B1[first], true));
        row << Tab(101) << questionLabel(b.ring) << Tab(108) << b2[ring];
        s.print(row);

        row.clear();
        // The second label shares the line of the second question; a block without one still
        // prints that line.
        if (b.label2Column != 0)
            row << Tab(b.label2Column) << b.label2;
        row << Tab(32) << questionLabel(b.second);
        addCell(row, answerCell(a.antwoorden_A1[second], false));
        row << Tab(78) << questionLabel(b.second);
        addCell(row, answerCell(a.antwoorden_B1[second], true));
        s.print(row);

        s.print({Tab(39), " ---", Tab(85), " ---"});

        row = {Tab(24), "gecorrigeerd:"};
        addCell(row, scoreCell(scores.scores.scores_A[size_t(b.segment)], false));
        row << Tab(70) << "gecorrigeerd:";
        addCell(row, scoreCell(scores.scores.scores_B[size_t(b.segment)], true));
        s.print(row);

        // Draws the rule above the next block. The first block's rule was drawn before the loop,
        // and the last block is closed by the frame's bottom edge.
        if (i + 1 < count)
            s.line(300, blocks[i + 1].rule, 11000, blocks[i + 1].rule);
    }

    s.setDrawWidth(3);
    s.box(300, 1800, 11000, 15900);
    s.line(2000, 1800, 2000, 15900);
    s.line(6050, 1800, 6050, 15900);
}

void drawSchutblad(Surface& s, const AppState& scores)
{
    const ClientData& c = scores.client;
    startPage(s, 12, 3);
    s.box(450, 500, 11000, 15000);
    shadowBars(s, {350, 700, 450, 15100}, {350, 15000, 10800, 15100});

    s.setCurrentY(700);
    clientLine(s, 1000, QStringLiteral("Naam"), {c.naam, " (", c.geslacht, ")"});
    clientLine(s, 1000, QStringLiteral("Leeftijd"), {c.leeftijd, " jaar", Tab(70), "Datum: ", c.invuldatum});
    clientLine(s, 1000, QStringLiteral("Ingevuld door"), {c.ingevuld_door});

    rulesAndTitle(s, 650, 10800, 2000, 3000, {1900, 2300}, QStringLiteral("RELAVISOR BRUMO"));
    // Either wheel page sets the first flag, so this box is ticked when one of the two has been
    // printed. The flags are read while drawing, so a page printed after the cover sheet does not
    // show on it.
    tickBox(s, 4000, scores.statusvlaggen[flag::wielen_uitgeprint] == 1, QStringLiteral("Relaschijven"));
    tickBox(s, 8000, scores.statusvlaggen[flag::scores_uitgeprint] == 1, QStringLiteral("Uitprint scores"));

    const LogoDisc logo = coverLogo(s.scaleWidth(), s.scaleHeight());
    logoDisc(s, logo);
    // Teal is set by makerLines itself; logoLines comes last because it leaves the fore colour
    // white and must lie on the disc.
    makerLines(s, {QPointF(9600, 14200), QPointF(9300, 14400), QPointF(9500, 14600)}, colors::teal, 11000, logo);
    logoLines(s, logo);
}

// ---------------------------------------------------------------------------

Page wielBPage()
{
    // The B-wiel page keeps the paper the printer has.
    return {QStringLiteral("Relavisor B-wiel"), {Orientation::Portrait, false},
            [](Surface& s) { drawWielB(s, state()); }};
}

// The callback captures nothing and asks for state() when it is run, so the page shows the scores
// of that moment, not those of when the Page was made.
Page wielenABPage()
{
    return {QStringLiteral("Relavisor wielen"), {Orientation::Landscape, true},
            [](Surface& s) { drawWielenAB(s, state()); }};
}

Page uitslagPage()
{
    return {QStringLiteral("Relavisor uitslag"), {Orientation::Portrait, true},
            [](Surface& s) { drawUitslag(s, state()); }};
}

Page schutbladPage()
{
    return {QStringLiteral("Relavisor schutblad"), {Orientation::Portrait, true},
            [](Surface& s) { drawSchutblad(s, state()); }};
}

} // namespace rlv::printing

namespace rlv {

using namespace printing;

// False when the page did not print; the orientation is then left alone.
bool printen_wiel_B()
{
    if (!printed(wielBPage(), flag::wielen_uitgeprint))
        return false;
    setOrientation(Orientation::Portrait);
    return true;
}

bool printen_wielen_AB()
{
    return printed(wielenABPage(), flag::wielen_uitgeprint);
}

bool printen_uitslag_pagina()
{
    return printed(uitslagPage(), flag::scores_uitgeprint);
}

// Passes -1, so printing the cover sheet changes neither of the flags it shows.
bool printen_schutblad()
{
    return printed(schutbladPage(), -1);
}

// Has to run before the "Printkeuze" screen is asked for by name or the results procedure is
// called. Each request for the screen makes a new one, and the procedure drops the result, so its
// caller does not learn whether the page was printed.
void registerPrinting()
{
    platform::ScreenHost::registerScreen(QStringLiteral("Printkeuze"), [] { return new Printkeuze; });
    printen_uitslag_procedure() = [] { printen_uitslag_pagina(); };
}

} // namespace rlv
