// Lines far longer than a screen (a text file of one line of megabytes) are
// held as several paragraphs, since Qt lays a paragraph out whole and
// measures it whole each time the insertion point blinks in it. The
// paragraphs after the first carry a mark that they continue the line
// before them, so the text, written or copied, stays the same: no line end
// stands between them. The paragraph end before a continued paragraph is
// no character of the text: the places on both sides of it (a split) stand
// for one text position, and the box's keys treat it so. Only on screen
// the paragraph before a split ends its last line there (on paper the
// line is printed as one paragraph).
#pragma once

#include <QList>
#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace rlv::platform {

// Longest paragraph that is kept whole.
inline constexpr int kLongestParagraph = 8192;
// Block property: this paragraph continues the line of the one before it.
inline constexpr int kContinuesLineProperty = QTextFormat::UserProperty + 0x4C;

bool continuesLine(const QTextBlock& block);

// Whether the character at the place is a paragraph end that only
// continues a line.
bool continuesAfter(const QTextDocument& doc, int end);
// Whether two places of the document stand for one text position: all that
// lies between them are paragraph ends that only continue a line.
bool sameTextPosition(const QTextDocument& doc, int a, int b);

// One edit of the document, from before it to after it: the paragraph in
// which the edit begins keeps the mark it had (Qt gives a paragraph that an
// edit joins to another the format of either), paragraphs that begin inside
// it were made by that edit and continue no line, and paragraphs in it
// longer than kLongestParagraph are split (at a blank near the end when
// there is one).
class LineEdit {
public:
    // Before an edit at or after the place, or a little before it (a word
    // taken away before the insertion point).
    LineEdit(const QTextDocument& doc, int around);
    // Whether the paragraph that held the place before the edit continued a
    // line (for a place farther before, the mark it has now).
    bool continuedAt(const QTextDocument& doc, int position) const;
    // After the edit, as part of its edit block: [from, to] is the stretch
    // of the text after it that the edit made, from the first place it
    // changed. The paragraph there gets the mark given.
    static void settle(QTextDocument& doc, int from, int to, bool continues);
    void settle(QTextDocument& doc, int from, int to) const { settle(doc, from, to, continuedAt(doc, from)); }

private:
    QList<int> m_starts; // the positions of the paragraphs before the edit,
    QList<bool> m_marks; // from a few before the place to the one holding it
};

// Splits every paragraph longer than kLongestParagraph (a document just
// read, before it is shown).
void splitLongLines(QTextDocument& doc);

// Every paragraph of the document held whole: the paragraph ends that only
// continue a line are taken out (for a copy laid out once, as on paper).
void joinLines(QTextDocument& doc);

// The plain text of the document's stretch [from, to), given as Qt writes
// it (one character per paragraph end), without the paragraph ends that
// only continue a line.
QString joinedText(const QTextDocument& doc, int from, QString text);

} // namespace rlv::platform
