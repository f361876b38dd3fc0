#include "platform/longlines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <QList>

namespace rlv::platform {

bool continuesLine(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(kContinuesLineProperty);
}

namespace {

// Where a paragraph that starts at start is cut: after the last blank of
// its last eighth, else at the limit, never inside a surrogate pair.
int cutPoint(const QTextDocument& doc, int start)
{
    const int limit = start + kLongestParagraph;
    for (int i = limit; i > limit - kLongestParagraph / 8; --i) {
        const QChar ch = doc.characterAt(i - 1);
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t'))
            return i;
    }
    return doc.characterAt(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

} // namespace

void settleLines(QTextCursor& cursor, int from, int to)
{
    QTextDocument* doc = cursor.document();
    if (!doc)
        return;
    QTextCursor c(doc);
    // Inside an edit block Qt measures nothing until its end.
    c.beginEditBlock();
    for (QTextBlock block = doc->findBlock(from).next(); block.isValid() && block.position() <= to; block = block.next())
        if (continuesLine(block)) {
            c.setPosition(block.position());
            QTextBlockFormat f = block.blockFormat();
            f.clearProperty(kContinuesLineProperty);
            c.setBlockFormat(f);
        }
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        if (block.length() - 1 <= kLongestParagraph)
            continue;
        // The rest of the line goes on in paragraphs of the same look, but
        // without what only a paragraph's start has. They are cut from the
        // end back, so Qt measures only the short paragraph it makes.
        QTextBlockFormat continued = block.blockFormat();
        continued.setProperty(kContinuesLineProperty, true);
        continued.clearProperty(QTextFormat::PageBreakPolicy);
        continued.clearProperty(QTextFormat::BlockTopMargin);
        continued.clearProperty(QTextFormat::TextIndent);
        QList<int> cuts;
        const int end = block.position() + block.length() - 1;
        for (int start = block.position(); end - start > kLongestParagraph;)
            cuts << (start = cutPoint(*doc, start));
        for (qsizetype i = cuts.size() - 1; i >= 0; --i) {
            c.setPosition(cuts.at(i));
            c.insertBlock(continued);
        }
        to += int(cuts.size());
        block = doc->findBlock(cuts.constLast()); // the last paragraph is short
    }
    c.endEditBlock();
}

QString joinedText(const QTextDocument& doc, int from, QString text)
{
    const int to = from + int(text.size());
    QString out;
    int taken = 0;
    for (QTextBlock block = doc.findBlock(from).next(); block.isValid() && block.position() <= to; block = block.next())
        if (continuesLine(block)) {
            const int end = block.position() - 1 - from; // the paragraph end before it
            out += QStringView(text).mid(taken, end - taken);
            taken = end + 1;
        }
    if (taken == 0)
        return text;
    out += QStringView(text).mid(taken);
    return out;
}

} // namespace rlv::platform
