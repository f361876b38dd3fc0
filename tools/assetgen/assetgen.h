// Build-time generator for the program's pictures and help files.
// Everything is drawn from code, so the output only depends on this source,
// the help sources and the fonts of the build machine.

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>

#include <array>

class QPainter;

namespace rlv::assetgen {

namespace colors {
// Frame colour of the program's windows; the pictures are designed to sit in it.
inline const QColor frame{0, 128, 128};
inline const QColor tealDark{11, 84, 86};
inline const QColor teal{0, 128, 128};
inline const QColor tealSoft{95, 170, 168};
inline const QColor tealPale{214, 234, 232};
inline const QColor ink{33, 64, 66};     // outlines and text
inline const QColor inkSoft{96, 124, 125}; // secondary text
inline const QColor panel{250, 249, 244};
inline const QColor paper{255, 255, 255};
inline const QColor paperShade{228, 236, 235};
inline const QColor grey{196, 206, 206};
inline const QColor red{205, 84, 72};
inline const QColor green{58, 150, 92};
inline const QColor amber{232, 170, 62};
inline const QColor amberDark{196, 134, 40};
inline const QColor blue{58, 120, 178};
inline const QColor wood{196, 136, 82};
} // namespace colors

// One colour per dimension, clockwise from the top: leiden, zorgen, volgen,
// afwachten, terugtrekken, protesteren, strijden, winnen.
const std::array<QColor, 8>& dimensionColors();

using WheelValues = std::array<qreal, 8>; // 0..1, share of the inner radius

struct WheelStyle {
    qreal ringWidth = 0;       // outer ring band, 0 = none
    qreal gap = 1;             // white spokes between segments
    int gridRings = 0;         // faint concentric circles inside
    bool baseDisc = true;      // pale disc behind the segments
    qreal outline = 0;         // dark outline around the whole wheel
    qreal segmentLightness = 0; // 0 = full colour, 1 = white
};

// Draws the eight-segment wheel centred on center with outer radius radius.
// A pen with round caps and joins.
QPen roundPen(const QColor& color, qreal width);

void drawWheel(QPainter& painter, QPointF center, qreal radius, const WheelValues& values, const WheelStyle& style);

// A font of the given pixel size; DejaVu Sans when available.
QFont makeFont(qreal pixelSize, bool bold);

// Largest pixel size (not above maxPixelSize) at which text fits in width.
QFont fittingFont(const QString& text, qreal width, qreal maxPixelSize, bool bold);

enum class OpeningKind { MainMenu, Questionnaire, FollowUp };

QImage drawOpeningPicture(OpeningKind kind);
QImage drawProgramIcon();
QImage drawPhoto(int width, int height, int variant);

struct NamedImage {
    QString fileName;
    QImage image;
};

QList<NamedImage> drawPictograms();
QList<NamedImage> drawFigures(); // the figure pictures around the B-wiel

// Questionnaire screens (groups.cpp): the ten B2 group bitmaps for the
// program folder, and the pictograms of their buttons for "pictogrammen".
QList<NamedImage> drawGroupPictures();
QList<NamedImage> drawQuestionnairePictograms();

// Writers; on failure they return false and set a message.
bool writeBmp24(const QImage& image, const QString& path, QString* error);
bool writeBmp32(const QImage& image, const QString& path, QString* error); // with alpha
bool writePng(const QImage& image, const QString& path, QString* error);
bool writeFile(const QByteArray& data, const QString& path, QString* error);

} // namespace rlv::assetgen
