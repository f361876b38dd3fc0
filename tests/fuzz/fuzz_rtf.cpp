// Report files a user opens: arbitrary bytes read as rich text and as plain
// text. No input may crash or hang the readers, and what the writer makes
// of any document reads back to the same writing, and a text file written
// of any text reads back as that text.
#include "platform/plaintext.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include "offscreen_app.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    QTextDocument doc;
    const bool rich = rlv::platform::readRtf(bytes, &doc);
    if (rich != bytes.startsWith("{\\rtf"))
        std::abort();
    if (rich) {
        const QByteArray written = rlv::platform::writeRtf(doc);
        QTextDocument again;
        if (!rlv::platform::readRtf(written, &again) || rlv::platform::writeRtf(again) != written
            || again.blockCount() != doc.blockCount())
            std::abort();
    }

    // Written as a text file and read again, the text is the same, but for
    // line and paragraph separators, which a text file holds as line ends.
    const QString text = rlv::platform::decodePlainText(bytes);
    QString lines = text;
    lines.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (rlv::platform::decodePlainText(rlv::platform::encodePlainText(text)) != lines)
        std::abort();
    return 0;
}
