#include "platform/plaintext.h"

#include "platform/cp1252.h"

#include <QStringDecoder>

namespace rlv::platform {

namespace {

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
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        text = fromUtf16(QByteArrayView(bytes).sliced(2), bytes.at(0) == '\xFF');
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = fromCp1252(bytes);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray encodePlainText(const QString& text)
{
    QString lines = text;
    lines.replace(QChar::LineSeparator, QLatin1Char('\n'));
    lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (cp1252Holds(lines)) {
        const QByteArray bytes = toCp1252(lines);
        // Text that would begin like a byte-order mark is written as UTF-8
        // with a mark, so it reads back as it was.
        if (!bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
            return bytes;
    }
    return "\xEF\xBB\xBF" + lines.toUtf8();
}

} // namespace rlv::platform
