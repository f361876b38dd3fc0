// The four printed pages. Each is a drawing on a twips surface, made from
// the current scores, and a procedure that prints it as one document and
// then sets the page's status flag; tests and the print choice's previews
// draw the pages without printing them.
#pragma once

#include "printing/print_service.h"

namespace rlv {
struct AppState;
}

namespace rlv::platform {
class Surface;
}

namespace rlv::printing {

// The portrait page with the B-wiel and its four figures.
void drawWielB(platform::Surface& s, const AppState& scores);
// The landscape page with both wheels.
void drawWielenAB(platform::Surface& s, const AppState& scores);
// The results table.
void drawUitslag(platform::Surface& s, const AppState& scores);
// The cover sheet.
void drawSchutblad(platform::Surface& s, const AppState& scores);

// The pages as the printer prints them, drawn from the current scores.
Page wielBPage();
Page wielenABPage();
Page uitslagPage();
Page schutbladPage();

// A cell of the results table: where a number starts, when it prints.
struct NumberCell {
    int column = 0; // 0: the cell stays empty
    long long value = 0;
};
// An answer cell (code rounded half to even, minus 2) and a score cell
// (score minus 8), in the A half (column 41 - L) or the B half (87 - L).
NumberCell answerCell(double code, bool bHalf);
NumberCell scoreCell(long long score, bool bHalf);
// "vr. 1" .. "vr.16".
QString questionLabel(int q);

} // namespace rlv::printing

namespace rlv {

// The page procedures. Each prints one page; true when it went out. A page
// that fails has been reported to the user and sets no flag.
bool printen_wiel_B();
bool printen_wielen_AB();
bool printen_uitslag_pagina();
bool printen_schutblad();

// Registers the print choice and installs the results table behind the
// score-table screen's print entry.
void registerPrinting();

} // namespace rlv
