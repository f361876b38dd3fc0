// Printing one page on the run's printer. The printer keeps, from one page
// to the next, only its orientation, its paper and its colour mode; every
// page starts from the printer's default drawing state.
//
// Where the system has a printer the pages go to it. Where it has none,
// each page is written as a PDF file into one folder, which the program
// names to the user the first time it writes there.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

namespace rlv::platform {
class Surface;
struct PrintSetupRequest;
}

namespace rlv::printing {

// The print set-up dialog of the print choice and the exit confirmation:
// set-up instead of print (&H40), a help button (&H800), print to file
// disabled (&H80000).
constexpr long printSetupFlags = 526400;

enum class Orientation { Portrait = 1, Landscape = 2 };
enum class ColorMode { Monochrome = 1, Color = 2 };

// What a page sets on the printer before it is drawn.
struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    bool a4 = true; // false: the paper stays as the printer has it
};

struct Page {
    QString fileName; // what a page written as a file is called (no extension)
    PageSetup setup;
    std::function<void(platform::Surface&)> draw; // draws in twips
};

// Makes the print set-up request show what the page's set-up fixes.
void showPageIn(platform::PrintSetupRequest& request, const PageSetup& setup);

// The printer's settings that outlive a page.
Orientation orientation();
void setOrientation(Orientation o);
ColorMode colorMode();
void setColorMode(ColorMode mode);

// The printable area of a page in twips, as the printer has it with the
// page's set-up.
QSizeF printableArea(const PageSetup& setup);
// The whole paper, and the offsets (left, top) from its edges to the
// printable area, in twips.
QSizeF paperSize(const PageSetup& setup);
QSizeF printableOffset(const PageSetup& setup);

// The folders pages written as files may go to, in the order they are
// tried: "Relavisor-afdrukken" in the user's documents folder, then in the
// home folder (platform::userFolderChoices). Never a folder that other
// users share.
QStringList pdfFolderChoices();
// The folder pages are written to when they are written as files: the
// first of the choices that can be made and written to, made private to
// the user when it is made. Empty when there is none.
QString pdfFolder();
// Writes every page as a PDF file into this folder, printer or not (for
// tests and for a run without a printer); an empty path goes back to the
// system's choice.
void setPdfFolder(const QString& folder);
// The file the last finished page was written to (empty when it went to a
// printer).
QString lastPdfFile();

// A document of several pages, each drawn in twips on its own page.
struct Job {
    QString fileName;
    PageSetup setup;
    int pages = 1;
    std::function<void(platform::Surface&, int page)> draw; // page 0 .. pages-1
};

// Prints the job as one document, with the rules of printPage: all its pages
// or none, one message when it fails. True when it really went out.
bool printJob(const Job& job);

// Prints the page as one document. True when the page really went out.
// Anything that stops it aborts the job and discards what was drawn; the
// user is told in one message and false is returned.
bool printPage(const Page& page);

} // namespace rlv::printing
