// The four figure pictures that stand around the B-wiel: Baasje above it
// (segments 2 and 3), Tegen to its left (4 and 5), Verlegen below it (6 and
// 7) and Mee to its right (8 and 1). The screen and the printed pages have
// pictures of their own sizes; both sets are bitmaps of the program's folder,
// drawn by the build's picture generator from the names and sizes below.
#pragma once

#include <QImage>
#include <QLatin1String>
#include <QSize>
#include <QString>
#include <array>

namespace rlv::wheels {

enum class Figure { Baasje, Tegen, Verlegen, Mee };

inline constexpr std::array<Figure, 4> allFigures{Figure::Baasje, Figure::Tegen, Figure::Verlegen, Figure::Mee};

struct FigureFiles {
    const char* screenFile; // bare file name in the program's folder
    int screenWidth;        // pixels
    int screenHeight;
    const char* pageFile;
    int pageWidth;
    int pageHeight;
};

inline const FigureFiles& figureFiles(Figure f)
{
    static constexpr FigureFiles table[] = {
        {"poppie_baasje.bmp", 125, 284, "figuur_baasje.bmp", 356, 334},
        {"poppie_tegen.bmp", 116, 324, "figuur_tegen.bmp", 354, 366},
        {"poppie_verlegen.bmp", 95, 150, "figuur_verlegen.bmp", 356, 475},
        {"poppie_mee.bmp", 175, 281, "figuur_mee.bmp", 448, 330},
    };
    return table[int(f)];
}

inline QString screenFigureFile(Figure f) { return QLatin1String(figureFiles(f).screenFile); }
inline QString pageFigureFile(Figure f) { return QLatin1String(figureFiles(f).pageFile); }
inline QSize screenFigureSize(Figure f) { return {figureFiles(f).screenWidth, figureFiles(f).screenHeight}; }
inline QSize pageFigureSize(Figure f) { return {figureFiles(f).pageWidth, figureFiles(f).pageHeight}; }

// The pictures, read from the program's folder once per run (a null image
// when the file cannot be read).
const QImage& screenFigure(Figure f);
const QImage& pageFigure(Figure f);

} // namespace rlv::wheels
