#include "platform/plaintext.h"

#include "platform/cp1252.h"
#include "platform/utf8.h"

#include <QStringDecoder>

#include <optional>

namespace rlv::platform {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// UTF-16 bytes after their mark; a lone surrogate or a last odd byte
// becomes U+FFFD, so the text can be written again as it reads.
QString fromUtf16(QByteArrayView bytes, bool littleEndian)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto a = quint8(bytes[2 * i]);
        const auto b = quint8(bytes[2 * i + 1]);
        text[i] = QChar(char16_t(littleEndian ? a | b << 8 : a << 8 | b));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    if (bytes.size() % 2)
        text += QChar::ReplacementCharacter;
    return text;
}

} // namespace

QString decodePlainText(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith(kUtf8Mark)) {
        // Only the first mark is skipped (a second one is text), and what is
        // no UTF-8 after it becomes U+FFFD.
        text = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless).decode(bytes);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        text = fromUtf16(QByteArrayView(bytes).sliced(2), bytes.at(0) == '\xFF');
    } else if (std::optional<QString> utf8 = decodeUtf8(bytes)) {
        text = std::move(*utf8);
    } else {
        text = fromCp1252(bytes);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray encodePlainText(const QString& text)
{
    // Every line end (LF, CR LF, CR, U+2028, U+2029) becomes one CR LF.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar end : {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        lines.replace(end, QLatin1Char('\n'));
    const QString read = lines;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (cp1252Holds(lines)) {
        // Windows-1252 only when it reads back as the same text: not when
        // its bytes begin like a byte-order mark or happen to be UTF-8
        // (such as "Ã©", which would read as "é").
        const QByteArray bytes = toCp1252(lines);
        if (decodePlainText(bytes) == read)
            return bytes;
    }
    return kUtf8Mark + lines.toUtf8();
}

QString plainTextOfRaw(QString raw)
{
    for (QChar& c : raw) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // the start of a frame (a table, a cell)
        case 0xFDD1: // its end
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return raw;
}

} // namespace rlv::platform
