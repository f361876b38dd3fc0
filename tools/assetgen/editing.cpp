// Toolbar pictograms of the report editor, 32 x 32 with transparency: the
// clipboard commands and the character formats.

#include "assetgen.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace rlv::assetgen {

namespace {

constexpr int kSize = 32;
const QColor kInk{40, 52, 60};
const QColor kPaper{250, 250, 246};
const QColor kEdge{110, 124, 130};
const QColor kBlue{34, 78, 122};

// Prepares image and leaves p painting on it, so the caller must call p.end() before handing the
// image on. Callers use the image they passed in and ignore the returned one.
QImage canvas(QPainter& p, QImage& image)
{
    image = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the fill is what makes the background
    // transparent.
    image.fill(Qt::transparent);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    return image;
}

// Callers pass edges at half pixels, so that the 1-pixel pen covers whole pixels and stays sharp
// despite antialiasing.
void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kEdge, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 172, 172), 1));
    // For a sheet from y 3.5 to 23.5 this gives five text lines, at 7.5 to 19.5; the limit keeps
    // them off the bottom edge.
    for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

// A letter in the middle of the picture, as the format buttons show it.
QImage letter(const QString& text, bool bold, bool italic, bool underline)
{
    QImage image;
    QPainter p;
    canvas(p, image);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(24);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(kInk);
    // The box is 2 pixels shorter than the picture, which centres the text 1 pixel higher.
    p.drawText(QRect(0, 0, kSize, kSize - 2), Qt::AlignCenter, text);
    p.end();
    return image;
}

QImage copy()
{
    QImage image;
    QPainter p;
    canvas(p, image);
    sheet(p, QRectF(3.5, 3.5, 16, 20));
    // Drawn second, so its opaque paper hides the overlapping corner of the first sheet.
    sheet(p, QRectF(12.5, 8.5, 16, 20));
    p.end();
    return image;
}

QImage cut()
{
    QImage image;
    QPainter p;
    canvas(p, image);
    p.setPen(QPen(kInk, 2));
    // The two blades mirror each other around x = 16 and cross near y = 13.
    p.drawLine(QPointF(10, 4), QPointF(21, 21));
    p.drawLine(QPointF(22, 4), QPointF(11, 21));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 2));
    // With radius 4.5 around (9, 25), the ring passes almost exactly through the blade's end at
    // (11, 21).
    p.drawEllipse(QPointF(9, 25), 4.5, 4.5);
    p.drawEllipse(QPointF(23, 25), 4.5, 4.5);
    p.end();
    return image;
}

QImage paste()
{
    QImage image;
    QPainter p;
    canvas(p, image);
    p.setPen(QPen(QColor(96, 64, 32), 1));
    p.setBrush(QColor(176, 132, 80));
    p.drawRoundedRect(QRectF(4.5, 5.5, 18, 23), 2, 2);
    // Only the brush changes, so the clip keeps the brown outline of the board.
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(9.5, 3.5, 8, 4));
    sheet(p, QRectF(13.5, 11.5, 15, 18));
    p.end();
    return image;
}

QImage selectAll()
{
    QImage image;
    QPainter p;
    canvas(p, image);
    sheet(p, QRectF(5.5, 3.5, 21, 25));
    QPen dash(kBlue, 1.5);
    // Dash lengths count in pen widths, so 2 stands for 3 pixels with this 1.5-pixel pen.
    dash.setDashPattern({2, 2});
    p.setPen(dash);
    // The low alpha lets the sheet underneath show through the selection, which extends 2 pixels
    // beyond it on each side.
    p.setBrush(QColor(34, 78, 122, 50));
    p.drawRect(QRectF(3.5, 1.5, 25, 29));
    p.end();
    return image;
}

QImage fontDialog()
{
    QImage image;
    QPainter p;
    canvas(p, image);
    QFont big(QStringLiteral("Liberation Serif"));
    big.setPixelSize(22);
    p.setFont(big);
    p.setPen(kInk);
    p.drawText(QRect(1, 2, 18, 26), Qt::AlignCenter, QStringLiteral("A"));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(kBlue);
    // This box overlaps the one of the large letter by 3 pixels; being drawn later, the small
    // letter lies on top there.
    p.drawText(QRect(16, 10, 15, 20), Qt::AlignCenter, QStringLiteral("a"));
    p.end();
    return image;
}

} // namespace

QList<NamedImage> drawEditingPictograms()
{
    return {
        {QStringLiteral("kopieren.png"), copy()},
        {QStringLiteral("knippen.png"), cut()},
        {QStringLiteral("plakken.png"), paste()},
        {QStringLiteral("alles_selecteren.png"), selectAll()},
        {QStringLiteral("lettertype.png"), fontDialog()},
        {QStringLiteral("vet.png"), letter(QStringLiteral("B"), true, false, false)},
        {QStringLiteral("cursief.png"), letter(QStringLiteral("I"), false, true, false)},
        {QStringLiteral("onderstreept.png"), letter(QStringLiteral("U"), false, false, true)},
        {QStringLiteral("standaard.png"), letter(QStringLiteral("A"), false, false, false)},
    };
}

} // namespace rlv::assetgen
