// The rich text reader: what text, paragraphs and formats a document gets.
#include "platform/cp1252.h"
#include "platform/richtextbox.h"
#include "platform/plaintext.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"
#include "picture_fixture.h"

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace rlv::platform;

namespace {

// Returns the text of the paragraphs in document order. A QTextDocument keeps at least one block,
// so an empty document gives a list with one empty string, not an empty list.
QStringList blocks(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Finds the format by the first occurrence of the text, so a test that looks a letter up needs
// that letter's first occurrence to be the one it means. In "nBNnTxyz", "n" is the run before the
// bold group.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& text)
{
    // toPlainText() swaps separators and non-breaking spaces one for one, so an index in its
    // result is also a cursor position in the document.
    const int at = int(doc.toPlainText().indexOf(text));
    // QTextCursor takes a non-const document. The cast is for that alone: the cursor reads here
    // and changes nothing.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // charFormat() gives the format of the character before the cursor, so the cursor goes one
    // past the first character of the match. At the match itself it would report the run before.
    c.setPosition(at + 1);
    return c.charFormat();
}

// Takes the first paragraph that contains the text. With no match the result is a default format,
// which reads as margin 0 and left alignment, so a caller should first have compared the
// paragraphs' texts.
QTextBlockFormat blockOf(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(text))
            return b.blockFormat();
    return {};
}

} // namespace

// Qt Test runs the private slots one by one in declared order. A slot with a partner named with
// _data runs once per row of that partner, with QFETCH reading the row's columns; the others run
// once.
class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void paragraphsAndText_data();
    void paragraphsAndText();
    void charactersFollowGroups();
    void tablesAreIndexedAsWritten();
    void paragraphTakesItsParProperties();
    void tabStopsFromTheMargin();
    void refusesWhatIsNoRichText();
    void deepNestingAndBrokenInputFinish();
    void wordProcessorFiles_data();
    void wordProcessorFiles();
    void writerRoundTrip();
    void symbolFontCharactersShow_data();
    void symbolFontCharactersShow();
    void picturesShowAndAreWrittenBack_data();
    void picturesShowAndAreWrittenBack();
    void textFileKeepsSizeAndTabsAsRichText();
    void plainTextEncodings_data();
    void plainTextEncodings();
    void plainTextWriting_data();
    void plainTextWriting();
};

void TestRtfReader::paragraphsAndText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");
    // \par ends a paragraph and does not open a new one. "a\par" is one paragraph, while
    // "a\par\par" two rows down is two, because the second \par ends an empty one.
    QTest::newRow("final par adds none") << QByteArray("{\\rtf1 a\\par}") << QStringList{"a"};
    QTest::newRow("text after the last par") << QByteArray("{\\rtf1 a\\par b}") << QStringList{"a", "b"};
    QTest::newRow("empty paragraph") << QByteArray("{\\rtf1 a\\par\\par}") << QStringList{"a", ""};
    // No text and no \par still leaves the one empty block that a document has.
    QTest::newRow("empty document") << QByteArray("{\\rtf1 }") << QStringList{""};
    // The first blank after a control word is its delimiter and disappears; the second is text.
    // Hence " b" with one blank left.
    QTest::newRow("blank ends the word only") << QByteArray("{\\rtf1\\par  b}") << QStringList{"", " b"};
    // With no \ansicpg in the header the bytes decode as Windows-1252: 0xEB is ë and 0x80 is the
    // euro sign. Escaped braces and backslashes are text and open or close no group.
    QTest::newRow("escapes and hex") << QByteArray("{\\rtf1 \\\\ \\{x\\} Zo\\'eb \\'80}")
                                     << QStringList{QStringLiteral("\\ {x} Zoë €")};
    // \line breaks the line inside the paragraph, as U+2028 in the same block. Had it ended the
    // paragraph, the list would have two entries.
    QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}")
                                  << QStringList{QStringLiteral("a\tb") + QChar(QChar::LineSeparator) + QStringLiteral("c")};
    QTest::newRow("line ends in the source are nothing") << QByteArray("{\\rtf1 a\r\nb\\par\nc}") << QStringList{"ab", "c"};
    // Control words are case-sensitive: \PAR is an unknown word and ends no paragraph, so a and b
    // stay together. The number after \foo goes with the word instead of showing as text.
    QTest::newRow("unknown and upper-case words pass") << QByteArray("{\\rtf1 \\B \\foo12 a\\PAR b}") << QStringList{"ab"};
    QTest::newRow("unicode with its stand-in skipped") << QByteArray("{\\rtf1 \\u8364?\\uc2\\u-3937\\'3f\\'3fx}")
                                                       << QStringList{QString(QChar(0x20AC)) + QChar(0xF09F) + "x"};
    // The three braces after "\bin3 " are data and must not be counted as group ends; the fourth
    // closes the picture. Counting them would close the document early and lose the b.
    QTest::newRow("destinations that do not show")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}{\\info{\\title t}}a{\\pict\\bin3 }}}} b}")
        << QStringList{"a b"};
    // The text in \shptxt belongs to the shape's instructions and stays out. What shows is
    // \shprslt, the result meant for readers without shapes.
    QTest::newRow("text box shape shows its result")
        << QByteArray("{\\rtf1 a {\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt binnen}}{\\shprslt vak}} b}")
        << QStringList{"a vak b"};
    // The brace that closes the first group ends the document, so the \par after it adds no
    // paragraph either.
    QTest::newRow("after the closing brace nothing") << QByteArray("{\\rtf1 a}b\\par c") << QStringList{"a"};
}

// Each row is read into a new document, and the whole list is compared, so a surplus empty
// paragraph fails as much as a missing one.
void TestRtfReader::paragraphsAndText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphs);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, &doc));
    QCOMPARE(blocks(doc), paragraphs);
}

void TestRtfReader::charactersFollowGroups()
{
    QTextDocument doc;
    // \fs counts half points, so 25 is 12.5 points, and it follows \plain because \plain resets
    // the size. No \f comes before the first n, so its font is entry 0 of the table.
    QVERIFY(readRtf("{\\rtf1{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f2 Tahoma;}}\\plain\\fs25 "
                    "n{\\b\\i\\ul B{\\b0 N}}n{\\f2\\fs30 T}{\\ul0 x}\\b y\\plain z}",
                    &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("nBNnTxyz"));
    const QTextCharFormat n = formatAt(doc, "n");
    QCOMPARE(n.fontWeight(), int(QFont::Normal));
    QCOMPARE(n.fontPointSize(), 12.5);
    QCOMPARE(n.fontFamilies().toStringList().value(0), QStringLiteral("MS Sans Serif"));
    const QTextCharFormat b = formatAt(doc, "B");
    QCOMPARE(b.fontWeight(), int(QFont::Bold));
    QVERIFY(b.fontItalic() && b.fontUnderline());
    // \b0 turns off bold alone. The group around it had set italic too, and the inner group starts
    // from a copy of that state, so N is upright in weight but still italic.
    const QTextCharFormat inner = formatAt(doc, "N");
    QCOMPARE(inner.fontWeight(), int(QFont::Normal));
    QVERIFY(inner.fontItalic());
    QCOMPARE(formatAt(doc, "T").fontPointSize(), 15.0);
    QCOMPARE(formatAt(doc, "T").fontFamilies().toStringList().value(0), QStringLiteral("Tahoma"));
    // This \b stands outside a group, so it holds for the text after it until \plain resets it; y
    // is bold and z is not.
    QCOMPARE(formatAt(doc, "y").fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(doc, "z").fontWeight(), int(QFont::Normal));
    QCOMPARE(formatAt(doc, "z").fontPointSize(), 12.0); // \plain: 24 half-points
}

void TestRtfReader::tablesAreIndexedAsWritten()
{
    QTextDocument doc;
    // The first colour entry is written out here, so \cf0 is a real black. \cf7 lies past the two
    // entries and must leave the run without a colour, not with some fallback.
    QVERIFY(readRtf("{\\rtf1{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}a{\\cf1 r}{\\cf0 k}{\\cf7 d}}", &doc));
    QCOMPARE(formatAt(doc, "r").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatAt(doc, "k").foreground().color(), QColor(0, 0, 0));
    // The property is tested, not the colour: foreground() of a format without one also yields
    // black, which could not be told from \cf0.
    QVERIFY(!formatAt(doc, "d").hasProperty(QTextFormat::ForegroundBrush));

    // A table that starts with an empty (automatic) entry.
    QVERIFY(readRtf("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}{\\cf1 b}{\\cf0 a}}", &doc));
    // The leading semicolon is an entry of its own, number 0, so blue is number 1. Skipping empty
    // entries would shift the indexes by one.
    QCOMPARE(formatAt(doc, "b").foreground().color(), QColor(0, 0, 255));
    QVERIFY(!formatAt(doc, "a").hasProperty(QTextFormat::ForegroundBrush));

    // Font names in their own character set, and written back as they are.
    QVERIFY(readRtf("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}"
                    "{\\f1\\fcharset0 Caf\\'e9;}}{\\f0 j}{\\f1 w}}",
                    &doc));
    // The first font's name is in Shift-JIS, two bytes to a character (82 6c is the wide M),
    // although the document says code page 1252. The names must survive the writer too, hence the
    // second document.
    QTextDocument again;
    QVERIFY(readRtf(writeRtf(doc), &again));
    for (const QTextDocument* d : {&doc, &again}) {
        QCOMPARE(formatAt(*d, "j").fontFamilies().toStringList().value(0), QString::fromUtf8("ＭＳ 明朝"));
        QCOMPARE(formatAt(*d, "w").fontFamilies().toStringList().value(0), QString::fromUtf8("Café"));
    }
}

void TestRtfReader::paragraphTakesItsParProperties()
{
    QTextDocument doc;
    // Reading replaces what the document held. The four paragraphs differ in when a property is
    // set: before and after the text, reset before \par, inside a group that closes first, and
    // with no \par at the end.
    QVERIFY(readRtf("{\\rtf1\\pard\\li400 a\\li800\\par b\\pard\\par{\\qc c}\\par\\qr d}", &doc));
    QCOMPARE(blocks(doc), (QStringList{"a", "b", "c", "d"}));
    // Margins are kept in pixels at 96 to the inch, so one pixel is 1440 / 96 = 15 twips. \li800
    // comes after the text but before \par, so it wins over \li400: 800 / 15 is 53.33 pixels,
    // times 15 is 800 again.
    QCOMPARE(blockOf(doc, "a").leftMargin() * 15, 800.0);
    // \pard between the text and its \par still counts for this paragraph, and takes it back to no
    // indent.
    QCOMPARE(blockOf(doc, "b").leftMargin(), 0.0);
    QCOMPARE(blockOf(doc, "c").alignment(), Qt::AlignLeft); // the group closed before its \par
    QCOMPARE(blockOf(doc, "d").alignment(), Qt::AlignRight); // the last one: what holds at the end
}

void TestRtfReader::tabStopsFromTheMargin()
{
    // With an indent of 400 twips the stops stay at 720, 1440, ... from the
    // margin, not from the indent.
    RichTextBox box;
    box.setRightMargin(9000);
    QVERIFY(box.setTextRTF(QByteArrayView("{\\rtf1\\deftab720\\pard\\li400\\fs20 a\\tab b\\tab\\tab c\\par}")));
    QTextDocument* doc = box.document();
    // The document's own margin would be added to the positions measured below.
    doc->setDocumentMargin(0);
    // Asking for the layout creates it if there is none yet; the block has no lines to measure
    // before that.
    doc->documentLayout();
    const QTextBlock block = doc->begin();
    const QTextLine line = block.layout()->lineAt(0);
    // Adds the block's place in the document to the cursor's place in the line, then turns pixels
    // into twips at 15 to the pixel.
    const auto twips = [&](int pos) { return qRound((block.layout()->position().x() + line.cursorToX(pos)) * 15); };
    QCOMPARE(twips(0), 400);
    // The text is a, tab, b, tab, tab, c, so b is at position 2 and c at 5. Stops counted from the
    // indent would put b at 400 + 720 = 1120.
    QCOMPARE(twips(2), 720);
    // From b just past 720 the first tab goes to 1440 and the second to 2160.
    QCOMPARE(twips(5), 2160);
}

void TestRtfReader::refusesWhatIsNoRichText()
{
    QTextDocument doc;
    // Text to lose: a refused input must leave the document as it was, so the header has to be
    // checked before anything is cleared.
    doc.setPlainText(QStringLiteral("blijft"));
    QString error;
    // The header must stand at the very first byte and in lower case. A leading blank, a capital
    // RTF and a missing backslash are each enough to be refused.
    for (const char* input : {"", "hallo", " {\\rtf1 x}", "{\\RTF1 x}", "{rtf1}"}) {
        QVERIFY(!readRtf(input, &doc, &error));
        QCOMPARE(doc.toPlainText(), QStringLiteral("blijft"));
        QVERIFY(!error.isEmpty());
    }
}

void TestRtfReader::deepNestingAndBrokenInputFinish()
{
    QTextDocument doc;
    // At this depth a reader that calls itself for each group could run out of stack. The checks
    // ask for the a and the c and leave the b open, so text that deep may be dropped, but its
    // braces must still be counted for c to land in the outer group.
    const QByteArray deep = "{\\rtf1 a" + QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}";
    QVERIFY(readRtf(deep, &doc));
    QVERIFY(doc.toPlainText().startsWith(QLatin1Char('a')));
    QVERIFY(doc.toPlainText().endsWith(QLatin1Char('c')));
    // Nesting some thousands deep, as mail saved as rich text has, keeps its text and formats.
    QByteArray nested = "{\\rtf1 a";
    // One group in the middle sets italic. The 999 groups opened inside it inherit it down to the
    // b, and closing all 3000 must restore the upright state for the c.
    for (int i = 0; i < 3000; ++i)
        nested += i == 2000 ? "{\\i " : "{";
    nested += "b" + QByteArray(3000, '}') + "c}";
    QVERIFY(readRtf(nested, &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("abc"));
    QVERIFY(formatAt(doc, QStringLiteral("b")).fontItalic());
    QVERIFY(!formatAt(doc, QStringLiteral("c")).fontItalic());
    // Once the header is right, damage is no reason to refuse. The inputs end in the middle of a
    // group, an escape or a table, close more groups than they opened, claim more binary data than
    // there is, or give numbers out of range; reading has to finish and return true.
    for (const char* broken : {"{\\rtf1 a{\\b b", "{\\rtf1 }}}}x", "{\\rtf1 \\", "{\\rtf1 \\'", "{\\rtf1 \\'4",
                               "{\\rtf1 \\bin99999999 x}", "{\\rtf1 {\\*\\bin3 }}}}x}", "{\\rtf1 \\fs-5 \\li-99999999999 \\u-99999 x}",
                               "{\\rtf1{\\fonttbl{\\f1 Arial", "{\\rtf1{\\colortbl\\red999;}{\\cf0 x}}"})
        QVERIFY(readRtf(broken, &doc));
    // Groups left open at the end of the input lose nothing: the text read so far stays.
    QVERIFY(readRtf("{\\rtf1 a{\\b b", &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("ab"));
    QVERIFY(readRtf("{\\rtf1 a{\\*\\bin2 }}}b}", &doc)); // binary data of an optional group is passed over
    QCOMPARE(doc.toPlainText(), QStringLiteral("ab"));
}

void TestRtfReader::wordProcessorFiles_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");
    // Indexes count from 0. In the first row 4 is the fifth paragraph; the empty one before it,
    // number 3, is what \page ended.
    QTest::addColumn<QList<int>>("newPages"); // paragraphs that start a page
    // The form word processors write: a generator, a style sheet, document
    // information, list tables, fields, pictures with binary data, a table.
    QTest::newRow("word processor")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1043{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
                      "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                      "{\\*\\generator Riched20 10.0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\author X}}"
                      "{\\*\\listtable{\\list\\listid1}}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 "
                      "Kop {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} na\\par "
                      "{\\pict\\pngblip\\bin4 {{{{}beeld\\par "
                      "{\\header kop}{\\footnote voet}\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row "
                      "\\page na de pagina\\par}")
        << QStringList{"Kop link na", "beeld", "a\tb\t", "", "na de pagina"} << QList<int>{4};
    QTest::newRow("code pages")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset238 X;}}"
                      "\\'c0\\'e1 {\\f1 \\'61\\'62} {\\f2 \\'b9} \\uc2\\u8364\\'3f\\'3f.}")
        << QStringList{QString::fromUtf8("Аб αβ ą €.")} << QList<int>{};
    // The office suite's page break is a property of the paragraph after it.
    QTest::newRow("page break before")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif;}}"
                      "\\pard\\plain\\pagebb\\f0\\fs24 Een\\par\\pard\\plain\\pagebb\\f0\\fs24 Twee\\par"
                      "\\pard\\plain\\f0\\fs24 Drie\\par}")
        << QStringList{"Een", "Twee", "Drie"} << QList<int>{1};
    // A font's character set, not the document's code page, decodes its text.
    QTest::newRow("Western font in a Japanese document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                      "{\\f1\\fnil\\fcharset128 MS Mincho;}{\\f2\\fnil\\fcharset1 Verdana;}}"
                      "\\'e9t\\'e9 \\f0 M\\'fcnchen {\\f1 \\'93\\'fa\\'96\\'7b} {\\f2 \\'93\\'fa}\\par}")
        << QStringList{QString::fromUtf8("été München 日本 日")} << QList<int>{};
    // Bytes that are no character of the font's code page: a lead byte cut
    // off at the end of the run, a byte with no character.
    QTest::newRow("broken bytes of a Japanese font")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}}"
                      "\\'93\\'fa\\'96 x \\'93\\'fa\\'a0y\\par}")
        << QStringList{QString::fromUtf8("日\uFFFD x 日\uFFFDy")} << QList<int>{};
    // Numbers that only the paragraph's \\pn describes, its list text empty.
    QTest::newRow("list numbers only in pn")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset2 Symbol;}}"
                      "\\pard{\\listtext\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}\\li360 Een\\par"
                      "{\\listtext\\tab}Twee\\par\\pard Los\\par"
                      "\\pard{\\listtext}{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart1{\\pntxtb (}{\\pntxta )}}a-tje\\par"
                      "{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1{\\pntxta .}}Romeins\\par"
                      "\\pard{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}Punt\\par"
                      "\\pard{\\pntext\\f0 7.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart7{\\pntxta .}}Zeven\\par}")
        << QStringList{"1.\tEen", "2.\tTwee", "Los", "(a)\ta-tje", "II.\tRomeins", QStringLiteral("\u2022\tPunt"),
                       "7.\tZeven"}
        << QList<int>{};
    // A nested table's row ends in its properties; what follows is the
    // fallback for readers without nested tables.
    QTest::newRow("nested table")
        << QByteArray("{\\rtf1\\ansi\\trowd\\cellx4000\\pard\\intbl\\itap1 A\\par\\pard\\intbl\\itap2 B\\nestcell C\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables B\\tab C\\par}"
                      "\\pard\\intbl\\itap1\\cell\\row\\pard na\\par}")
        << QStringList{"A", "B\tC\t", "\t", "na"} << QList<int>{};
}

// Checks a row twice, on the document read and on that document written and read again. List
// numbers are part of the expected text, so the second pass also shows that the written file does
// not get a number added a second time.
void TestRtfReader::wordProcessorFiles()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphs);
    QFETCH(QList<int>, newPages);
    const auto pagesStarted = [](const QTextDocument& d) {
        QList<int> out;
        int i = 0;
        // Counts all paragraphs, empty ones too, so that the index matches the list from blocks().
        // In the row with \pagebb the first paragraph has the word as well, yet 1 alone is
        // expected: a break before the start of the document is not kept.
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next(), ++i)
            if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                out << i;
        return out;
    };
    QTextDocument doc;
    QVERIFY(readRtf(rtf, &doc));
    QCOMPARE(blocks(doc), paragraphs);
    QCOMPARE(pagesStarted(doc), newPages);
    // Saved and read again, the same.
    QTextDocument again;
    // What is written here is the document, not the source bytes, so a property that the reader
    // took in and the writer leaves out shows up as a difference below.
    QVERIFY(readRtf(writeRtf(doc), &again));
    QCOMPARE(blocks(again), paragraphs);
    QCOMPARE(pagesStarted(again), newPages);
}

namespace {

// What a document is made of: each paragraph's text and format, each run's
// text and format.
QStringList snapshot(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Lengths go back from pixels to twips and are rounded, so that 400 twips, held as 26.67
        // pixels, compares as 400. Of the tab stops just the number is listed, not their
        // positions.
        out << QStringLiteral("P li%1 ri%2 fi%3 sb%4 sa%5 al%6 tabs%7 page%8")
                   .arg(qRound(bf.leftMargin() * 15))
                   .arg(qRound(bf.rightMargin() * 15))
                   .arg(qRound(bf.textIndent() * 15))
                   .arg(qRound(bf.topMargin() * 15))
                   .arg(qRound(bf.bottomMargin() * 15))
                   .arg(int(bf.alignment()))
                   .arg(bf.tabPositions().size())
                   .arg(int(bf.pageBreakPolicy()));
        // A fragment is a stretch of characters with one format, however the source grouped them.
        // Two files that nest their groups differently can thus give the same snapshot.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // The last field stays empty for a run without a colour of its own, while a run set to
            // black gives #000000. Reading the colour without asking for the property first would
            // make them look alike.
            out << QStringLiteral("  '%1' %2 %3 b%4 i%5 u%6 s%7 v%8 %9")
                       .arg(it.fragment().text(), f.fontFamilies().toStringList().value(0))
                       .arg(f.fontPointSize())
                       .arg(f.fontWeight())
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontStrikeOut())
                       .arg(int(f.verticalAlignment()))
                       .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString());
        }
    }
    return out;
}

} // namespace

void TestRtfReader::writerRoundTrip()
{
    QTextDocument doc;
    // Gathers what the writer has to keep: half-point sizes, colours, a negative first-line
    // indent, explicit tab stops, a line break, an empty paragraph, escaped characters, one
    // outside Windows-1252, raised and lowered text, and a page break.
    QVERIFY(readRtf("{\\rtf1\\ansi\\deff0\\deftab567{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1 Tahoma;}}"
                    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                    "\\pard\\li400\\plain\\f0\\fs25 Naam \\tab : {\\cf1\\b Kop} {\\i schuin}{\\ul onder}\\par"
                    "\\pard\\qc\\sb120\\sa60\\ri300\\fi-200\\tx1000\\tx3000 {\\f1\\fs30\\strike midden}\\line ook\\par"
                    "\\par{\\cf2 Zo\\'eb \\{x\\} \\\\ \\u321?\\~ {\\super 2}{\\sub 3}}\\page na\\par}",
                    &doc));
    const QByteArray written = writeRtf(doc);
    // The file must be plain ASCII, so ë and Ł have to come out as escapes and not as raw bytes.
    for (char c : written)
        QVERIFY(quint8(c) < 0x80);
    // Fonts keep their order, but the family word is not carried over: \fswiss in the source is
    // \fnil in what is written.
    QVERIFY(written.contains("\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\fnil Tahoma;}"));
    QVERIFY(written.contains("\\fs25"));
    QTextDocument again;
    QVERIFY(readRtf(written, &again));
    QCOMPARE(snapshot(again), snapshot(doc));
    // The second writing must equal the first byte for byte, so saving a file again and again does
    // not let it drift.
    QCOMPARE(writeRtf(again), written);

    // An empty document and one ending in an empty paragraph keep their paragraphs.
    for (const char* text : {"{\\rtf1 }", "{\\rtf1 a\\par\\par}"}) {
        // Both documents are used again for the next text; reading replaces their old content.
        QVERIFY(readRtf(text, &doc));
        QVERIFY(readRtf(writeRtf(doc), &again));
        QCOMPARE(blocks(again), blocks(doc));
    }
}

void TestRtfReader::symbolFontCharactersShow_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family"); // of the character the symbol font stands for
    QTest::addColumn<QByteArray>("written");
    // A word processor's list: the bullet in Symbol before each item.
    QTest::newRow("list bullet") << QByteArray("{\\pntext\\f3\\'b7\\tab}Punt\\par") << QStringLiteral("\u2022\tPunt")
                                 << "Times New Roman" << QByteArray("\\'95\\tab Punt");
    // -3913 + 65536 = 61623, which is 0xF0B7: the same byte b7 moved to the private range from
    // 0xF000. It must end as the same bullet, not as a private character.
    QTest::newRow("private code") << QByteArray("{\\f3\\u-3913?\\tab}Punt\\par") << QStringLiteral("\u2022\tPunt")
                                  << "Times New Roman" << QByteArray("\\'95\\tab Punt");
    QTest::newRow("Greek and arrows") << QByteArray("{\\f3 a\\'ae\\'b3} x\\par") << QStringLiteral("\u03B1\u2192\u2265 x")
                                      << "Times New Roman" << QByteArray("\\u945?\\u8594?\\u8805? x");
    QTest::newRow("Wingdings square") << QByteArray("{\\f4\\'a7\\tab}Punt\\par") << QStringLiteral("\u25AA\tPunt")
                                      << "Times New Roman" << QByteArray("\\u9642?\\tab Punt");
    // A symbol font as the document's font: the box's own font shows it.
    QTest::newRow("symbol default font") << QByteArray("\\deff3\\f3\\'b7 x\\par") << QStringLiteral("\u2022 \u03BE")
                                         << "MS Sans Serif" << QByteArray("\\'95 \\u958?");
}

void TestRtfReader::symbolFontCharactersShow()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(QByteArray, written);
    // A row's body comes after this header, so the row that begins with \deff3 overrides the
    // \deff0 here. In the other rows text outside the groups is in font 0.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                           "{\\f3\\froman\\fcharset2 Symbol;}{\\f4\\fnil\\fcharset2 Wingdings;}}" + body + "}";
    QTextDocument doc;
    QVERIFY(readRtf(rtf, &doc));
    QCOMPARE(doc.begin().text(), text);
    // The first character is the one that came from the symbol font, so its family tells which
    // font replaced it.
    QCOMPARE(formatAt(doc, text.left(1)).fontFamilies().toStringList().value(0), family);

    // Every character has a glyph in the font it is shown in.
    doc.setTextWidth(2000);
    doc.documentLayout();
    // Layout may be put off until it is needed; asking for the size makes sure the first line
    // exists before its glyphs are read.
    doc.size();
    const QList<QGlyphRun> runs = doc.begin().layout()->lineAt(0).glyphRuns();
    // Without this an empty list would pass the loop below without a single glyph being looked at.
    QVERIFY(!runs.isEmpty());
    // Glyph 0 is what a font uses for a character it does not have, the empty box on screen. The
    // font's name is printed on failure because it may be a substitute and not the one asked for.
    for (const QGlyphRun& run : runs)
        for (quint32 glyph : run.glyphIndexes())
            QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName()));

    // Written as the characters they are, in that font, they read back the same.
    const QByteArray out = writeRtf(doc);
    QVERIFY2(out.contains(written), out.constData());
    QVERIFY(!out.contains("Wingdings"));
    if (family != QLatin1String("MS Sans Serif")) // else the paragraph's own format is Symbol
        QVERIFY(!out.contains("Symbol"));
    QTextDocument again;
    QVERIFY(readRtf(out, &again));
    QCOMPARE(snapshot(again), snapshot(doc));
}

void TestRtfReader::picturesShowAndAreWrittenBack_data()
{
    const QByteArray png = fixture::pictureBytes(4, 3, "PNG");
    const QByteArray jpeg = fixture::pictureBytes(4, 3, "JPEG");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("data"); // of the picture shown; empty: none
    QTest::addColumn<QSize>("twips");     // its size
    QTest::addColumn<int>("dropped");
    // The picture is 4 by 3 pixels, but the goal words give the size to show, in twips, and they
    // win.
    QTest::newRow("PNG in hex") << "voor {\\pict\\pngblip\\picw4\\pich3\\picwgoal1500\\pichgoal900\r\n" + png.toHex()
                                       + "} na" << png << QSize(1500, 900) << 0;
    // The line break after seven digits falls between the two digits of a byte, so blanks must be
    // skipped within a byte too. The later position is filled first, so the earlier insertion does
    // not shift it. Scaling is in percent: 1000 at 50 is 500, 600 at 200 is 1200.
    QTest::newRow("JPEG, hex over lines, scaled")
        << "voor {\\pict\\jpegblip\\picwgoal1000\\pichgoal600\\picscalex50\\picscaley200 "
               + jpeg.toHex().insert(20, "\r\n ").insert(7, "\n") + "} na"
        << jpeg << QSize(500, 1200) << 0;
    // No goal size is given, so the pixels count at 15 twips each: 4 by 3 becomes 60 by 45. The
    // raw bytes may hold braces and backslashes; the length after \bin alone says where they end.
    QTest::newRow("PNG after \\bin, its own size")
        << "voor {\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "} na" << png << QSize(60, 45) << 0;
    // What word processors write: the picture in an optional group, and a
    // metafile of it for older readers.
    QTest::newRow("word processor's picture")
        << "voor {\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn a}{\\sv 1}}}{\\*\\blipuid 0123abcd}\\pngblip\\picwgoal750\\pichgoal750 "
               + png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}} na"
        << png << QSize(750, 750) << 0;
    // The office suite's picture anchored to a paragraph: a shape.
    QTest::newRow("shape")
        << "voor {\\shp{\\*\\shpinst\\shpwr2\\shpwrk3\\shpbypara\\shpbyignore\\shptop0\\shpbottom425\\shpbxcolumn"
           "\\shpbxignore\\shpleft4536\\shpright5103{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn wzDescription}{\\sv }}"
           "{\\sp{\\sn wzName}{\\sv }}{\\sp{\\sn pib}{\\sv {\\pict\\picscalex945\\picscaley944\\piccropl0\\piccropr0"
           "\\piccropt0\\piccropb0\\picw4\\pich3\\picwgoal60\\pichgoal45\\pngblip\r\n" + png.toHex() + "}}}}} na"
        << png << QSize(567, 425) << 0;
    // A group of shapes, with a result for readers without shapes that
    // the picture stands in place of.
    QTest::newRow("group of shapes")
        << "voor {\\shpgrp{\\*\\shpinst{\\sp{\\sn groupLeft}{\\sv 0}}{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}}"
           "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picscalex200\\picscaley200\\picwgoal60\\pichgoal45 "
           + png.toHex() + "}}}}}}{\\shprslt{\\pict\\wmetafile8 0102}}} na"
        << png << QSize(120, 90) << 0;
    // An embedded object shows its result picture.
    QTest::newRow("object")
        << "voor {\\object\\objemb\\objw1000\\objh600{\\*\\objclass Paint.Picture}{\\*\\objdata 01050000020000000e}"
           "{\\result{\\pict\\jpegblip\\picwgoal1000\\pichgoal600 " + jpeg.toHex() + "}}} na"
        << jpeg << QSize(1000, 600) << 0;
    // Two metafile kinds and a PNG whose bytes do not decode: three pictures dropped, and the text
    // on both sides stays.
    QTest::newRow("metafiles and a broken PNG")
        << QByteArray("voor {\\pict\\wmetafile8\\picwgoal100 0102}{\\pict\\emfblip 0304}{\\pict\\pngblip 0506} na")
        << QByteArray() << QSize() << 3;
    // The four outer groups count once each: a shape with a metafile, a shape filled with a
    // picture, an object whose result is a metafile, and an object with no result at all.
    QTest::newRow("shapes and objects not shown")
        << QByteArray("voor {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\wmetafile8 0102}}}}}"
                      "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip 00}}}}}"
                      "{\\object\\objemb{\\*\\objclass Excel.Sheet.8}{\\*\\objdata 0102}{\\result{\\pict\\wmetafile8 0304}}}"
                      "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 0506}} na")
        << QByteArray() << QSize() << 4;
}

void TestRtfReader::picturesShowAndAreWrittenBack()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, data);
    QFETCH(QSize, twips);
    QFETCH(int, dropped);
    QTextDocument doc;
    QVERIFY(readRtf("{\\rtf1\\ansi " + body + "\\par}", &doc));
    // The reader leaves the number of pictures it could not show as a property of the document.
    QCOMPARE(doc.property(kRtfDroppedPicturesProperty).toInt(), dropped);
    // A picture takes up one character in the text, U+FFFC. Where none is expected the string is
    // empty, so a placeholder left behind for a dropped picture fails the next check.
    const QString objects = QString(QChar::ObjectReplacementCharacter).repeated(data.isEmpty() ? 0 : 1);
    QCOMPARE(doc.toPlainText(), QStringLiteral("voor ") + objects + QStringLiteral(" na"));
    // With nothing shown there is no format or resource to look at; what remains is that the
    // writer puts no empty picture group in the file.
    if (data.isEmpty()) {
        QVERIFY(!writeRtf(doc).contains("\\pict"));
        return;
    }

    // Shown from a resource of the document read into, at the size asked for.
    const auto picture = [](const QTextDocument& d) {
        QTextCursor c(const_cast<QTextDocument*>(&d));
        // "voor " has five characters, so the picture is the character at 5 and the cursor must
        // stand behind it to get its format.
        c.setPosition(6);
        return c.charFormat().toImageFormat();
    };
    const QTextImageFormat f = picture(doc);
    // toImageFormat() gives an invalid format when the character is no image, so this fails first
    // if the picture came in as text.
    QVERIFY(f.isValid());
    // Pixels to twips, rounded, since scaled sizes need not come out whole: in the shape row 45
    // twips at 944 percent is 424.8, expected as 425.
    QCOMPARE(QSize(qRound(f.width() * 15), qRound(f.height() * 15)), twips);
    const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    // The image itself keeps its 4 by 3 pixels; size and scaling are in the format alone.
    QCOMPARE(image.size(), QSize(4, 3));

    // Written back with its own bytes, and read again the same.
    const QByteArray written = writeRtf(doc);
    for (char c : written)
        QVERIFY(quint8(c) < 0x80);
    // The word written must fit the kind of data, told here by the first bytes of a PNG.
    QVERIFY(written.contains(data.startsWith("\x89PNG") ? "{\\pict\\pngblip" : "{\\pict\\jpegblip"));
    QTextDocument again;
    QVERIFY(readRtf(written, &again));
    QCOMPARE(again.toPlainText(), doc.toPlainText());
    const QTextImageFormat g = picture(again);
    // Compares the encoded bytes, not the pixels. Decoding and encoding again could give other
    // bytes, and with JPEG would also lose quality at each save.
    QCOMPARE(g.property(kRtfPictureDataProperty).toByteArray(), data);
    QCOMPARE(QSize(qRound(g.width() * 15), qRound(g.height() * 15)), twips);
    // The second document must hold the image itself; the format's name alone would show nothing.
    QVERIFY(!again.resource(QTextDocument::ImageResource, QUrl(g.name())).value<QImage>().isNull());
    QCOMPARE(writeRtf(again), written);
}

void TestRtfReader::textFileKeepsSizeAndTabsAsRichText()
{
    // Where the text after the first tab starts and the size of the font it
    // is laid out in (pixels), as the box shows it.
    const auto shown = [](const QTextDocument& d) {
        // Margin and width are changed for the measurement, so this is done on a copy and the box
        // keeps its own layout.
        std::unique_ptr<QTextDocument> doc(d.clone());
        doc->setDocumentMargin(0);
        doc->setTextWidth(2000);
        doc->documentLayout();
        doc->size();
        const QTextLine line = doc->begin().layout()->lineAt(0);
        const QList<QGlyphRun> runs = line.glyphRuns();
        // Position 2 is the b after "a" and the tab. The size is taken from the font the glyphs
        // are really drawn with, in pixels, not from the format, which may not state one.
        return std::pair<double, double>(line.cursorToX(2), runs.isEmpty() ? 0.0 : runs.first().rawFont().pixelSize());
    };
    RichTextBox box;
    box.setText(QStringLiteral("a\tb\tc\nnog een regel"));
    const auto [tab, size] = shown(*box.document());
    // 720 twips is 48 pixels, half an inch.
    QCOMPARE(tab * 15, 720.0); // where the report's own rich text has its stops

    // Saved as rich text and opened again: at the same stops, at the size
    // shown to the nearest half point.
    RichTextBox again;
    QVERIFY(again.setTextRTF(QByteArrayView(box.textRTF())));
    const auto [tabAgain, sizeAgain] = shown(*again.document());
    QCOMPARE(tabAgain, tab);
    // \fs holds half points, so rounding to the nearest is off by a quarter point at most: 0.25 *
    // 96 / 72 is 0.33 pixels. The 0.01 is for floating-point error.
    QVERIFY2(std::abs(sizeAgain - size) <= 0.25 * 96 / 72 + 0.01,
             qPrintable(QStringLiteral("%1 px, was %2 px").arg(sizeAgain).arg(size)));
    QCOMPARE(again.text(), box.text());
}

void TestRtfReader::plainTextEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBFZo\xC3\xAB\r\nb") << QString::fromUtf8("Zoë\nb");
    // Windows, Unix and old Mac line ends all become a single newline; here a lone \r does.
    QTest::newRow("UTF-8 without") << QByteArray("Zo\xC3\xAB\nb\rc") << QString::fromUtf8("Zoë\nb\nc");
    // 0xEB followed by a blank cannot be UTF-8, so the whole input is taken as Windows-1252, where
    // 0x80 is the euro sign.
    QTest::newRow("Windows-1252") << QByteArray("Zo\xEB \x80") << QString::fromUtf8("Zoë €");
    // What editors save as "Unicode": UTF-16 with a byte-order mark.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEV\0e\0r\0\xEB\0\r\0\n\0\xAC\x20", 16) << QString::fromUtf8("Verë\n€");
    // The length is given because the data has zero bytes, and a QByteArray made from the bare
    // literal would stop at the first one.
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0V\0e\0r\0\xEB\0\r\0\n\x20\xAC", 16) << QString::fromUtf8("Verë\n€");
    // D800 has no second half and becomes U+FFFD, after which reading goes on with the V. D83D
    // with DE00 is a whole pair, one emoji. The last byte has no partner and becomes U+FFFD as
    // well.
    QTest::newRow("UTF-16, broken pair and odd end")
        << QByteArray("\xFF\xFE\x00\xD8V\0\x3D\xD8\x00\xDEx", 11) << QString::fromUtf8("�V😀�");
    // A mark after the mark is a character (U+FEFF) of the text.
    const QString marked = QChar(0xFEFF) + QStringLiteral("a");
    // The literal is in two parts because a hex escape takes all hex digits that follow, and the a
    // would be one of them. The same holds for the two rows below.
    QTest::newRow("UTF-16 whose text begins with U+FEFF") << QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6) << marked;
    QTest::newRow("UTF-8 with two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a") << marked;
    // The mark settles the encoding. The bad byte at the end becomes U+FFFD and does not send the
    // whole file back to Windows-1252, as it would without the mark.
    QTest::newRow("UTF-8 with a mark, then none") << QByteArray("\xEF\xBB\xBF" "caf\xE9") << QString::fromUtf8("caf\uFFFD");
    // Another program's Windows-1252 that ends without a line end: its last
    // byte is no UTF-8, whole or cut off.
    QTest::newRow("Windows-1252 ending in an accent") << QByteArray("Koffie\r\ncaf\xE9") << QString::fromUtf8("Koffie\ncafé");
    // C3 opens a two-byte character in UTF-8 and nothing follows it. It reads as the Windows-1252
    // letter Ã and is not dropped or replaced.
    QTest::newRow("Windows-1252 ending like cut-off UTF-8") << QByteArray("Zo\xC3") << QString::fromUtf8("ZoÃ");
}

void TestRtfReader::plainTextEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodePlainText(bytes), text);
    const QByteArray written = encodePlainText(text);
    QCOMPARE(decodePlainText(written), text);
    // None of the texts has a question mark, so one in the output would mean that a character was
    // replaced because the encoding could not hold it.
    QVERIFY(!written.contains('?'));
    QCOMPARE(written.startsWith("\xEF\xBB\xBF"), !cp1252Holds(text)); // a mark only when Windows-1252 cannot hold it
    // Ł is not in Windows-1252, so the text goes out as UTF-8 with a mark, and the newline as
    // \r\n.
    QCOMPARE(encodePlainText(QStringLiteral("Ł\nx")), QByteArray("\xEF\xBB\xBF\xC5\x81\r\nx"));
    // Windows-1252 text whose bytes would begin like a mark keeps its characters.
    for (const char* begin : {"ÿþ", "þÿ", "ï»¿"}) {
        // As Windows-1252, "ÿþa" would be the bytes FF FE 61 and read back as UTF-16. The writer
        // has to notice this and choose another form.
        const QString looksMarked = QString::fromUtf8(begin) + QStringLiteral("a");
        QCOMPARE(decodePlainText(encodePlainText(looksMarked)), looksMarked);
    }
}

void TestRtfReader::plainTextWriting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Differs from the text written where that had separators or carriage returns: these come back
    // as plain newlines.
    QTest::addColumn<QString>("read"); // the text the file reads as
    // E9 as the last byte opens a longer UTF-8 character that never comes, so the file still reads
    // as Windows-1252 and needs no mark.
    QTest::newRow("ends in an accent") << QString::fromUtf8("René") << QByteArray("Ren\xE9") << QString::fromUtf8("René");
    QTest::newRow("non-breaking space") << QString::fromUtf8("1\u00A0mei") << QByteArray("1\xA0mei") << QString::fromUtf8("1\u00A0mei");
    // A text file holds no other line end than its own.
    QTest::newRow("line and paragraph separators")
        << QString::fromUtf8("x\nZoë\u2028café\u2029René") << QByteArray("x\r\nZo\xEB\r\ncaf\xE9\r\nRen\xE9")
        << QString::fromUtf8("x\nZoë\ncafé\nRené");
    // The separator becomes a line end in UTF-8 as well, although that encoding could hold U+2028.
    QTest::newRow("separators in UTF-8") << QString::fromUtf8("Ł\u2028é") << QByteArray("\xEF\xBB\xBF\xC5\x81\r\n\xC3\xA9")
                                         << QString::fromUtf8("Ł\né");
    // \r\n counts as one line end, not two, and a lone \r is written as a full \r\n.
    QTest::newRow("carriage returns") << QString::fromUtf8("a\r\nb\rc") << QByteArray("a\r\nb\r\nc") << QString::fromUtf8("a\nb\nc");
    // Windows-1252 bytes that would read as other UTF-8 text.
    QTest::newRow("Windows-1252 that reads as UTF-8") << QString::fromUtf8("Ã©") << QByteArray("\xEF\xBB\xBF\xC3\x83\xC2\xA9")
                                                      << QString::fromUtf8("Ã©");
}

void TestRtfReader::plainTextWriting()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    // Compared with exact bytes, which a round trip alone would not pin down. In the last row "Ã©"
    // would be C3 A9 in Windows-1252, which is also é in UTF-8, so the file gets a mark and the
    // longer UTF-8 form.
    QCOMPARE(encodePlainText(text), bytes);
    QCOMPARE(decodePlainText(bytes), read);
}

// Makes the application object before the slots run; fonts and text layout need one. The include
// below brings in the meta-object code, needed here because the class with Q_OBJECT is declared in
// a .cpp.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
