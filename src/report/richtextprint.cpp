#include "report/richtextprint.h"

#include "platform/basics.h"
#include "platform/longlines.h"
#include "platform/richtextbox.h"
#include "platform/surface.h"
#include "printing/print_service.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace rlv::report {

// Margins count from the paper's edge, drawing from the printable area's corner. With paper 11906
// wide, an offset of 240 and margins 1000 and 900, left is 760 and right 10766. Margins wider than
// the paper give a negative width, which the caller tests for.
QRectF drawRectangle(const QSizeF& paper, const QSizeF& offset, const Margins& margins)
{
    const double left = margins.left - offset.width();
    const double top = margins.top - offset.height();
    const double right = paper.width() - margins.right - offset.width();
    const double bottom = paper.height() - margins.bottom - offset.height();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

namespace {

// A laid-out line: its top and bottom in the document and the position of
// its first character.
struct Line {
    double top;
    double bottom;
    int position;
    bool startsPage; // the first line of a paragraph that asks for a page break
};

// Lines that touch within this distance count as touching: the layout keeps
// its positions in 64ths of a unit.
constexpr double kTouch = 1.0 / 128;

// The document's lines from top to bottom (lines side by side, as in table
// cells, in the document's order), with the least position of the lines
// from each one down.
struct LaidOutLines {
    QList<Line> lines;
    QList<int> leastFrom;

    explicit LaidOutLines(const QTextDocument& doc)
    {
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (!layout)
                continue;
            const double blockY = doc.documentLayout()->blockBoundingRect(block).top();
            const bool breakBefore = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const double top = blockY + line.y();
                lines.append({top, top + line.height(), block.position() + line.textStart(), i == 0 && breakBefore});
            }
        }
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
        leastFrom.resize(lines.size());
        int least = std::numeric_limits<int>::max();
        for (qsizetype i = lines.size() - 1; i >= 0; --i)
            leastFrom[i] = least = std::min(least, lines[i].position);
    }

    // The first line whose top lies at y or below.
    qsizetype from(double y) const
    {
        return std::lower_bound(lines.begin(), lines.end(), y, [](const Line& l, double v) { return l.top < v; })
               - lines.begin();
    }
};

struct FormattedPage {
    QRectF part;        // what the page shows, in the document's units
    double nextTop = 0; // where the next page starts
    int next = 0;       // the first character not on this page
};

// One page from the line at pageTop on: the lines that fit on it whole. The
// page ends before the first line that does not fit (or that starts a page)
// and never cuts through a line beside it, so each line stands on exactly
// one page. The first line stays on the page even if it is taller.
FormattedPage formatRange(const LaidOutLines& text, double width, double pageTop, double pageHeight, int length)
{
    const QList<Line>& lines = text.lines;
    const qsizetype first = text.from(pageTop - kTouch);
    const double limit = pageTop + pageHeight;
    double end = std::numeric_limits<double>::infinity();
    for (qsizetype i = first; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.top > pageTop + kTouch && (l.startsPage || l.bottom > limit + kTouch)) {
            end = l.top; // the highest such line: they come top to bottom
            break;
        }
    }
    // A line beside the one that ends the page and reaching past it goes to
    // the next page as well.
    for (bool moved = true; moved && std::isfinite(end);) {
        moved = false;
        for (qsizetype i = first; i < lines.size() && lines[i].top < end - kTouch; ++i) {
            const Line& l = lines[i];
            if (l.top > pageTop + kTouch && l.bottom > end + kTouch) {
                end = l.top;
                moved = true;
                break;
            }
        }
    }
    FormattedPage page;
    page.part = QRectF(0, pageTop, width, std::min(end, limit) - pageTop);
    page.nextTop = end;
    const qsizetype below = text.from(end - kTouch);
    page.next = below < lines.size() ? std::min(length, text.leastFrom[below]) : length;
    return page;
}

} // namespace

QList<QRectF> cutIntoPages(const QTextDocument& doc, double pageHeight)
{
    const double width = doc.textWidth() > 0 ? doc.textWidth() : doc.size().width();
    const LaidOutLines lines(doc);
    const int length = std::max(0, doc.characterCount() - 1); // the plain text's length
    // A page per call, until the first character not printed lies at the
    // end of the text.
    QList<QRectF> pages;
    double top = lines.lines.isEmpty() ? 0 : lines.lines.first().top;
    for (;;) {
        const FormattedPage page = formatRange(lines, width, top, pageHeight, length);
        pages.append(page.part);
        if (page.next >= length || !std::isfinite(page.nextTop))
            break;
        top = page.nextTop;
    }
    return pages;
}

bool PrintRichTextBox(const platform::RichTextBox& box, int left, int top, int right, int bottom)
{
    printing::PageSetup setup;
    setup.orientation = printing::orientation();
    setup.a4 = false; // the paper the set-up left

    // The paper and the printer's offsets to its printable area, in twips.
    const QRectF draw =
        drawRectangle(printing::paperSize(setup), printing::printableOffset(setup), {left, top, right, bottom});

    std::shared_ptr<QTextDocument> doc(box.document()->clone());
    // On paper a long line is one paragraph again: laid out once, it wraps
    // like any other (a word longer than a line where the line is full).
    platform::joinLines(*doc);
    QTextOption wrap = doc->defaultTextOption();
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(wrap);
    QList<QRectF> pages;
    if (draw.width() > 0 && draw.height() > 0) {
        doc->setDocumentMargin(0);
        doc->setTextWidth(platform::twipsInPixels(draw.width()));
        doc->documentLayout(); // lay out for the page width
        pages = cutIntoPages(*doc, platform::twipsInPixels(draw.height()));
    }

    printing::Job job;
    job.fileName = QStringLiteral("verslag");
    job.setup = setup;
    job.pages = int(std::max<qsizetype>(1, pages.size()));
    job.draw = [doc, pages, draw](platform::Surface& surface, int page) {
        if (pages.isEmpty())
            throw platform::AppError(platform::err::PrinterError); // nothing fits between the margins
        surface.print({QStringLiteral(" ")}); // every page starts with a line holding one blank
        surface.document(*doc, pages.at(page), draw.left(), draw.top());
    };
    return printing::printJob(job);
}

} // namespace rlv::report
