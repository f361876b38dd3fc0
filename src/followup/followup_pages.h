// The three printed pages of the follow-up system, each one A4 landscape
// page with eight wheel places in two rows of four: the A page (the A-wiel
// of measurements 1..8), the B page (the B-wiel of 1..8) and the A-and-B
// page (the A-wiel of 1..4 over their B-wiel). They share one frame: header
// and footer boxes with their shadows, the maker line, the child's name and
// the print date, the outline circles, a caption under each wheel and the
// segment names around the first wheel. Everything is in twips, the origin
// at the top-left corner of the printable area; every text is regular.
#pragma once

#include "followup/followup_store.h"
#include "printing/print_service.h"
#include "wheels/wheel_model.h"

#include <QDate>
#include <QString>
#include <initializer_list>

namespace rlv::platform {
class Surface;
}

namespace rlv {
class SubSegmentStyleTable;
}

namespace rlv::followup {

// The measures of a page from its printable width SW and height SH: the
// design scale of the segment names, the wheels' radii, the column unit
// (centre of column c at (2c - 1) dx) and the row unit (rows at 4 dy and
// 10 dy). Whole twips rounds R, r, dx and dy half to even; kx and ky keep
// their fractions.
struct PageMeasures {
    double kx = 0;
    double ky = 0;
    double R = 0;
    double r = 0;
    double dx = 0;
    double dy = 0;
};
PageMeasures pageMeasures(double SW, double SH, bool wholeTwips);

// The steps of the frame, in the order a page takes them.
namespace frame {
// arial 12, regular, black.
void setUp(platform::Surface& s);
// The header box (300, 450)-(15900, 850) and the footer box
// (300, 9700)-(15900, 11100), transparent, line width 1.
void boxes(platform::Surface& s);
// The maker line at (1000, 550).
void makerLine(platform::Surface& s);
// The black bars 50 twips to the left of and under both boxes.
void shadowBars(platform::Surface& s);
// "Naam" with measurement 1's name and sex, "Printdatum" with the date, at
// 14 points from x 10500.
void footer(platform::Surface& s, const FollowUpStore& store, const QDate& printDate);
// The titles at 16 points, each at its place.
struct Title {
    const char* text;
    double x;
    double y;
};
void titles(platform::Surface& s, std::initializer_list<Title> titles);
// Font size 10 for the captions; the eight outline circles of radius R at
// the wheel places, row 1 then row 2.
void outlineCircles(platform::Surface& s, const PageMeasures& m);
// The two caption lines of measurement m under the wheel centred at
// (cx, cy), at 10 points from (cx - 900, cy + R + 100); nothing when the
// measurement's age is empty.
void caption(platform::Surface& s, const FollowUpStore& store, int m, double cx, double cy, double R);
// The ten segment names around the first wheel, at 7 points, when
// schakelaar is exactly 1.
void segmentNames(platform::Surface& s, const PageMeasures& m, int schakelaar);
} // namespace frame

// The text of the print date: "05 mrt 2004".
QString printDate(const QDate& date);

// The A-wiel of measurement m as the pages draw it: per segment the ring
// filled by the A2 answer of its ring question (0 transparent, 1 vertical
// lines, 2 solid, another code keeps the fill style in force), the white
// inner part, the teal score wedge and a black inner outline of width 2
// that stays for the next segment; then the spokes, the caption and the
// dashed guide circle.
void drawPageAWheel(platform::Surface& s, const wheels::WheelPlace& w, const FollowUpStore& store, int m);
// The B-wiel of measurement m from the B tables: per segment three
// sub-segments styled through the table, the white inner part and the
// teal wedge, all at line width 1; then the caption, both dashed guide
// circles and the spokes.
void drawPageBWheel(platform::Surface& s, const wheels::WheelPlace& w, const FollowUpStore& store, int m,
                SubSegmentStyleTable& styles);

// The pages, drawn from the store as it stands (the B pages read the B
// tables and expect the absent measurements marked).
void drawVolgwielenA(platform::Surface& s, const FollowUpStore& store, int schakelaar, const QDate& printDate);
void drawVolgwielenB(platform::Surface& s, const FollowUpStore& store, int schakelaar, const QDate& printDate);
void drawVolgwielenAB(platform::Surface& s, const FollowUpStore& store, int schakelaar, const QDate& printDate);

// The pages as the printer prints them, from the follow-up store, the
// current schakelaar and today's date.
printing::Page volgwielenAPage();
printing::Page volgwielenBPage();
printing::Page volgwielenABPage();

} // namespace rlv::followup

namespace rlv {

// The page procedures: each prints its page as one document, true when it
// went out; a page that fails has been reported to the user. The B pages
// first mark the absent measurements in the B tables. No status flag.
bool printen_volgwielen_A();
bool printen_volgwielen_B();
bool printen_volgwielen_AB();

// The print commands of the three follow-up screens: the print set-up
// dialog with the screen's title and help, then its page. Cancel prints
// nothing and shows nothing.
enum class FollowUpView { A, B, AB };
void printFollowUpView(FollowUpView view);

} // namespace rlv
