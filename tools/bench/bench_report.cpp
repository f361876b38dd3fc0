// Speed of the report, each figure beside bare Qt doing the same:
//   - composing the report from the shipped rules database, and opening the
//     editor until the report is painted (beside a bare text edit painting
//     the same document);
//   - the editor's open command on rich text files of 1, 5 and 20 MB until
//     the box is painted (beside a bare text edit of the same wrap width
//     that reads the same file into a document of its own and is given
//     it), Shift+arrow with the whole 5 MB selected (beside the same keys in
//     that bare text edit), and saving the 5 MB (beside writing it as HTML);
//   - printing a 20-page report to PDF (beside QTextDocument::print of the
//     same document).
// Prints the figures; not a test.
//
//   build/tools/rlv_bench_report [rounds]
#include "platform/printer.h"
#include "platform/programfolder.h"
#include "platform/rtfreader.h"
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
#include <QKeyEvent>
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    platform::setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    platform::ScriptedUi seam;
    outstandingChild();
    const AppState& s = state();
    const QString database = platform::programFile(report::rulesFileName());

    report::ComposedReport composed;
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
    const double entry = medianMs(rounds, [&] {
        frame.toolbar1().click(QStringLiteral("verslag_scherm"));
        auto* screen = frame.host().find<Verslag_handplan>(QStringLiteral("Verslag_handplan"));
        screen->richTextBox()->viewport()->grab();
        screen->sluiten();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });

    // The bare show: the same document, as Qt's own rich text, in a plain
    // text edit of the same size.
    platform::RichTextBox reference;
    reference.setTextRTF(composed.rtf);
    const QString html = reference.document()->toHtml();
    const QSize size = frame.host().find(QStringLiteral("openingsscherm"))->size();
    const double bare = medianMs(rounds, [&] {
        QTextEdit edit;
        edit.resize(650, std::max(100, size.height() - 83));
        edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit.setLineWrapColumnOrWidth(617);
        edit.setHtml(html);
        edit.show();
        edit.viewport()->grab();
    });

    // Rich text files of 1, 5 and 20 MB, opened by the editor's own command
    // (the file dialog answered by the seam) until the box is painted.
    QTemporaryDir dir;
    frame.toolbar1().click(QStringLiteral("verslag_scherm"));
    auto* editor = frame.host().find<Verslag_handplan>(QStringLiteral("Verslag_handplan"));
    platform::RichTextBox* box = editor->richTextBox();
    box->viewport()->grab();
    // The bare floor: a text edit of the same size and wrap width, given a
    // document of its own that the same reader has read the file into.
    QTextEdit bareEdit;
    bareEdit.resize(box->size());
    bareEdit.setLineWrapMode(box->lineWrapMode());
    bareEdit.setLineWrapColumnOrWidth(box->lineWrapColumnOrWidth());
    bareEdit.show();
    const auto bareOpen = [&bareEdit](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        auto* doc = new QTextDocument(&bareEdit);
        platform::readRtf(f.readAll(), doc);
        // Whose the old document is must be asked before it is replaced:
        // the text edit deletes its own first document in setDocument.
        QTextDocument* old = bareEdit.document();
        const bool ownedHere = old->parent() == &bareEdit;
        bareEdit.setDocument(doc);
        if (ownedHere)
            delete old;
        bareEdit.viewport()->grab();
    };
    const auto screenOpen = [&](const QString& path) {
        seam.fileAnswers.push_back({true, path, QFileInfo(path).fileName()});
        editor->openen();
        box->viewport()->grab();
    };
    struct OpenFigure {
        int megabytes;
        double size, ours, bare;
    };
    std::vector<OpenFigure> opens;
    const int slowRounds = std::max(1, rounds / 5);
    QString fiveMb;
    for (int mb : {1, 5, 20}) {
        QTextDocument built;
        buildLongDocument(&built, mb * 4270); // about mb MB of rich text
        const QByteArray rtf = platform::writeRtf(built);
        const QString path = dir.filePath(QStringLiteral("lang%1.rtf").arg(mb));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(rtf);
        f.close();
        if (mb == 5)
            fiveMb = path;
        const int openRounds = std::clamp(2 * rounds / mb, std::min(3, rounds), rounds); // about as long for each size
        const double ours = medianMs(openRounds, [&] { screenOpen(path); });
        const double bareMs = medianMs(openRounds, [&] { bareOpen(path); });
        opens.push_back({mb, rtf.size() / 1e6, ours, bareMs});
    }

    // Shift+arrow with the whole 5 MB selected: one move, back and forth,
    // and its repaint.
    const auto shiftMoves = [&](QTextEdit* edit) {
        bool left = true;
        return medianMs(10 * rounds, [&] {
            const Qt::Key key = left ? Qt::Key_Left : Qt::Key_Right;
            left = !left;
            QKeyEvent press(QEvent::KeyPress, key, Qt::ShiftModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::ShiftModifier);
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
            edit->viewport()->grab();
        });
    };
    screenOpen(fiveMb);
    editor->allesSelecteren();
    box->viewport()->grab();
    const double shiftOurs = shiftMoves(box);
    bareOpen(fiveMb);
    bareEdit.selectAll();
    bareEdit.viewport()->grab();
    const double shiftBare = shiftMoves(&bareEdit);

    const double saveOurs = medianMs(slowRounds, [&] { box->saveFile(dir.filePath(QStringLiteral("uit.rtf")), true); });
    const double saveQt = medianMs(slowRounds, [&] {
        QSaveFile f(dir.filePath(QStringLiteral("uit.html")));
        f.open(QIODevice::WriteOnly);
        f.write(box->document()->toHtml().toUtf8());
        f.commit();
    });
    editor->sluiten();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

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
        reportBox.document()->print(&printer); // the very document PrintRichTextBox prints
    });
    const QString printedPdf = printing::lastPdfFile();
    printing::setPdfFolder(QString());

    std::printf("%-44s %10s\n", "rounds", qPrintable(QString::number(rounds)));
    std::printf("%-44s %10.3f ms (goal: under 5 ms)\n", "composing the report (453-row database)", compose);
    std::printf("%-44s %10.3f ms\n", "entry to painted report (Verslag_handplan)", entry);
    std::printf("%-44s %10.3f ms\n", "bare QTextEdit: setHtml, show, paint", bare);
    std::printf("%-44s %10.2f x (goal: at most 2)\n", "ratio", entry / bare);
    std::printf("\n%-44s %10s\n", "open command (Verslag_handplan) until shown", "goal: at most 1.5 x, linear");
    for (const OpenFigure& o : opens) {
        std::printf("%-44s %10.1f ms\n", qPrintable(QStringLiteral("  %1 MB (%2 MB of RTF), ours").arg(o.megabytes).arg(o.size, 0, 'f', 1)), o.ours);
        std::printf("%-44s %10.1f ms\n", "  bare QTextEdit: read, setDocument, show", o.bare);
        std::printf("%-44s %10.2f x, %.1f ms per MB\n", "  ratio", o.ours / o.bare, o.ours / o.size);
    }
    std::printf("%-44s %10.2f ms\n", "Shift+arrow, all of 5 MB selected, ours", shiftOurs);
    std::printf("%-44s %10.2f ms\n", "bare QTextEdit: the same keys", shiftBare);
    std::printf("%-44s %10.2f x (goal: at most 1.2)\n", "ratio", shiftOurs / shiftBare);
    std::printf("%-44s %10.1f ms (goal: faster than opening)\n", "save 5 MB as rich text (our writer)", saveOurs);
    std::printf("%-44s %10.1f ms\n", "bare Qt: save as HTML", saveQt);
    std::printf("\n%-44s %10d pages\n", "report printed to PDF", pdfPages(printedPdf));
    std::printf("%-44s %10.1f ms\n", "PrintRichTextBox", printOurs);
    std::printf("%-44s %10.1f ms\n", "bare Qt: QTextDocument::print", printQt);
    std::printf("%-44s %10.2f x (goal: at most 2)\n", "ratio", printOurs / printQt);
    return 0;
}
