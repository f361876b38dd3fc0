/*
 * Checks the score file format down to the byte: encodeScoreFile turns a record into 54 lines,
 * writeScoreFile stores the bytes, and readScoreFile or SequentialReader turns bytes back into
 * values. One known record, example(), and its literal bytes, exampleBytes(), anchor the tests,
 * while withLine() and firstLines() derive damaged variants from those bytes. A test with a _data
 * twin runs once for each row of it. Errors come back as numbers, with 0 for success, and
 * readScoreFile also reports how many values it read before it stopped.
 */
#include "platform/cp1252.h"
#include "scores/current_scores.h"
#include "scores/scorefile.h"

#include <QTemporaryDir>
#include <unistd.h>
#include <QtTest>

using namespace rlv;
using namespace rlv::platform;

namespace {

// The arrays are filled from index 1, matching statements 1 to 16 and questions 1 to 8. Each field
// must agree with exampleBytes(), so a change here needs the same change there.
ScoreFileRecord example()
{
    ScoreFileRecord r;
    r.versieregel = tagLine();
    r.naam = QStringLiteral("Kind Voorbeeld");
    r.geslacht = QStringLiteral("v");
    r.leeftijd = QStringLiteral("4");
    r.ingevuld_door = QStringLiteral("juf Anna");
    r.invuldatum = QStringLiteral("29 feb 2004");
    for (int i = 1; i <= 16; ++i) {
        r.antwoorden_A1[i] = 2;
        r.antwoorden_B1[i] = 2;
    }
    for (int q = 1; q <= 8; ++q) {
        r.antwoorden_A2[q] = 2;
        r.antwoorden_B2[q] = 2;
    }
    return r;
}

// Six quoted text lines and 16 + 8 + 16 + 8 = 48 answers make 54 lines, each closed by CR LF. The
// bytes are spelled out without the encoder, so a change in its output shows up as a difference.
QByteArray exampleBytes()
{
    QByteArray b = "\"RLV versie 3/brumini\"\r\n\"Kind Voorbeeld\"\r\n\"v\"\r\n\"4\"\r\n\"juf Anna\"\r\n\"29 feb 2004\"\r\n";
    for (int i = 0; i < 48; ++i)
        b += "2\r\n";
    return b;
}

// The example with one of its 54 lines replaced.
QByteArray withLine(int line, const QByteArray& value)
{
    QList<QByteArray> lines = exampleBytes().split('\n');
    lines[line - 1] = value + '\r';
    return lines.join('\n');
}

QByteArray firstLines(int n)
{
    const QList<QByteArray> lines = exampleBytes().split('\n');
    // join() puts LF only between pieces, so the last one gets its own; with n = 0 nothing is
    // added and the result is an empty file.
    return lines.mid(0, n).join('\n') + (n > 0 ? "\n" : "");
}

bool sameRecord(const ScoreFileRecord& a, const ScoreFileRecord& b)
{
    return a.versieregel == b.versieregel && a.naam == b.naam && a.geslacht == b.geslacht && a.leeftijd == b.leeftijd
           && a.ingevuld_door == b.ingevuld_door && a.invuldatum == b.invuldatum && a.antwoorden_A1 == b.antwoorden_A1
           && a.antwoorden_A2 == b.antwoorden_A2 && a.antwoorden_B1 == b.antwoorden_B1 && a.antwoorden_B2 == b.antwoorden_B2;
}

} // namespace

class TestScoreFile : public QObject {
    Q_OBJECT
private slots:
    void exampleByteForByte();
    void roundTrip_data();
    void roundTrip();
    void refusedTexts_data();
    void refusedTexts();
    void reader_data();
    void reader();
    void numbers_data();
    void numbers();
    void codePage();
    void writingReplacesWhole();
    void failedWriteKeepsOldFile();
};

void TestScoreFile::exampleByteForByte()
{
    QByteArray bytes;
    QVERIFY(encodeScoreFile(example(), &bytes));
    QCOMPARE(bytes, exampleBytes());
    QCOMPARE(bytes.count("\r\n"), 54);
    ScoreFileRecord back;
    int read = 0;
    QVERIFY(!readScoreFile(bytes, &back, &read).isError());
    QCOMPARE(read, 54);
    QVERIFY(sameRecord(back, example()));
}

void TestScoreFile::roundTrip_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<float>("a1");
    QTest::addColumn<int>("b2");
    QTest::newRow("comma in the name") << "Jansen, Piet" << "meester Bas, groep 2" << "05 mrt 2004" << 4.0f << 9;
    QTest::newRow("letters of the code page") << "Zoë Brontë" << "Ühler & Søn" << "12 déc 2003" << 0.0f << 0;
    QTest::newRow("empty texts") << "" << "" << "" << 1.0f << 5;
    QTest::newRow("euro and quotes of the code page") << "Ēa" << "€ ‘x’ “y”" << "1" << 3.0f << 7;
    QTest::newRow("spaces kept") << "  Anna  " << " " << "01 jan 2000 " << 2.0f << 1;
    QTest::newRow("a half from an edited file") << "Kim" << "x" << "y" << 2.5f << 3;
}

void TestScoreFile::roundTrip()
{
    QFETCH(QString, naam);
    QFETCH(QString, door);
    QFETCH(QString, datum);
    QFETCH(float, a1);
    QFETCH(int, b2);
    ScoreFileRecord r = example();
    r.naam = naam;
    r.ingevuld_door = door;
    r.invuldatum = datum;
    r.antwoorden_A1[7] = a1;
    r.antwoorden_B2[8] = Integer(b2);
    QByteArray bytes;
    QString problem;
    const bool encodable = encodeScoreFile(r, &bytes, &problem);
    if (!cp1252Holds(naam)) { // "Ē" is outside the code page: refused, not mangled
        QVERIFY(!encodable);
        QVERIFY(problem.contains(QStringLiteral("de naam")));
        return;
    }
    QVERIFY2(encodable, qPrintable(problem));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kind.rlb"));
    QVERIFY(!writeScoreFile(path, bytes).isError());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    ScoreFileRecord back;
    int read = 0;
    QVERIFY(!readScoreFile(bytes, &back, &read).isError());
    QCOMPARE(read, 54);
    QCOMPARE(back.naam, naam);
    QCOMPARE(back.ingevuld_door, door);
    QVERIFY(sameRecord(back, r));
}

void TestScoreFile::refusedTexts_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("why");
    QTest::newRow("double quote") << "Piet \"PJ\" Smit" << "aanhalingsteken";
    QTest::newRow("outside the code page") << "Łukasz" << "het teken";
    QTest::newRow("line break") << "a\r\nb" << "regelovergang";
}

void TestScoreFile::refusedTexts()
{
    QFETCH(QString, naam);
    QFETCH(QString, why);
    ScoreFileRecord r = example();
    r.naam = naam;
    // A marker that shows the output argument stays untouched when encoding is refused.
    QByteArray bytes = "unchanged";
    QString problem;
    QVERIFY(!encodeScoreFile(r, &bytes, &problem));
    QCOMPARE(bytes, QByteArray("unchanged"));
    QVERIFY2(problem.contains(why), qPrintable(problem));
}

void TestScoreFile::reader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("read");
    QTest::newRow("written by the program") << exampleBytes() << 0 << 54;
    QTest::newRow("LF line ends") << QByteArray(exampleBytes()).replace("\r\n", "\n") << 0 << 54;
    QTest::newRow("CR line ends") << QByteArray(exampleBytes()).replace("\r\n", "\r") << 0 << 54;
    QTest::newRow("no line end after the last value") << exampleBytes().chopped(2) << 0 << 54;
    QTest::newRow("lines after line 54") << exampleBytes() + "9\r\nrest\r\n" << 0 << 54;
    QTest::newRow("empty file") << QByteArray() << 62 << 0;
    QTest::newRow("ends after line 30") << firstLines(30) << 62 << 30;
    QTest::newRow("ends after line 53") << firstLines(53) << 62 << 53;
    QTest::newRow("16-bit value too large") << withLine(23, "40000") << 6 << 22;
    QTest::newRow("16-bit value too small") << withLine(54, "-32769") << 6 << 53;
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits.
    QTest::newRow("16-bit value 32767.4") << withLine(47, "32767.4") << 0 << 54;
    QTest::newRow("single too large") << withLine(7, "1e39") << 6 << 6;
    // The line yields two values, 3 and 4, so the values after it move up one place. The count of
    // 54 is reached one line early and the last 2 is left unread.
    QTest::newRow("comma splits a line") << withLine(7, "3,4") << 0 << 54;
}

void TestScoreFile::reader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(int, read);
    ScoreFileRecord r;
    int count = -1;
    QCOMPARE(readScoreFile(bytes, &r, &count).number, error);
    QCOMPARE(count, read);
    if (read >= 6)
        QCOMPARE(r.invuldatum, QStringLiteral("29 feb 2004"));
}

void TestScoreFile::numbers_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<float>("single");
    QTest::addColumn<int>("integer");
    QTest::newRow("digit") << QByteArray("3") << 3.0f << 3;
    QTest::newRow("leading blanks") << QByteArray("   3") << 3.0f << 3;
    QTest::newRow("plus sign") << QByteArray("+3") << 3.0f << 3;
    QTest::newRow("negative") << QByteArray("-1") << -1.0f << -1;
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, while the single keeps its
    // half.
    QTest::newRow("half to even down") << QByteArray("2.5") << 2.5f << 2;
    QTest::newRow("half to even up") << QByteArray("3.5") << 3.5f << 4;
    QTest::newRow("exponent") << QByteArray("1e3") << 1000.0f << 1000;
    QTest::newRow("not a number") << QByteArray("abc") << 0.0f << 0;
    QTest::newRow("nan") << QByteArray("nan") << 0.0f << 0;
    QTest::newRow("inf") << QByteArray("inf") << 0.0f << 0;
    QTest::newRow("decimal comma ends the value") << QByteArray("2,5") << 2.0f << 2;
    // An empty line is a value of 0, not an error; error 62 is for data that has run out.
    QTest::newRow("blank line") << QByteArray("") << 0.0f << 0;
    QTest::newRow("quoted number") << QByteArray("\"4\"") << 4.0f << 4;
    QTest::newRow("hex is not a number") << QByteArray("0x10") << 0.0f << 0;
}

void TestScoreFile::numbers()
{
    QFETCH(QByteArray, line);
    QFETCH(float, single);
    QFETCH(int, integer);
    {
        SequentialReader in(line + "\r\n");
        // -99 is in no row, so a value left unassigned would fail the comparison. Each type gets a
        // fresh reader because reading uses up the line.
        float f = -99;
        QVERIFY(!in.readSingle(&f).isError());
        QCOMPARE(f, single);
    }
    {
        SequentialReader in(line + "\r\n");
        Integer i = -99;
        QVERIFY(!in.readInteger(&i).isError());
        QCOMPARE(int(i), integer);
    }
}

void TestScoreFile::codePage()
{
    const QByteArray all = [] {
        QByteArray b;
        // Zero is left out. Bytes such as 0x81, which have no character of their own in the code
        // page, are included and must survive too.
        for (int i = 1; i < 256; ++i)
            b.append(char(i));
        return b;
    }();
    // Every byte reads to a character that writes back to the same byte.
    bool ok = false;
    QCOMPARE(toCp1252(fromCp1252(all), &ok), all);
    QVERIFY(ok);
    QCOMPARE(fromCp1252("\x80\x93\x94\xEB"), QStringLiteral("€“”ë"));
    QCOMPARE(toCp1252(QStringLiteral("Zoë"), &ok), QByteArray("Zo\xEB"));
    QVERIFY(!cp1252Holds(QChar(0x0141)));
    // Texts in quotes keep their blanks and commas.
    SequentialReader in(QByteArray("  \" a, b \"  trailing\r\nnext,\"x\"\r\n"));
    QString t;
    // Blanks before the opening quote and the rest of the line after the closing quote are
    // skipped.
    QVERIFY(!in.readText(&t).isError());
    QCOMPARE(t, QStringLiteral(" a, b "));
    // Without quotes a comma ends the text, so the second line gives two texts.
    QVERIFY(!in.readText(&t).isError());
    QCOMPARE(t, QStringLiteral("next"));
    QVERIFY(!in.readText(&t).isError());
    QCOMPARE(t, QStringLiteral("x"));
    QCOMPARE(in.readText(&t).number, 62);
    // A double quote inside a text ends it; the rest of that line is dropped.
    SequentialReader broken(QByteArray("\"Piet \"PJ\" Smit\"\r\n\"v\"\r\n"));
    // encodeScoreFile prevents this loss by refusing a name that contains a double quote.
    QVERIFY(!broken.readText(&t).isError());
    QCOMPARE(t, QStringLiteral("Piet "));
    QVERIFY(!broken.readText(&t).isError());
    QCOMPARE(t, QStringLiteral("v"));
}

void TestScoreFile::writingReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.rlb"));
    // The first content is far longer than the second, 5000 bytes against 223, so a leftover tail
    // would show.
    QVERIFY(!writeScoreFile(path, QByteArray(5000, 'x')).isError());
    QVERIFY(!writeScoreFile(path, exampleBytes()).isError());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), exampleBytes());
}

void TestScoreFile::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    // A missing folder gives 76 and is not created along the way.
    QCOMPARE(writeScoreFile(dir.filePath(QStringLiteral("geen/map/a.rlb")), exampleBytes()).number, 76);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("geen"))));
    if (geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    const QString path = dir.filePath(QStringLiteral("a.rlb"));
    QVERIFY(!writeScoreFile(path, exampleBytes()).isError());
    // The folder loses its write permission while the file keeps its own. The 70 below therefore
    // shows that writing needs a new entry in the folder, not just access to the file.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QCOMPARE(writeScoreFile(path, QByteArray("half")).number, 70);
    // Write permission must come back, or the temporary folder could not remove its contents.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), exampleBytes());
}

// No application object is created; nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestScoreFile)
#include "tst_scorefile.moc"
