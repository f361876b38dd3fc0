// Printing a rich text box page by page on the run's printer, inside
// margins measured in twips from the paper's edges.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

class QTextDocument;

namespace rlv::platform {
class RichTextBox;
}

namespace rlv::report {

struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The editor's margins.
inline constexpr Margins kEditorMargins{1000, 750, 900, 750};

// Where the text goes, in twips from the corner of the printable area: the
// margins less the printer's offsets from the paper's edges to that area.
QRectF drawRectangle(const QSizeF& paper, const QSizeF& offset, const Margins& margins);

// The vertical slices (in the document's own units) that fill one page of
// the given height each, for a document laid out at its page width. A page
// ends before the first line that does not fit on it whole, and the next
// page starts with that line, so every line lies in exactly one slice.
// Every page holds at least one line, so the cutting always ends; a line
// taller than the page stands alone on its page. A paragraph that asks for
// a page break starts a page. An empty document is one empty page.
QList<QRectF> cutIntoPages(const QTextDocument& doc, double pageHeight);

// PrintRichTextBox: the box's whole contents as one print job, laid out for
// the printer's paper and orientation as the print set-up left them. True
// when the job really went out; otherwise the print service has told the
// user (an empty draw rectangle included).
bool PrintRichTextBox(const platform::RichTextBox& box, int left, int top, int right, int bottom);

} // namespace rlv::report
