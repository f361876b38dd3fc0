// Writes report files of a few hundred kilobytes into the folder given, as
// seeds for the fuzz target of the report-file readers: what other programs
// write at length (long documents with lists, tables, pictures and deep
// nesting, long lines of text in UTF-16), so that mutations reach the
// readers' slow paths. Made at fuzz time rather than kept in the sources.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

QByteArray imageBytes(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, int(seed >> 24)));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray hexLines(const QByteArray& data)
{
    const QByteArray hex = data.toHex();
    QByteArray out;
    for (qsizetype at = 0; at < hex.size(); at += 128)
        out += "\r\n" + hex.mid(at, 128);
    return out;
}

// A long document as word processors write it.
QByteArray longDocument()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab709{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                     "{\\f1\\fswiss\\fcharset0 Arial;}{\\f3\\froman\\fcharset2 Symbol;}{\\f4\\fnil\\fcharset2 Wingdings;}"
                     "{\\f5\\fswiss\\fcharset238 Arial CE;}}\r\n"
                     "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}\r\n"
                     "{\\*\\generator seeds;}{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}{\\info{\\title Verslag}}\r\n";
    for (int section = 0; section < 60; ++section) {
        rtf += "\\pard\\sb240\\sa120\\f1\\fs32\\b Hoofdstuk " + QByteArray::number(section) + "\\b0\\par\r\n";
        for (int item = 0; item < 12; ++item)
            rtf += "{\\pntext\\f" + QByteArray(item % 3 ? "3\\'b7" : "4\\'a7") + "\\tab}\\pard\\li720\\fi-360\\f0\\fs24 "
                   "Punt {\\b vet} {\\i schuin} {\\ul onder} {\\cf1 rood}\\~\\'e9\\'eb\\u8364?\\tab " + QByteArray::number(item)
                   + "\\par\r\n";
        rtf += "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl een\\cell twee\\cell {\\f5 \\'b9\\'e6}\\cell\\row\r\n";
        rtf += "\\pard\\qj Lange alinea";
        for (int w = 0; w < 60; ++w)
            rtf += " woord\\line" + QByteArray(w % 7 ? "" : "\\tab");
        rtf += "\\par\r\n";
        if (section % 10 == 0)
            rtf += "{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn a}{\\sv 1}}}\\pngblip\\picwgoal2000\\pichgoal1500"
                   + hexLines(imageBytes(96, 72, "PNG")) + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}\\par\r\n";
        if (section % 10 == 5)
            rtf += "{\\pict\\jpegblip\\picscalex50\\picscaley50" + hexLines(imageBytes(128, 96, "JPEG"))
                   + "}{\\pict\\emfblip 01020304}\\page\r\n";
    }
    return rtf + "}";
}

// Mail saved as rich text: groups some thousands deep around its text.
QByteArray deepMail()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}";
    for (int round = 0; round < 40; ++round) {
        for (int depth = 0; depth < 2700; ++depth)
            rtf += depth % 100 ? "{" : "{\\f0\\fs20 ";
        rtf += "Tekst op diepte " + QByteArray::number(round) + "\\par";
        rtf += QByteArray(2700, '}');
        rtf += "\r\n";
    }
    return rtf + "}";
}

// Text saved as "Unicode": UTF-16 with a byte-order mark, one very long line.
QByteArray longUtf16Text()
{
    QString text;
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("Zo\u00eb \u20ac%1 ").arg(i);
    text += QStringLiteral("\r\nlaatste regel\r\n");
    QByteArray bytes = "\xFF\xFE";
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

bool write(const QDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "gebruik: %s <map>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path()) || !write(dir, "long-document.rtf", longDocument())
        || !write(dir, "deep-mail.rtf", deepMail()) || !write(dir, "long-line-utf16.txt", longUtf16Text()))
        return 1;
    return 0;
}
