/*
 * Converts texts to and from Windows-1252 bytes. Both directions use the one table for 0x80..0x9F:
 * decoding indexes it, byteFor searches it. Other bytes equal their code points.
 */
#include "platform/cp1252.h"

namespace rlv::platform {

namespace {

// Bytes 0x80..0x9F. The five bytes without a character map to the C1
// control of the same value, as Windows does, so that they read back.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteFor(QChar c)
{
    const char16_t u = c.unicode();
    // The euro sign fails this test, is found at index 0 and gives 0x80. U+0080 itself is not in
    // the table and gives -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (high[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

bool cp1252Holds(QChar c)
{
    return byteFor(c) >= 0;
}

bool cp1252Holds(const QString& text)
{
    for (const QChar c : text)
        if (!cp1252Holds(c))
            return false;
    return true;
}

QByteArray toCp1252(const QString& text, bool* ok)
{
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (const QChar c : text) {
        const int b = byteFor(c);
        if (b < 0) {
            all = false;
            out.append('?');
        } else {
            out.append(char(b));
        }
    }
    if (ok)
        *ok = all;
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Plain char can be signed; without the cast, bytes from 0x80 up would be negative and
        // miss the table.
        const auto b = static_cast<unsigned char>(ch);
        out.append(b >= 0x80 && b <= 0x9F ? QChar(high[b - 0x80]) : QChar(b));
    }
    return out;
}

} // namespace rlv::platform
