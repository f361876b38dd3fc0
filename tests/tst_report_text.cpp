// The report as text: the rules lookup on a fixture database, the document
// frame byte for byte, and the composed document as the rich text box
// shows it.
#include "platform/richtextbox.h"
#include "platform/rtfreader.h"
#include "platform/rtftokens.h"
#include "report/composition.h"
#include "report/rules.h"
#include "rules_fixture.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace rlv;
using namespace rlv::report;

namespace {

// These values appear word for word in kHead: the name, "v" in parentheses, the age, who filled it
// in and the date. A change here must be made there too, or the byte-for-byte comparisons fail.
ClientData anna()
{
    ClientData c;
    c.naam = QStringLiteral("Anna Jansen");
    c.geslacht = QStringLiteral("v");
    c.leeftijd = QStringLiteral("4");
    c.ingevuld_door = QStringLiteral("Juf Petra");
    c.invuldatum = QStringLiteral("05 mrt 2004");
    return c;
}

// Nothing stands out in A; B goes to its outstanding case through the low
// zorgen score.
void normalScores(ScoreSet* scores, AnswerSet* answers)
{
    // Indices run from 1 to 8; element 0 is left as the default constructor made it.
    for (int s = 1; s <= 8; ++s) {
        scores->scores_A[size_t(s)] = 4;
        scores->scores_B[size_t(s)] = 8;
        answers->antwoorden_B2[size_t(s)] = 5;
    }
    // Must come after the loop, which sets this element to 8 with the others. Lowering it to 4 is
    // what selects the rows that body() expects.
    scores->scores_B[1] = 4;
}

// The report of the normal scores over a fixture database of every row.
struct FixtureReport {
    // The folder is a member so that the database file exists while the constructor composes from
    // it, and it is removed together with the fixture.
    QTemporaryDir dir;
    ComposedReport report;
    FixtureReport()
    {
        const QString path = dir.filePath(QStringLiteral("rlv_data.mdb"));
        // A constructor has no result to return, so a failed database leaves the report
        // default-made with an empty rtf. The tests using this fixture therefore check that rtf is
        // not empty before relying on it.
        if (!fixture::makeRulesDatabase(path, fixture::numberedRules()))
            return;
        ScoreSet scores;
        AnswerSet answers;
        normalScores(&scores, &answers);
        report = composeReport(anna(), scores, answers, true, path);
    }
};

// The outer group opened by {\rtf1 is still open at the end, so each expected document adds its
// own closing brace: "\par }" for the frame alone, or body() followed by "\par{}\par}". The
// numbers return in shownReport: \li400 is the left indent in twips, \fs25 is 12.5 points because
// \fs counts half points, and \cf1 picks the second colour table entry, red.
const char* const kHead =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss Tahoma;}{\\f3\\fswiss Tahoma;}}{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
    "\\deflang1033\\pard\\li400\\plain\\f0\\fs25\\par"
    "\\par {Naam \\tab \\tab : Anna Jansen  (v)}\\par {Leeftijd \\tab \\tab : 4}"
    "\\par {Ingevuld door \\tab : Juf Petra}\\par {Datum \\tab \\tab : 05 mrt 2004}"
    "\\par ________________________________________________________________\\par"
    "\\par{\\ql \\B \\fs30 \\tab \\tab \\tab VERSLAG / HANDELINGSPLAN}"
    "\\par ________________________________________________________________\\par";

// The body of the normal scores over the fixture rows, with what row 24
// appends.
QString body(const QString& row24)
{
    // The caller's text goes in between the heading of row 23 and row 39, and has to bring its own
    // "\par " because none is added here.
    return QStringLiteral("\\par {\\cf1 Kop 23}") + row24
        + QStringLiteral("\\par R39\\par R25\\par R1\\par R2"
                         "\\par  \\par {\\cf1 Kop 41}\\par  \\par R515\\par R516\\par R438\\par R446\\par R447\\par R448"
                         "\\par R521\\par R522\\par R523\\par R524\\par  \\par  \\par  \\par  \\par R526\\par R527"
                         "\\par  \\par  \\par  \\par  \\par R529");
}

// The \par words of a document (not a "\par" that an escaped backslash
// makes text).
int countPar(const QString& rtf)
{
    // Tests compare this count with the number of text blocks. Paragraph marks normally separate,
    // so n of them would give n + 1 blocks, but the reader makes no block for the final \par and
    // the two numbers agree. Words are compared whole, so \pard does not count.
    const QByteArray bytes = rtf.toLatin1();
    platform::RtfTokenizer tokens(bytes);
    int n = 0;
    for (platform::RtfToken t = tokens.next(); t.kind != platform::RtfToken::End; t = tokens.next())
        n += t.kind == platform::RtfToken::Word && t.word == "par";
    return n;
}

QTextBlock blockStarting(const QTextDocument& doc, const QString& start)
{
    // The first match in document order wins. Without a match the invalid block returned has empty
    // text, so a comparison with the expected text fails instead of crashing.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(start))
            return b;
    return {};
}

// Where a character of a block starts, in twips from the text's left edge.
double twipsAt(const QTextBlock& block, int position)
{
    // The block must already be laid out, otherwise it has no lines to ask. Pixels become twips at
    // 15 each, 1440 twips to the inch over 96 pixels, so an indent of 400 twips is about 26.67
    // pixels. The position counts characters within the block, not within the document.
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(position);
    return (layout->position().x() + line.cursorToX(position)) * 15.0;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a test once for each row of the
// slot with the same name plus _data. The names given to QFETCH must match the column names there.
class TestReportText : public QObject {
    Q_OBJECT
private slots:
    void zoekenTekstTussen_data();
    void zoekenTekstTussen();
    void userRowsInTheReport_data();
    void userRowsInTheReport();
    void frameWithoutScores();
    void frameWithBody();
    void clientFieldsShowAsTyped_data();
    void clientFieldsShowAsTyped();
    void unreadableRulesGiveTheFrameOnly_data();
    void unreadableRulesGiveTheFrameOnly();
    void shownReport();
};

void TestReportText::zoekenTekstTussen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<int>("position");
    // Positions count from 1 and 0 means not found: the brace in "Zie {" has index 4, so 5 is
    // expected. The inner text keeps the blank after the marker, which is why the heading lists
    // elsewhere hold " kop 23" with a leading blank.
    QTest::newRow("heading") << "Zie {\\cf1 Leiden} hier" << "{\\cf1" << " Leiden" << 5;
    QTest::newRow("two headings: the first") << "{\\cf1 Een} en {\\cf1 Twee}" << "{\\cf1" << " Een" << 1;
    QTest::newRow("no close after it") << "tekst {\\cf1 zonder" << "{\\cf1" << "" << 0;
    QTest::newRow("other letter case") << "{\\CF1 Groot}" << "{\\cf1" << "" << 0;
    QTest::newRow("one character") << "{" << "{" << "" << 0;
    QTest::newRow("ends after the marker") << "abc{\\cf1" << "{\\cf1" << "" << 0;
    // An empty inner text is still a find here; the position 2 is what tells it apart from the
    // rows that expect 0.
    QTest::newRow("close right after the marker") << "a{\\cf1}" << "{\\cf1" << "" << 2;
    QTest::newRow("empty marker") << "abc}" << "" << "" << 0;
}

void TestReportText::zoekenTekstTussen()
{
    QFETCH(QString, text);
    QFETCH(QString, open);
    QFETCH(QString, inner);
    QFETCH(int, position);
    // Both outputs start with values that no row expects, so a search that finds nothing must
    // still overwrite them with an empty text and 0.
    QString foundInner = QStringLiteral("stale");
    int foundPosition = -1;
    zoeken_tekst_tussen(text, open, QStringLiteral("}"), &foundInner, &foundPosition);
    QCOMPARE(foundInner, inner);
    QCOMPARE(foundPosition, position);
}

void TestReportText::userRowsInTheReport_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("shown"); // the row's paragraph as the report reads back
    // A leading # turns the whole row into a blank paragraph: the rest is dropped, and its heading
    // does not reach the list. Of the two blanks in "\par  " the first ends the control word and
    // the second is the text shown.
    QTest::newRow("# with more") << "#rest {\\cf1 Kop}" << "\\par  " << QStringList{} << " ";
    QTest::newRow("trailing blanks go, leading stay") << "  tekst   " << "\\par   tekst" << QStringList{} << "  tekst";
    QTest::newRow("a tab, and blanks after it") << "tekst\t " << "\\par tekst\t" << QStringList{} << "tekst\t";
    QTest::newRow("ends in a carriage return") << "tekst\r" << "\\par tekst\r" << QStringList{} << "tekst";
    QTest::newRow("heading lower-cased with its blank")
        << "Over {\\cf1 Leiden} en {\\cf1 Zorgen}" << "\\par Over {\\cf1 Leiden} en {\\cf1 Zorgen}"
        << QStringList{" leiden"} << "Over Leiden en Zorgen";
    QTest::newRow("capital marker") << "{\\CF1 Groot}" << "\\par {\\CF1 Groot}" << QStringList{} << "Groot";
    QTest::newRow("one character") << "x" << "\\par x" << QStringList{} << "x";
    // Font \f1 is Symbol in the head's font table, so the letter a reads back as alpha. The blank
    // after \xyz ends that unknown word and is not shown, leaving "αb" without a gap.
    QTest::newRow("formatting outside a group, a font, an unknown word")
        << "\\b vet {\\f1 a}\\xyz b" << "\\par \\b vet {\\f1 a}\\xyz b" << QStringList{} << "vet αb";
    // Braces that do not balance stay inside the row; the heading list
    // follows the row as written.
    QTest::newRow("heading left open") << "ROW 28 {\\cf1 open" << "\\par ROW 28 {\\cf1 open}" << QStringList{}
                                       << "ROW 28 open";
    QTest::newRow("ends after the marker") << "abc{\\cf1" << "\\par abc{\\cf1}" << QStringList{} << "abc";
    QTest::newRow("stray close") << "R}24 {\\cf1 Kop}}" << "\\par R24 {\\cf1 Kop}" << QStringList{" kop"} << "R24 Kop";
    QTest::newRow("escaped braces are text") << "\\}{\\b \\{" << "\\par \\}{\\b \\{}" << QStringList{} << "}{";
    // The lone backslash has to go before the group is closed. Kept, it would join the added brace
    // into \}, which is a literal brace, and the group would stay open over the rows that follow.
    QTest::newRow("open group ends in a backslash") << "{\\b vet\\" << "\\par {\\b vet}" << QStringList{} << "vet";
    // The count is cut from 99 to the 2 bytes the row really has. With 99 the reader would take
    // the closing brace and the following rows as binary data.
    QTest::newRow("binary data past the row") << "{\\bin99 ab" << "\\par {\\bin2 ab}" << QStringList{} << "";
    // Characters outside ASCII, typed as such.
    QTest::newRow("typed letters") << "Café {\\cf1 Één}" << "\\par Caf\\'e9 {\\cf1 \\'c9\\'e9n}" << QStringList{" één"}
                                   << "Café Één";
    QTest::newRow("beyond Windows-1252") << "Łucja 名 😀" << "\\par \\u321?ucja \\u21517? \\u-10179?\\u-8704?"
                                         << QStringList{} << "Łucja 名 😀";
    // The typed backslash is doubled first; otherwise it would pair with the one that starts the
    // escape of é and the letter would show as its code.
    QTest::newRow("backslash before a letter") << "a\\é" << "\\par a\\\\\\'e9" << QStringList{} << "a\\é";
}

void TestReportText::userRowsInTheReport()
{
    QFETCH(QString, stored);
    QFETCH(QString, appended);
    QFETCH(QStringList, headings);
    QFETCH(QString, shown);
    // Row 24 as a user changed it in a database tool.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rlv_data.mdb"));
    fixture::RuleRows rows = fixture::numberedRules();
    for (auto& r : rows)
        if (r.first.toInt() == 24)
            r.second = stored;
    QVERIFY(fixture::makeRulesDatabase(path, rows));
    ScoreSet scores;
    AnswerSet answers;
    normalScores(&scores, &answers);
    const ComposedReport r = composeReport(anna(), scores, answers, true, path);
    QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
    QCOMPARE(r.rtf, QString::fromLatin1(kHead) + body(appended) + QStringLiteral("\\par{}\\par}"));
    QCOMPARE(r.headings, QStringList{QStringLiteral(" kop 23")} + headings + QStringList{QStringLiteral(" kop 41")});

    // Pure ASCII means the toLatin1() conversions before reading lose nothing; other characters
    // must already be written as escapes.
    for (QChar c : r.rtf)
        QVERIFY(c.unicode() < 0x80);
    QTextDocument doc;
    QVERIFY(platform::readRtf(r.rtf.toLatin1(), &doc));
    QCOMPARE(doc.blockCount(), countPar(r.rtf));
    QCOMPARE(blockStarting(doc, QStringLiteral("Kop 23")).next().text(), shown);
    // The rows after it are there, outside its groups.
    const QTextBlock last = doc.lastBlock().previous();
    // The closing "\par{}\par" leaves one empty block at the end, so row 529 is the block before
    // the last. Black text shows that a \cf1 group left open in row 24 did not colour it red.
    QCOMPARE(last.text(), QStringLiteral("R529"));
    QCOMPARE(last.begin().fragment().charFormat().foreground().color(), QColor(Qt::black));
}

void TestReportText::frameWithoutScores()
{
    // With the fourth argument false a database path that does not exist is no problem. The "no
    // file" case of unreadableRulesGiveTheFrameOnly passes true and does expect a message.
    const ComposedReport r = composeReport(anna(), {}, {}, false, QStringLiteral("/nonexistent/rlv_data.mdb"));
    QCOMPARE(r.rtf, QString::fromLatin1(kHead) + QStringLiteral("\\par }"));
    QVERIFY(r.problem.isEmpty());
    QVERIFY(r.headings.isEmpty());
}

void TestReportText::frameWithBody()
{
    const FixtureReport fixture;
    const ComposedReport& r = fixture.report;
    QVERIFY2(!r.rtf.isEmpty() && r.problem.isEmpty(), qPrintable(r.problem));
    QCOMPARE(r.rtf, QString::fromLatin1(kHead) + body(QStringLiteral("\\par R24")) + QStringLiteral("\\par{}\\par}"));
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    QCOMPARE(r.headings, (QStringList{QStringLiteral(" kop 23"), QStringLiteral(" kop 41")}));
    QCOMPARE(r.teller.value_or(-1), 1);
}

void TestReportText::clientFieldsShowAsTyped_data()
{
    QTest::addColumn<QString>("naam");
    QTest::newRow("braces and backslash") << QStringLiteral("Jan {de} \\ Boer");
    // Left unescaped, this name would start a paragraph, switch colour and close the group around
    // it. The text comparison and the block count both have to show that it stayed text.
    QTest::newRow("control word in a name") << QStringLiteral("a\\par b\\cf1 c}{\\*\\x");
    QTest::newRow("Windows-1252") << QStringLiteral("Zoë € Ærø");
    QTest::newRow("beyond Windows-1252") << QStringLiteral("Łucja 名前");
}

void TestReportText::clientFieldsShowAsTyped()
{
    QFETCH(QString, naam);
    ClientData c = anna();
    c.naam = naam;
    c.ingevuld_door = naam;
    const ComposedReport r = composeReport(c, {}, {}, false, QString());
    for (QChar ch : r.rtf)
        QVERIFY(ch.unicode() < 0x80);
    QTextDocument doc;
    QVERIFY(platform::readRtf(r.rtf.toLatin1(), &doc));
    QCOMPARE(blockStarting(doc, QStringLiteral("Naam")).text(), QStringLiteral("Naam \t\t: ") + naam + QStringLiteral("  (v)"));
    QCOMPARE(blockStarting(doc, QStringLiteral("Ingevuld")).text(), QStringLiteral("Ingevuld door \t: ") + naam);
    QCOMPARE(doc.blockCount(), countPar(r.rtf));
}

void TestReportText::unreadableRulesGiveTheFrameOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("named");
    QTest::newRow("no file") << 0 << "staat niet in de programmamap";
    QTest::newRow("no table") << 1 << "rlv_data_regels";
    QTest::newRow("a row missing") << 2 << "regel 25 ontbreekt";
    QTest::newRow("rows empty or null") << 3 << "de regels 24, 25 zijn leeg";
    QTest::newRow("no database") << 4 << "rlv_data_regels";
}

void TestReportText::unreadableRulesGiveTheFrameOnly()
{
    QFETCH(int, kind);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rlv_data.mdb"));
    fixture::RuleRows rows = fixture::numberedRules();
    for (auto& r : rows) {
        // The number of rows stays the same, so this case passes only when the missing row is
        // noticed by its number, not by a count.
        if (kind == 2 && r.first.toInt() == 25)
            r.first = 9999; // the row is there under another number only
        if (kind == 3 && r.first.toInt() == 24)
            r.second = QVariant();
        // Blanks alone count as empty, just like the null in row 24, and both rows must be named
        // in one message.
        if (kind == 3 && r.first.toInt() == 25)
            r.second = QStringLiteral("   ");
    }
    if (kind == 1)
        QVERIFY(fixture::makeRulesDatabase(path, {}, QStringLiteral("CREATE TABLE andere (nr INTEGER PRIMARY KEY, t TEXT)")));
    else if (kind == 4) {
        // The file object closes at the end of this block, which writes the buffered text to disk
        // before composeReport opens the path. Kind 0 takes no branch at all, so no file exists
        // then.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("geen database, maar tekst");
    } else if (kind != 0)
        QVERIFY(fixture::makeRulesDatabase(path, rows));

    ScoreSet scores;
    AnswerSet answers;
    normalScores(&scores, &answers);
    const ComposedReport r = composeReport(anna(), scores, answers, true, path);
    QVERIFY2(r.problem.contains(named), qPrintable(r.problem));
    QVERIFY(r.problem.contains(QLatin1String("rlv_data.mdb")));
    // A problem with the rules drops the whole body: no partial rows, no headings and no teller,
    // but the client's data in the frame stays.
    QCOMPARE(r.rtf, QString::fromLatin1(kHead) + QStringLiteral("\\par }"));
    QVERIFY(r.headings.isEmpty());
    QVERIFY(!r.teller);
}

void TestReportText::shownReport()
{
    const FixtureReport fixture;
    const ComposedReport& r = fixture.report;
    QVERIFY(!r.rtf.isEmpty());

    platform::RichTextBox box;
    box.setRightMargin(9250);
    QVERIFY(box.setTextRTF(r.rtf));
    QTextDocument& doc = *box.document();
    // Without the margin, twipsAt measures from the text's left edge. It has to be set before the
    // layout is used, as it moves every line.
    doc.setDocumentMargin(0);
    doc.documentLayout(); // lay out
    QCOMPARE(doc.blockCount(), countPar(r.rtf)); // the final \par adds none

    const QTextBlock heading = blockStarting(doc, QStringLiteral("Kop 23"));
    QVERIFY(heading.isValid());
    const QTextCharFormat headingFormat = heading.begin().fragment().charFormat();
    QCOMPARE(headingFormat.foreground().color(), QColor(255, 0, 0));
    QCOMPARE(headingFormat.fontPointSize(), 12.5);
    QCOMPARE(headingFormat.fontFamilies().toStringList().value(0), QStringLiteral("MS Sans Serif"));

    const QTextBlock body = blockStarting(doc, QStringLiteral("R24"));
    QCOMPARE(body.begin().fragment().charFormat().fontPointSize(), 12.5);
    QVERIFY(!body.begin().fragment().charFormat().foreground().color().red());
    QCOMPARE(body.blockFormat().leftMargin() * 15, 400.0);
    QCOMPARE(qRound(twipsAt(body, 0)), 400);

    const QTextBlock title = blockStarting(doc, QStringLiteral("\t\t\tVERSLAG"));
    QVERIFY(title.isValid());
    const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
    QCOMPARE(titleFormat.fontPointSize(), 15.0);
    QCOMPARE(titleFormat.fontWeight(), int(QFont::Normal)); // \B is no bold
    // Position 3 is the first letter after the three tabs. Stops lie every 720 twips from the text
    // edge, not from the indent: starting at 400 the tabs reach 720, 1440 and 2160. Stops counted
    // from the indent would give 2560.
    QCOMPARE(qRound(twipsAt(title, 3)), 2160);

    for (const char* label : {"Naam", "Leeftijd", "Ingevuld door", "Datum"}) {
        const QTextBlock line = blockStarting(doc, QLatin1String(label));
        QVERIFY(line.isValid());
        // The colons line up although the labels have different numbers of tabs: "Naam" ends
        // between 720 and 1440 and needs two to reach 2160, while "Ingevuld door" ends past 1440
        // and needs one.
        QCOMPARE(qRound(twipsAt(line, int(line.text().indexOf(QLatin1Char(':'))))), 2160);
    }
    // The rule lines (a little wider than the wrap width in the stand-in
    // font, but whole inside the box's width of 9750 twips) stay one line
    // each: only a run wider than the box breaks where the line is full.
    const QTextBlock rule = blockStarting(doc, QStringLiteral("____"));
    QCOMPARE(rule.layout()->lineCount(), 1);
    // A block's length includes its paragraph separator, so length less one is the position just
    // after the last underscore, the right end of the line.
    QVERIFY(twipsAt(rule, int(rule.length()) - 1) < 9750);
}

// QTEST_MAIN supplies main(). The moc include after it is needed because the Q_OBJECT class is
// declared in a source file rather than a header.
QTEST_MAIN(TestReportText)
#include "tst_report_text.moc"
