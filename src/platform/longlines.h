// Lines far longer than a screen (a text file of one line of megabytes) are
// held as several paragraphs, since Qt lays a paragraph out whole and
// measures it whole each time the insertion point blinks in it. The
// paragraphs after the first carry a mark that they continue the line
// before them, so the text, written or copied, stays the same: no line end
// stands between them.
#pragma once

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

// After an edit between from and to: paragraphs that begin inside it were
// made by that edit and continue no line; paragraphs longer than
// kLongestParagraph in it are split (at a blank near the end when there is
// one). Part of the cursor's edit block, when it has one open.
void settleLines(QTextCursor& cursor, int from, int to);

// The plain text of the document's stretch [from, to), given as Qt writes
// it (one character per paragraph end), without the paragraph ends that
// only continue a line.
QString joinedText(const QTextDocument& doc, int from, QString text);

} // namespace rlv::platform
