#include "assetgen.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

namespace rlv::assetgen {

namespace {

void putU16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void putU32(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xff));
}

// The file header and the first 40 bytes of the info header of a bottom-up
// BMP (what a BITMAPINFOHEADER holds; longer info headers go on after it).
QByteArray bmpHeaders(quint32 infoSize, quint32 width, quint32 height, quint16 bitsPerPixel, quint32 compression,
                      quint32 pixelBytes)
{
    const quint32 headerSize = 14 + infoSize;
    constexpr quint32 pixelsPerMeter = 2835; // 72 dpi
    QByteArray out;
    out.reserve(int(headerSize + pixelBytes));
    out.append("BM", 2);
    putU32(out, headerSize + pixelBytes);
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, headerSize);

    putU32(out, infoSize);
    putU32(out, width);
    putU32(out, height); // positive: rows stored bottom-up
    putU16(out, 1);      // planes
    putU16(out, bitsPerPixel);
    putU32(out, compression);
    putU32(out, pixelBytes);
    putU32(out, pixelsPerMeter);
    putU32(out, pixelsPerMeter);
    putU32(out, 0);
    putU32(out, 0);
    return out;
}

} // namespace

bool writeFile(const QByteArray& data, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("kan '%1' niet aanmaken: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(data) != data.size()) {
        *error = QStringLiteral("kan '%1' niet schrijven: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("kan '%1' niet opslaan: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Uncompressed 24-bit bottom-up BMP with a BITMAPINFOHEADER, the most widely
// readable variant. Written by hand so the exact layout does not depend on
// the image plugin.
bool writeBmp24(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull()) {
        *error = QStringLiteral("leeg plaatje voor '%1'").arg(path);
        return false;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const quint32 width = quint32(rgb.width());
    const quint32 height = quint32(rgb.height());
    const quint32 rowSize = (width * 3 + 3) & ~3u;
    const quint32 pixelBytes = rowSize * height;
    QByteArray out = bmpHeaders(40, width, height, 24, 0 /* BI_RGB */, pixelBytes);

    const QByteArray padding(int(rowSize - width * 3), '\0');
    for (int y = int(height) - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        for (quint32 x = 0; x < width; ++x) {
            out.append(char(line[x * 3 + 2]));
            out.append(char(line[x * 3 + 1]));
            out.append(char(line[x * 3 + 0]));
        }
        out.append(padding);
    }
    return writeFile(out, path, error);
}

// 32-bit bottom-up BMP with a BITMAPV4HEADER whose bit fields include an
// alpha mask: a picture with a transparent background.
bool writeBmp32(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull()) {
        *error = QStringLiteral("leeg plaatje voor '%1'").arg(path);
        return false;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32); // not premultiplied
    const quint32 width = quint32(argb.width());
    const quint32 height = quint32(argb.height());
    const quint32 pixelBytes = width * 4 * height;
    QByteArray out = bmpHeaders(108, width, height, 32, 3 /* BI_BITFIELDS */, pixelBytes);
    putU32(out, 0x00FF0000u); // red
    putU32(out, 0x0000FF00u); // green
    putU32(out, 0x000000FFu); // blue
    putU32(out, 0xFF000000u); // alpha
    putU32(out, 0x57696E20u); // LCS_WINDOWS_COLOR_SPACE
    out.append(QByteArray(36 + 12, '\0')); // end points and gamma, unused

    for (int y = int(height) - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (quint32 x = 0; x < width; ++x)
            putU32(out, quint32(line[x])); // stored as B, G, R, A
    }
    return writeFile(out, path, error);
}

bool writePng(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull()) {
        *error = QStringLiteral("leeg plaatje voor '%1'").arg(path);
        return false;
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    argb.setDotsPerMeterX(2835);
    argb.setDotsPerMeterY(2835);
    if (!writer.write(argb)) {
        *error = QStringLiteral("kan PNG voor '%1' niet maken: %2").arg(path, writer.errorString());
        return false;
    }
    return writeFile(data, path, error);
}

} // namespace rlv::assetgen
