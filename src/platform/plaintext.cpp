/*
 * Converts between file bytes and text with "\n" line ends, choosing the encoding from the content
 * in both directions.
 */
#include "platform/plaintext.h"

#include "platform/cp1252.h"

#include <QStringDecoder>

namespace rlv::platform {

QString decodePlainText(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = fromCp1252(bytes);
    }
    // Pairs go first: with the single CR first, "a\r\nb" would become "a\n\nb".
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
    // Tested after the separators are replaced: Windows-1252 lacks them, so they would force
    // UTF-8.
    if (cp1252Holds(lines))
        return toCp1252(lines);
    return "\xEF\xBB\xBF" + lines.toUtf8();
}

} // namespace rlv::platform
