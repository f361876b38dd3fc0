#include "platform/longlines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace rlv::platform {

bool continuesLine(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(kContinuesLineProperty);
}

bool continuesAfter(const QTextDocument& doc, int end)
{
    const QTextBlock next = doc.findBlock(end + 1);
    return next.position() == end + 1 && end >= 0 && continuesLine(next);
}

bool sameTextPosition(const QTextDocument& doc, int a, int b)
{
    if (a > b)
        std::swap(a, b);
    for (int end = a; end < b; ++end)
        if (!continuesAfter(doc, end))
            return false;
    return true;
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

void setMark(QTextCursor& c, const QTextBlock& block, bool continues)
{
    if (continuesLine(block) == continues)
        return;
    c.setPosition(block.position());
    QTextBlockFormat f = block.blockFormat();
    if (continues)
        f.setProperty(kContinuesLineProperty, true);
    else
        f.clearProperty(kContinuesLineProperty);
    c.setBlockFormat(f);
}

// Splits the paragraphs longer than kLongestParagraph that lie in
// [from, to].
void splitLongParagraphs(QTextCursor& c, int from, int to)
{
    QTextDocument* doc = c.document();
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
}

// How many paragraphs before the one at the place a LineEdit keeps.
constexpr int kParagraphsKeptBefore = 8;

} // namespace

LineEdit::LineEdit(const QTextDocument& doc, int around)
{
    QTextBlock block = doc.findBlock(around);
    for (int i = 0; i < kParagraphsKeptBefore && block.previous().isValid(); ++i)
        block = block.previous();
    for (; block.isValid() && block.position() <= around; block = block.next()) {
        m_starts << block.position();
        m_marks << continuesLine(block);
    }
}

bool LineEdit::continuedAt(const QTextDocument& doc, int position) const
{
    const qsizetype at = std::upper_bound(m_starts.cbegin(), m_starts.cend(), position) - m_starts.cbegin() - 1;
    if (at < 0)
        return continuesLine(doc.findBlock(position));
    return m_marks.at(at);
}

void LineEdit::settle(QTextDocument& doc, int from, int to, bool continues)
{
    QTextCursor c(&doc);
    // Inside an edit block Qt measures nothing until its end.
    c.beginEditBlock();
    // The text before the stretch is as it was, and so is the start of the
    // paragraph that holds its first place.
    const QTextBlock first = doc.findBlock(from);
    setMark(c, first, continues && first != doc.begin());
    for (QTextBlock block = first.next(); block.isValid() && block.position() <= to; block = block.next())
        setMark(c, block, false);
    splitLongParagraphs(c, from, to);
    c.endEditBlock();
}

void splitLongLines(QTextDocument& doc)
{
    QTextCursor c(&doc);
    c.beginEditBlock();
    splitLongParagraphs(c, 0, doc.characterCount());
    c.endEditBlock();
}

void joinLines(QTextDocument& doc)
{
    QList<int> ends;
    for (QTextBlock block = doc.begin().next(); block.isValid(); block = block.next())
        if (continuesLine(block))
            ends << block.position() - 1;
    if (ends.isEmpty())
        return;
    QTextCursor c(&doc);
    c.beginEditBlock();
    for (qsizetype i = ends.size() - 1; i >= 0; --i) {
        c.setPosition(ends.at(i));
        c.deleteChar();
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
