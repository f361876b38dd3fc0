/*
 * Prints a rich text document by cutting its finished layout into page-high slices between lines.
 * PrintRichTextBox works out the draw rectangle in twips, lays out a clone of the box's document
 * at that width in pixels and lets cutIntoPages measure the slices. The job's draw callback then
 * paints one slice per page. The layout must be set to the page width before the cutting, because
 * the slices are read from the laid-out lines.
 */
#include "report/richtextprint.h"

#include "platform/basics.h"
#include "platform/richtextbox.h"
#include "platform/surface.h"
#include "printing/print_service.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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

QList<QRectF> cutIntoPages(const QTextDocument& doc, double pageHeight)
{
    // textWidth is -1 while no width has been set; the natural width serves then.
    const double width = doc.textWidth() > 0 ? doc.textWidth() : doc.size().width();
    QList<QRectF> pages;
    double pageTop = 0;
    double pageBottom = 0; // bottom of the last line on the page
    bool pageHasLine = false;
    const auto closePage = [&] {
        pages.append(QRectF(0, pageTop, width, std::max(pageBottom - pageTop, 0.0)));
        pageHasLine = false;
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const double blockY = doc.documentLayout()->blockBoundingRect(block).top();
        const bool breakBefore = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = blockY + line.y();
            const double bottom = top + line.height();
            if (pageHasLine && ((i == 0 && breakBefore) || bottom - pageTop > pageHeight)) {
                closePage();
                pageTop = top;
            }
            if (!pageHasLine)
                pageTop = top;
            pageBottom = bottom;
            pageHasLine = true;
        }
    }
    if (pageHasLine || pages.isEmpty())
        closePage();
    // Each page shows down to the next page's first line (or its own height).
    for (qsizetype i = 0; i < pages.size(); ++i)
        pages[i].setHeight(std::min(pageHeight, i + 1 < pages.size() ? pages[i + 1].top() - pages[i].top() : pageHeight));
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

    // The margin and width set below would otherwise reflow the document on screen.
    std::shared_ptr<QTextDocument> doc(box.document()->clone());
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
    // The shared pointer is captured by value, so the clone lives as long as the callback. Pages
    // count from 0 here.
    job.draw = [doc, pages, draw](platform::Surface& surface, int page) {
        if (pages.isEmpty())
            throw platform::AppError(platform::err::PrinterError); // nothing fits between the margins
        surface.document(*doc, pages.at(page), draw.left(), draw.top());
    };
    return printing::printJob(job);
}

} // namespace rlv::report
