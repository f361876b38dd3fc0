// Printing the rich text box page by page: where the text goes on the
// paper, how it is cut into pages, and what a failed job leaves.
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/surface.h"
#include "platform/scriptedui.h"
#include "printing/print_service.h"
#include "report/richtextprint.h"
#include "picture_fixture.h"
#include "report_screen_fixture.h"
#include "scores/current_scores.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace rlv;
using namespace rlv::report;

namespace {

// A document of n one-line paragraphs in a pinned font, laid out.
std::unique_ptr<QTextDocument> lines(int n, double* lineHeight)
{
    // The caller owns the document. The font is fixed by name and pixel size so that the
    // paragraphs have equal height, which lets the first line's height stand for the rest. With n
    // = 0 the document still has one empty paragraph, and so a line to measure.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(20);
    doc->setDefaultFont(font);
    QStringList text;
    for (int i = 0; i < n; ++i)
        text << QStringLiteral("regel %1").arg(i + 1);
    doc->setPlainText(text.join(QLatin1Char('\n')));
    // The width is set before the layout is asked for. It leaves ample room for "regel 25", so a
    // paragraph stays one line and n paragraphs give n lines.
    doc->setTextWidth(400);
    doc->documentLayout();
    *lineHeight = doc->begin().layout()->lineAt(0).height();
    return doc;
}

// Counts the page objects in the raw bytes of the PDF, and gives -1 when the file cannot be
// opened, which no expected count equals. It relies on the page objects being written
// uncompressed.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    // The [^s] keeps out /Type /Pages, the node that groups the pages and would otherwise add one
    // to the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    int n = 0;
    for (auto m = page.globalMatch(text); m.hasNext(); m.next())
        ++n;
    return n;
}

// Where each word starts, in twips from the paper's left edge, as a PDF
// reader finds it.
QHash<QString, double> wordStarts(const QString& pdf)
{
    // pdftotext gives its boxes in points, and a point is 20 twips: an xMin of 50 becomes 1000.
    // When the program does not start or takes longer than 20 seconds the result is empty, and
    // value() then gives 0 for a word.
    QHash<QString, double> starts;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return starts;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        // A word that occurs more than once keeps its first place.
        if (!starts.contains(w.captured(2)))
            starts.insert(w.captured(2), w.captured(1).toDouble() * 20);
    }
    return starts;
}

} // namespace

class TestRichTextPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drawRectangle_data();
    void drawRectangle();
    void pagesForLines_data();
    void pagesForLines();
    void pageBreakStartsAPage();
    void printedOnPaper();
    void bulletsAndPicturesOnPaper();
    void everyWordPrintedOnce_data();
    void everyWordPrintedOnce();
    void longRunsWrapOnScreenAndPaper_data();
    void longRunsWrapOnScreenAndPaper();
    void failedJobSetsNoFlag();

private:
    fixture::ReportScreen fix;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestRichTextPrint::initTestCase()
{
    platform::setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
}

void TestRichTextPrint::init()
{
    // The state is shared by the whole program, so it is cleared here before the one flag is set;
    // the other way round the flag would be lost. This also gives verslag_uitgeprint a known
    // start.
    state() = AppState{};
    state().statusvlaggen[flag::scores_in_geheugen] = 1;
    fix.start();
    // A new folder for each run, so that a test which looks for PDF files finds its own and not
    // those of an earlier test. Assigning it deletes the previous folder.
    folder = std::make_unique<QTemporaryDir>();
    printing::setPdfFolder(folder->path());
}

void TestRichTextPrint::cleanup()
{
    printing::setPdfFolder(QString());
    fix.stop();
}

// Sizes are in twips, and the rows follow from margins of 1000 left, 750 top, 900 right and 750
// bottom. The result counts from the corner of the printable area, so the offset comes off both
// corners: left is 1000 - 360 = 640, top 750 - 360 = 390, and right 12240 - 900 - 360 = 10980.
void TestRichTextPrint::drawRectangle_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QSizeF>("offset");
    QTest::addColumn<QRectF>("draw");
    QTest::newRow("quarter inch offsets") << QSizeF(12240, 15840) << QSizeF(360, 360)
                                          << QRectF(QPointF(640, 390), QPointF(12240 - 900 - 360, 15840 - 750 - 360));
    QTest::newRow("no offsets") << QSizeF(11906, 16838) << QSizeF(0, 0)
                                << QRectF(QPointF(1000, 750), QPointF(11906 - 900, 16838 - 750));
    // With unequal offsets an exchange of the horizontal and the vertical one would show: 1000 -
    // 240 = 760 and 750 - 180 = 570.
    QTest::newRow("landscape, uneven offsets") << QSizeF(16838, 11906) << QSizeF(240, 180)
                                               << QRectF(QPointF(760, 570), QPointF(16838 - 900 - 240, 11906 - 750 - 180));
}

void TestRichTextPrint::drawRectangle()
{
    QFETCH(QSizeF, paper);
    QFETCH(QSizeF, offset);
    QFETCH(QRectF, draw);
    QCOMPARE(report::drawRectangle(paper, offset, kEditorMargins), draw);
}

void TestRichTextPrint::pagesForLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("pageLines"); // the page height in lines
    QTest::addColumn<int>("pages");
    // An empty box still gives a page, as printing it must yield one sheet.
    QTest::newRow("empty box") << 0 << 10.0 << 1;
    QTest::newRow("one line") << 1 << 10.0 << 1;
    QTest::newRow("a full page") << 10 << 10.0 << 1;
    QTest::newRow("one more") << 11 << 10.0 << 2;
    // Half a line is not used: ten whole lines fit on 10.5, so 25 lines are cut into 10, 10 and 5.
    QTest::newRow("25 lines") << 25 << 10.5 << 3;
    // No line fits on such a page, yet the cutting has to move on: each line gets a page of its
    // own and loses what does not fit.
    QTest::newRow("lines taller than the page") << 3 << 0.5 << 3;
}

void TestRichTextPrint::pagesForLines()
{
    QFETCH(int, lines);
    QFETCH(double, pageLines);
    QFETCH(int, pages);
    double h = 0;
    // The colons are needed because the fetched column, a local int, is also called lines and
    // hides the function.
    const auto doc = ::lines(lines, &h);
    const QList<QRectF> cut = cutIntoPages(*doc, pageLines * h);
    QCOMPARE(cut.size(), pages);
    // The pages follow each other without a gap or an overlap (but for
    // what a line taller than the page loses).
    for (qsizetype i = 1; i < cut.size() && pageLines >= 1; ++i)
        QCOMPARE(cut[i].top(), cut[i - 1].top() + std::min(cut[i - 1].height(), cut[i].top() - cut[i - 1].top()));
    // The small allowance is for rounding, since the page height is itself a product of doubles.
    for (const QRectF& page : cut)
        QVERIFY(page.height() <= pageLines * h + 0.001);

    // Each page shows its lines whole, every line once.
    platform::RecordingSurface surface(1440, 12000, 16000);
    for (const QRectF& page : cut)
        surface.document(*doc, page, 0, 0);
    QStringList drawn;
    // The recording surface keeps the text of what is drawn instead of painting it, so a line cut
    // in two or drawn on two pages would show up as an extra entry.
    for (const auto& call : surface.calls())
        if (!call.text.isEmpty())
            drawn << call.text.split(QLatin1Char('\n'));
    // Skipped for pages lower than a line, which cannot show one whole. SkipEmptyParts matters for
    // the empty box: splitting an empty text would give one empty entry, while nothing was
    // recorded as drawn.
    if (pageLines >= 1)
        QCOMPARE(drawn, doc->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

void TestRichTextPrint::pageBreakStartsAPage()
{
    platform::RichTextBox box;
    QVERIFY(box.setTextRTF(QByteArrayView("{\\rtf1 een\\par twee\\page drie\\par}")));
    QTextDocument* doc = box.document();
    doc->setDocumentMargin(0);
    doc->setTextWidth(500);
    doc->documentLayout();
    // A height of 1000 has room for these few short lines, so the second page can come from \page
    // alone.
    const QList<QRectF> cut = cutIntoPages(*doc, 1000);
    QCOMPARE(cut.size(), 2);
}

void TestRichTextPrint::printedOnPaper()
{
    Verslag_handplan* editor = fix.open();
    QVERIFY(editor);
    platform::RichTextBox* box = editor->richTextBox();
    QStringList many;
    // The literal yields two backslashes before par, and the replace below turns them into one, so
    // the box receives "\par regel0" and so on. Seventy paragraphs are enough to run over to a
    // second page.
    for (int i = 0; i < 70; ++i)
        many << QStringLiteral("\\\\par regel%1").arg(i);
    QVERIFY(box->setTextRTF(QStringLiteral("{\\rtf1\\deftab720{\\fonttbl{\\f0 MS Sans Serif;}}\\f0\\fs24 Links\\tab Tab"
                                           "\\par\\li400 Ingesprongen\\tab Tweede")
                            + many.join(QString()).replace(QLatin1String("\\\\"), QLatin1String("\\")) + QStringLiteral("}")));
    // The answer to the print setup dialog is queued before printen() asks for it; true accepts
    // the dialog.
    fix.seam->printSetupAnswers.push_back(true);
    editor->printen();
    QVERIFY2(fix.seam->messages.size() <= 1, qPrintable(fix.seam->messages.value(0).text)); // the folder is named once
    QCOMPARE(state().statusvlaggen[flag::verslag_uitgeprint], Integer(1));
    // Kept now, because the empty box printed below becomes the last PDF, while the word positions
    // are read from this one.
    const QString pdf = printing::lastPdfFile();
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdfPages(pdf), 2);

    // An empty box prints one page.
    editor->nieuw();
    QVERIFY(PrintRichTextBox(*box, 1000, 750, 900, 750));
    QCOMPARE(pdfPages(printing::lastPdfFile()), 1);

    // The check stands after the flag and page counts, so those are still tested on a machine
    // without the program.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed: the positions on paper are not read back");
    const QHash<QString, double> starts = wordStarts(pdf);
    // The 20 twips allowed are one point. Expected are the left margin of 1000, then 1000 + 400
    // for the indented line and 1000 + 720 for the first tab stop.
    QVERIFY(std::abs(starts.value(QStringLiteral("Links")) - 1000) <= 20);
    QVERIFY(std::abs(starts.value(QStringLiteral("Ingesprongen")) - 1400) <= 20);
    QVERIFY(std::abs(starts.value(QStringLiteral("Tab")) - 1720) <= 20); // one tab stop of 720 on
    // The indented line's stops are still every 720 from the margin: the
    // third, as "Ingesprongen" ends between 1440 and 2160.
    QVERIFY(std::abs(starts.value(QStringLiteral("Tweede")) - (1000 + 3 * 720)) <= 20);
}

void TestRichTextPrint::bulletsAndPicturesOnPaper()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("pdftotext or pdfimages is not installed: the paper is not read back");
    // A word processor's list, its bullets in the Symbol font, and a picture.
    const QByteArray png = fixture::pictureBytes(40, 30, "PNG");
    platform::RichTextBox box;
    QVERIFY(box.setTextRTF(QByteArrayView("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f3\\froman\\fcharset2 Symbol;}}"
                           "{\\pntext\\f3\\'b7\\tab}Eerste\\par{\\pntext\\f3\\'b7\\tab}Tweede\\par"
                           "{\\pict\\pngblip\\picwgoal1500\\pichgoal1125 " + png.toHex() + "}\\par}")));
    QVERIFY(PrintRichTextBox(box, 1000, 750, 900, 750));
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString pdf = printing::lastPdfFile();
    QCOMPARE(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).simplified(),
             QStringLiteral("\u2022 Eerste \u2022 Tweede"));
    // pdfimages lists a heading of two lines, then one line an image.
    QCOMPARE(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).trimmed().split(QLatin1Char('\n')).size(), 3);
}

void TestRichTextPrint::everyWordPrintedOnce_data()
{
    QTest::addColumn<bool>("table"); // the words in the cells of a table of two columns
    QTest::newRow("paragraphs") << false;
    QTest::newRow("table") << true;
}

// A report of several pages whose paragraphs (or table rows) run over the
// page breaks at different heights: a reader of the PDF finds every word
// once, paragraphs in order.
void TestRichTextPrint::everyWordPrintedOnce()
{
    QFETCH(bool, table);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed: the printed text is not read back");
    Verslag_handplan* editor = fix.open();
    QVERIFY(editor);
    QStringList words;
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0");
    QString html = QStringLiteral("<table border=\"1\">");
    for (int p = 0; p < 24; ++p) {
        // Sizes and lengths vary, so that the breaks fall inside paragraphs
        // and at lines of different heights.
        rtf += QStringLiteral("\\fs%1 ").arg(20 + (p % 4) * 6);
        html += QStringLiteral("<tr><td style=\"font-size:%1pt\">").arg(10 + (p % 4) * 3);
        for (int w = 0; w < 40 + (p * 7) % 50; ++w) {
            words << QStringLiteral("w%1x%2").arg(p).arg(w);
            rtf += words.last() + QLatin1Char(' ');
            html += words.last() + (w == 12 ? QStringLiteral("</td><td>") : QStringLiteral(" "));
        }
        rtf += QStringLiteral("\\par ");
        html += QStringLiteral("</td></tr>");
    }
    rtf += QLatin1Char('}');
    if (table)
        editor->richTextBox()->setHtml(html + QStringLiteral("</table>"));
    else
        QVERIFY(editor->richTextBox()->setTextRTF(rtf));
    QVERIFY(PrintRichTextBox(*editor->richTextBox(), 1000, 750, 900, 750));
    const QString pdf = printing::lastPdfFile();
    QVERIFY(pdfPages(pdf) >= 3);

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(20000));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList read = QString::fromUtf8(p.readAllStandardOutput()).split(space, Qt::SkipEmptyParts);
    if (table) { // cells side by side: the reader's order is its own
        std::sort(read.begin(), read.end());
        std::sort(words.begin(), words.end());
    }
    QCOMPARE(read.size(), words.size());
    QCOMPARE(read, words);
}

void TestRichTextPrint::longRunsWrapOnScreenAndPaper_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("pasted"); // into the box's text, else opened as its text
    // No break chance at all: the run wraps wherever a line is full.
    QTest::newRow("20,000 letters") << QStringLiteral("lettersé") << 20000 << false;
    QTest::newRow("20,000 letters pasted") << QStringLiteral("lettersé") << 20000 << true;
    QTest::newRow("a rule of underscores") << QStringLiteral("_") << 300 << false;
    // Blanks: the lines still break at them, no word is cut.
    QTest::newRow("words") << QStringLiteral("woord ") << 24000 << false;
}

// A line longer than many lines, held in the box as several paragraphs:
// on screen no line reaches past the wrap width, and on paper every
// character is printed, in lines as full as the width allows (the places
// where the box goes on in another paragraph break no line).
void TestRichTextPrint::longRunsWrapOnScreenAndPaper()
{
    QFETCH(QString, word);
    QFETCH(int, length);
    QFETCH(bool, pasted);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed: the printed text is not read back");
    QString line;
    while (line.size() < length)
        line += word;
    line.truncate(length);
    Verslag_handplan* editor = fix.open();
    QVERIFY(editor);
    platform::RichTextBox* box = editor->richTextBox();
    if (pasted) {
        box->setText(QString());
        box->pastePlainText(line);
    } else {
        box->setText(line);
    }
    QCOMPARE(box->text(), line);

    const QTextDocument& doc = *box->document();
    const double width = doc.textWidth() - 2 * doc.documentMargin();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0)
            doc.documentLayout()->blockBoundingRect(b); // lay it out
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            QVERIFY2(b.layout()->lineAt(i).naturalTextWidth() <= width + 0.5,
                     qPrintable(QStringLiteral("line %1 of paragraph %2").arg(i).arg(b.blockNumber())));
    }

    QVERIFY(PrintRichTextBox(*box, 1000, 750, 900, 750));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {printing::lastPdfFile(), QStringLiteral("-")});
    QVERIFY(p.waitForFinished(20000));
    QStringList printed; // the lines that hold text
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            printed << l.trimmed();
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString read;
    qsizetype longest = 0;
    for (const QString& l : printed) {
        read += QString(l).remove(space);
        longest = std::max(longest, l.size());
    }
    QCOMPARE(read, QString(line).remove(space));
    if (word.contains(QLatin1Char(' '))) {
        const QStringList words = printed.join(QLatin1Char(' ')).split(space, Qt::SkipEmptyParts);
        QVERIFY(std::all_of(words.begin(), words.end(), [](const QString& w) { return w == QLatin1String("woord"); }));
    }
    for (qsizetype i = 0; i + 1 < printed.size(); ++i)
        QVERIFY2(printed.at(i).size() >= longest * 9 / 10,
                 qPrintable(QStringLiteral("printed line %1 of %2 holds %3 characters, the longest %4")
                                .arg(i).arg(printed.size()).arg(printed.at(i).size()).arg(longest)));
}

void TestRichTextPrint::failedJobSetsNoFlag()
{
    Verslag_handplan* editor = fix.open();
    QVERIFY(editor);
    // A folder that cannot be made: the print service's one message.
    QFile plain(folder->filePath(QStringLiteral("bestand")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    printing::setPdfFolder(plain.fileName() + QStringLiteral("/afdrukken"));
    // Drops what opening the editor may have recorded, so that the count of one below is about
    // this job.
    fix.seam->clearRecords();
    editor->printen();
    QCOMPARE(fix.seam->messages.size(), 1);
    QVERIFY(fix.seam->messages[0].text.startsWith(QLatin1String("De pagina kon niet worden afgedrukt")));
    QCOMPARE(state().statusvlaggen[flag::verslag_uitgeprint], Integer(0));

    // Margins that leave nothing to print on.
    printing::setPdfFolder(folder->path());
    fix.seam->clearRecords();
    // Left and right together ask for 18000 twips, more than the width of A4 (11906) or Letter
    // (12240). The call must report failure, show its message and leave no PDF behind.
    QVERIFY(!PrintRichTextBox(*editor->richTextBox(), 9000, 750, 9000, 750));
    QCOMPARE(fix.seam->messages.size(), 1);
    QVERIFY(fix.seam->messages[0].text.startsWith(QLatin1String("De pagina kon niet worden afgedrukt")));
    QVERIFY(QDir(folder->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

QTEST_MAIN(TestRichTextPrint)
#include "tst_richtextprint.moc"
