// Speed of the report, each figure beside bare Qt doing the same:
//   - composing the report from the shipped rules database, and opening the
//     editor until the report is painted (beside a bare text edit painting
//     the same document);
//   - opening and showing a 4 MB rich text file of 20,000 formatted
//     paragraphs, and saving it (beside Qt building the same document
//     itself with its cursor, and writing it as HTML);
//   - printing a 20-page report to PDF (beside QTextDocument::print).
// Prints the figures; not a test.
//
//   build/tools/rlv_bench_report [rounds]
#include "platform/printer.h"
#include "platform/programfolder.h"
#include "platform/rtfwriter.h"
#include "printing/print_service.h"
#include "report/richtextprint.h"
#include "platform/richtextbox.h"
#include "platform/scriptedui.h"
#include "report/composition.h"
#include "report/rules.h"
#include "report/verslag_handplan.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace rlv;

namespace {

// No round is run to warm up, so the first call of the work counts as a sample. With an even
// number of rounds the upper of the two middle times is returned: 4 rounds give times[2], the
// third smallest. At least one round is required, as an empty list has no middle; main keeps to
// this by clamping its counts to 1.
double medianMs(int rounds, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A child whose report describes three dimensions in A and in B.
void outstandingChild()
{
    // The child is written into the program-wide state, which main reads again when it composes
    // the report, so this must run first.
    AppState& s = state();
    s.client.naam = QStringLiteral("Anna Jansen");
    // The slot number is not an index itself: scores go by slotSegment and answers by
    // slotQuestion, each with its own mapping.
    const auto slot = [&](int n, int a, int a2, int b, int b2) {
        s.scores.scores_A[size_t(report::slotSegment(n))] = Integer(a);
        s.answers.antwoorden_A2[size_t(report::slotQuestion(n))] = Integer(a2);
        s.scores.scores_B[size_t(report::slotSegment(n))] = Integer(b);
        s.answers.antwoorden_B2[size_t(report::slotQuestion(n))] = Integer(b2);
    };
    // All eight slots get the same base values first, then slots 1, 2 and 4 are overwritten. The
    // order matters: with this loop last, no dimension would stand out.
    for (int n = 1; n <= 8; ++n)
        slot(n, 8, 1, 8, 5);
    slot(1, 16, 2, 16, 0);
    slot(2, 14, 2, 16, 5);
    slot(4, 12, 2, 14, 5);
    for (int item = 1; item <= 16; ++item)
        s.answers.antwoorden_B1[size_t(item)] = 2;
    s.statusvlaggen[flag::scores_in_geheugen] = 1;
}

// A long document built with Qt's own cursor: paragraphs with an indent,
// a tab, a red bold heading word, an italic run and accented text.
void buildLongDocument(QTextDocument* doc, int paragraphs)
{
    QTextCursor c(doc);
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    body.setFontPointSize(12.5);
    QTextCharFormat heading = body;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(255, 0, 0));
    QTextCharFormat italic = body;
    italic.setFontItalic(true);
    QTextBlockFormat indented;
    // The margin is given in twips and Qt wants pixels: at 15 twips to a pixel, 400 becomes about
    // 26.7.
    indented.setLeftMargin(400 / 15.0);
    for (int i = 0; i < paragraphs; ++i) {
        // A new document already holds one empty block. The first paragraph takes that block over;
        // inserting one there too would leave an empty paragraph at the top and make the block
        // count one too high.
        if (i > 0)
            c.insertBlock(indented, body);
        else
            c.setBlockFormat(indented);
        c.insertText(QStringLiteral("Kop %1").arg(i), heading);
        c.insertText(QStringLiteral("\tHet kind neemt in de groep de leiding; "), body);
        c.insertText(QStringLiteral("de opvoeder reageert daar duidelijk op, "), italic);
        c.insertText(QStringLiteral("zodat het gedrag in stand blijft."), body);
    }
}

// Counts page objects by searching the raw bytes, without parsing the PDF. The search text is 11
// characters long, so the byte at +11 tells a page ("/Type /Page") from the page tree ("/Type
// /Pages"), which adds nothing. A file that can't be opened counts as 0 pages.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray pdf = f.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at + 11, 1) != "s";
    return pages;
}

// Grabbing the viewport draws it at once, so layout and painting fall inside the timed work
// although no event loop runs. Both sides of the comparison come through here and so paint at the
// same size.
void show(QTextEdit& edit)
{
    edit.resize(650, 700);
    edit.show();
    edit.viewport()->grab();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The odd default of 21 gives a true middle value. An argument that is not a number is read as
    // 0 and becomes 1 round.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    platform::setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    platform::ScriptedUi seam;
    outstandingChild();
    const AppState& s = state();
    const QString database = platform::programFile(report::rulesFileName());

    report::ComposedReport composed;
    // The result of the last round is kept: its text is also what the bare text edit shows further
    // on.
    const double compose = medianMs(rounds, [&] {
        composed = report::composeReport(s.client, s.scores, s.answers, true, database);
    });
    if (!composed.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(composed.problem));
        return 1;
    }

    MDIForm1 frame;
    frame.resize(1280, 1000);
    frame.show();
    frame.activateOnce();
    frame.tonen_vragenlijstmenu();
    frame.toolbar1().setVisible(10, true);
    // One round covers the whole visit: open the editor by its toolbar button, find it by name,
    // paint it and close it. The main window is set up before this and stays outside the figure.
    const double entry = medianMs(rounds, [&] {
        frame.toolbar1().click(QStringLiteral("verslag_scherm"));
        auto* screen = frame.host().find<Verslag_handplan>(QStringLiteral("Verslag_handplan"));
        screen->richTextBox()->viewport()->grab();
        screen->sluiten();
        // No event loop runs between rounds, so objects waiting for a deferred delete would pile
        // up. Sending those events here removes them, and that time is part of the round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });

    // The bare show: the same document, as Qt's own rich text, in a plain
    // text edit of the same size.
    platform::RichTextBox reference;
    // The conversion to HTML is done once, outside the timing; the bare rounds pay only for
    // reading the HTML, layout and painting.
    reference.setTextRTF(composed.rtf);
    const QString html = reference.document()->toHtml();
    const QSize size = frame.host().find(QStringLiteral("openingsscherm"))->size();
    const double bare = medianMs(rounds, [&] {
        QTextEdit edit;
        // The height follows the opening screen less 83, but never drops below 100: a screen 150
        // high would give 67 and so 100.
        edit.resize(650, std::max(100, size.height() - 83));
        edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        // The 617 pixels count only in the fixed pixel mode set above; in the default mode the
        // lines would wrap at the widget's width.
        edit.setLineWrapColumnOrWidth(617);
        edit.setHtml(html);
        edit.show();
        edit.viewport()->grab();
    });

    // A 4 MB rich text file of 20,000 paragraphs, opened and shown.
    QTemporaryDir dir;
    QTextDocument built;
    buildLongDocument(&built, 20000);
    const QByteArray longRtf = platform::writeRtf(built);
    const QString longFile = dir.filePath(QStringLiteral("lang.rtf"));
    {
        // The block closes the file at its end, so everything is written out before the first box
        // loads it.
        QFile f(longFile);
        f.open(QIODevice::WriteOnly);
        f.write(longRtf);
    }
    // The long documents get a fifth of the rounds, at least one: 21 becomes 4.
    const int slowRounds = std::max(1, rounds / 5);
    const double openOurs = medianMs(slowRounds, [&] {
        platform::RichTextBox box;
        box.loadFile(longFile, true);
        show(box);
    });
    // This side reads no file: building the document with the cursor stands in for the loading.
    const double openQt = medianMs(slowRounds, [&] {
        QTextEdit edit;
        buildLongDocument(edit.document(), 20000);
        show(edit);
    });
    // Loaded once, outside the timing, and shared by both save figures, so they write the same
    // document.
    platform::RichTextBox longBox;
    longBox.loadFile(longFile, true);
    const double saveOurs = medianMs(slowRounds, [&] { longBox.saveFile(dir.filePath(QStringLiteral("uit.rtf")), true); });
    const double saveQt = medianMs(slowRounds, [&] {
        QSaveFile f(dir.filePath(QStringLiteral("uit.html")));
        f.open(QIODevice::WriteOnly);
        f.write(longBox.document()->toHtml().toUtf8());
        // QSaveFile puts the file under its own name only at the commit; without it the round
        // would leave no file.
        f.commit();
    });

    // A report of 20 pages printed to PDF.
    QTextDocument twenty;
    buildLongDocument(&twenty, 520);
    platform::RichTextBox reportBox;
    reportBox.setTextRTF(QByteArrayView(platform::writeRtf(twenty)));
    printing::setPdfFolder(dir.path());
    const double printOurs = medianMs(slowRounds, [&] {
        report::PrintRichTextBox(reportBox, 1000, 750, 900, 750);
    });
    const double printQt = medianMs(slowRounds, [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setOutputFileName(dir.filePath(QStringLiteral("qt.pdf")));
        twenty.print(&printer);
    });
    // The pages are counted in this file at the end, while the temporary folder still exists.
    const QString printedPdf = printing::lastPdfFile();
    printing::setPdfFolder(QString());

    std::printf("%-44s %10s\n", "rounds", qPrintable(QString::number(rounds)));
    std::printf("%-44s %10.3f ms (goal: under 5 ms)\n", "composing the report (453-row database)", compose);
    std::printf("%-44s %10.3f ms\n", "entry to painted report (Verslag_handplan)", entry);
    std::printf("%-44s %10.3f ms\n", "bare QTextEdit: setHtml, show, paint", bare);
    // Above 1 the program is the slower one: 300 ms beside 200 ms gives 1.50.
    std::printf("%-44s %10.2f x (goal: at most 2)\n", "ratio", entry / bare);
    std::printf("\n%-44s %10.1f MB, %d paragraphs\n", "long rich text file", longRtf.size() / 1e6, built.blockCount());
    std::printf("%-44s %10.1f ms\n", "open and show (RichTextBox, our reader)", openOurs);
    std::printf("%-44s %10.1f ms\n", "bare Qt: build with QTextCursor and show", openQt);
    std::printf("%-44s %10.2f x (goal: at most 2)\n", "ratio", openOurs / openQt);
    std::printf("%-44s %10.1f ms (goal: faster than opening)\n", "save as rich text (our writer)", saveOurs);
    std::printf("%-44s %10.1f ms\n", "bare Qt: save as HTML", saveQt);
    std::printf("\n%-44s %10d pages\n", "report printed to PDF", pdfPages(printedPdf));
    std::printf("%-44s %10.1f ms\n", "PrintRichTextBox", printOurs);
    std::printf("%-44s %10.1f ms\n", "bare Qt: QTextDocument::print", printQt);
    std::printf("%-44s %10.2f x (goal: at most 2)\n", "ratio", printOurs / printQt);
    return 0;
}
