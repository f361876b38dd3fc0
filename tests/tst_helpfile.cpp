/*
 * Checks both halves of the help file format with Qt Test: compileHelpSource turns plain text
 * topics into a compiled byte array, and HelpFile reads that array back through fromData or, from
 * disk, through load. The tests go from a full round trip, through body layout, to source text the
 * compiler must refuse and compiled data the reader must refuse. Refusal means a false or empty
 * result together with a non-empty error text. At the end the real help texts in the source tree
 * are compiled and held to a fixed set of contexts and some wording rules.
 */
#include "platform/helpfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using rlv::platform::compileHelpSource;
using rlv::platform::HelpFile;
using rlv::platform::HelpTopic;
using rlv::platform::parseHelpSource;

namespace {

// Only warns on failure, because QVERIFY does a bare return and so cannot be used in a function
// that returns a value. The caller has to check that the result loads.
QByteArray compileOrFail(const QString& source)
{
    QByteArray out;
    QString error;
    if (!compileHelpSource(source, &out, &error))
        qWarning("compile failed: %s", qUtf8Printable(error));
    return out;
}

// A well-formed compiled file with two topics, used as the base for damage.
QByteArray validCompiled()
{
    // The topics stand in descending order on purpose, since the compiler sorts them. The result
    // starts with "RLVHELP 1", the count 2 and "@10 3 10": context 10, title "Een" of 3 bytes,
    // body "Tekst een." of 10. The damage rows search for these exact pieces.
    return compileOrFail(QStringLiteral("== 20 | Twee\nTekst twee.\n== 10 | Een\nTekst een.\n"));
}

// The exact set of contexts each real help text must have: a missing topic fails realSources, and
// so does an extra one. The order here is free, as the test sorts a copy.
const QList<int> kRequiredContexts = {1000, 101, 102, 103, 105, 310, 320, 400, 410, 420,
                                      440,  450, 460, 470, 480, 490, 500, 510, 520};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is no test itself but fills the
// table for the slot of the same name, which then runs once per row.
class TestHelpFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    void bodyLayout_data();
    void bodyLayout();
    void sourceErrors_data();
    void sourceErrors();
    void damagedFiles_data();
    void damagedFiles();
    void missingFile();
    void realSources_data();
    void realSources();
};

void TestHelpFile::roundTrip()
{
    const QString source = QStringLiteral(
        "# commentaar\n"
        "\n"
        "== 540 | Laden van scores\n"
        "Eerste alinea, met é en ë.\n"
        "\n"
        "Tweede alinea; een | teken en == midden in de regel.\n"
        "# geen commentaar binnen een onderwerp\n"
        "== 101 | Afsluiten | status\n"
        "Kort.\n");

    QByteArray compiled;
    QString error;
    QVERIFY2(compileHelpSource(source, &compiled, &error), qPrintable(error));
    // Context 101 comes second in the source but first in the compiled file, which shows the
    // sorting.
    QVERIFY(compiled.startsWith("RLVHELP 1\n2\n@101 "));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("test.hlp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(compiled);
    // Closing flushes the buffered bytes, so load sees the whole file.
    file.close();

    const std::optional<HelpFile> help = HelpFile::load(path, &error);
    QVERIFY2(help.has_value(), qPrintable(error));
    QCOMPARE(help->contexts(), (QList<int>{101, 540}));

    const std::optional<HelpTopic> loaden = help->topic(540);
    QVERIFY(loaden.has_value());
    QCOMPARE(loaden->context, 540);
    QCOMPARE(loaden->title, QStringLiteral("Laden van scores"));
    // A '#' line is a comment only before the first topic; inside a body it is text. The newline
    // that ends the last body line is not part of the body.
    QCOMPARE(loaden->body, QStringLiteral("Eerste alinea, met é en ë.\n\n"
                                          "Tweede alinea; een | teken en == midden in de regel.\n"
                                          "# geen commentaar binnen een onderwerp"));

    const std::optional<HelpTopic> exit = help->topic(101);
    QVERIFY(exit.has_value());
    // Only the first bar separates context from title, so later bars belong to the title.
    QCOMPARE(exit->title, QStringLiteral("Afsluiten | status"));
    QCOMPARE(exit->body, QStringLiteral("Kort."));

    // Unknown contexts give an empty result, whether they fall between the known ones, below them
    // or above them.
    QVERIFY(!help->topic(102).has_value());
    QVERIFY(!help->topic(0).has_value());
    QVERIFY(!help->topic(100000).has_value());
}

void TestHelpFile::bodyLayout_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("body");

    QTest::newRow("trimmed empty lines") << QStringLiteral("== 1 | T\n\n\nA\n\nB\n\n\n") << QStringLiteral("A\n\nB");
    QTest::newRow("crlf and trailing blanks") << QStringLiteral("== 1 | T\r\nA  \r\n\r\nB\t\r\n") << QStringLiteral("A\n\nB");
    QTest::newRow("leading indent kept") << QStringLiteral("== 1 | T\n  - punt\n") << QStringLiteral("  - punt");
    // This source also lacks a final newline, so the last body line must be kept without one.
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFF== 1 | T\nA") << QStringLiteral("A");
    QTest::newRow("empty body") << QStringLiteral("== 1 | T\n\n") << QString();
}

void TestHelpFile::bodyLayout()
{
    QFETCH(QString, source);
    QFETCH(QString, body);

    QByteArray compiled;
    QString error;
    QVERIFY2(compileHelpSource(source, &compiled, &error), qPrintable(error));
    const std::optional<HelpFile> help = HelpFile::fromData(compiled, &error);
    QVERIFY2(help.has_value(), qPrintable(error));
    QCOMPARE(help->contexts(), QList<int>{1});
    // The contexts check above returns on failure, so topic(1) is dereferenced only when it
    // exists.
    QCOMPARE(help->topic(1)->title, QStringLiteral("T"));
    QCOMPARE(help->topic(1)->body, body);
}

void TestHelpFile::sourceErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("lineHint"); // the message must point at this line

    QTest::newRow("duplicate context") << QStringLiteral("== 10 | A\nx\n== 20 | B\ny\n== 10 | C\nz\n")
                                       << QStringLiteral("5");
    QTest::newRow("missing title") << QStringLiteral("== 10 | A\nx\n== 20 |   \ny\n") << QStringLiteral("3");
    QTest::newRow("missing bar") << QStringLiteral("== 10 Titel\nx\n") << QStringLiteral("1");
    QTest::newRow("body before first topic") << QStringLiteral("# ok\nlos tekst\n== 10 | A\nx\n")
                                             << QStringLiteral("2");
    QTest::newRow("context not a number") << QStringLiteral("== tien | A\nx\n") << QStringLiteral("1");
    QTest::newRow("negative context") << QStringLiteral("== -5 | A\nx\n") << QStringLiteral("1");
    QTest::newRow("context too large") << QStringLiteral("== 9999999999 | A\nx\n") << QStringLiteral("1");
    // No single line is at fault here, so the hint stays empty and the line check is skipped.
    QTest::newRow("no topics") << QStringLiteral("# alleen commentaar\n\n") << QString();
}

void TestHelpFile::sourceErrors()
{
    QFETCH(QString, source);
    QFETCH(QString, lineHint);

    // The marker shows that a failed compile leaves the caller's output untouched.
    QByteArray compiled = "unchanged";
    QString error;
    QVERIFY(!compileHelpSource(source, &compiled, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(compiled, QByteArray("unchanged"));
    if (!lineHint.isEmpty())
        QVERIFY2(error.contains(QStringLiteral("Regel %1:").arg(lineHint)), qPrintable(error));
}

void TestHelpFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("data");

    const QByteArray valid = validCompiled();
    // The undamaged base must load, otherwise the rows below would be refused for the wrong
    // reason.
    QVERIFY(HelpFile::fromData(valid).has_value());

    QTest::newRow("empty") << QByteArray();
    // The size is given because the data holds zero bytes, at which a plain C string would end.
    QTest::newRow("garbage header") << QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8);
    QTest::newRow("other version") << QByteArray(valid).replace("RLVHELP 1", "RLVHELP 2");
    QTest::newRow("header only") << QByteArray("RLVHELP 1\n");
    QTest::newRow("count not a number") << QByteArray("RLVHELP 1\ntwee\n");
    QTest::newRow("negative count") << QByteArray("RLVHELP 1\n-1\n");
    // A replace that finds nothing leaves the data valid, and damagedFiles then fails. A change in
    // the format therefore cannot quietly turn these rows into empty checks.
    QTest::newRow("count too large") << QByteArray(valid).replace("\n2\n", "\n999999999\n");
    QTest::newRow("count one too many") << QByteArray(valid).replace("\n2\n", "\n3\n");
    // With a count of 1 the second topic becomes leftover data after the end.
    QTest::newRow("count one too few") << QByteArray(valid).replace("\n2\n", "\n1\n");
    // The base is 62 bytes, so the cuts keep 1, 2, 31 and 50 bytes: inside the header, in the
    // middle of the first body, and just before the second body.
    for (qsizetype cut : {qsizetype(1), qsizetype(2), valid.size() / 2, valid.size() - 12})
        QTest::newRow(qPrintable(QStringLiteral("truncated by %1").arg(valid.size() - cut)))
            << valid.left(cut);
    QTest::newRow("without final newline") << valid.chopped(1);
    QTest::newRow("trailing garbage") << valid + "extra";
    QTest::newRow("title length too large") << QByteArray(valid).replace("@10 3 ", "@10 300 ");
    QTest::newRow("body length too large") << QByteArray(valid).replace("@10 3 10", "@10 3 999999999");
    // With length 9 the byte after the body is the full stop instead of the required newline.
    QTest::newRow("body length one short") << QByteArray(valid).replace("@10 3 10", "@10 3 9");
    QTest::newRow("negative length") << QByteArray(valid).replace("@10 3 10", "@10 3 -10");
    QTest::newRow("length with sign") << QByteArray(valid).replace("@10 3 10", "@10 +3 10");
    // Twenty nines do not fit in 64 bits, so the number conversion itself must fail.
    QTest::newRow("huge length") << QByteArray(valid).replace("@10 3 10", "@10 3 99999999999999999999");
    QTest::newRow("missing field") << QByteArray(valid).replace("@10 3 10", "@10 3");
    QTest::newRow("extra field") << QByteArray(valid).replace("@10 3 10", "@10 3 10 0");
    QTest::newRow("missing at sign") << QByteArray(valid).replace("@10 ", "10 ");
    QTest::newRow("empty title") << QByteArray("RLVHELP 1\n1\n@5 0 1\n\nx\n");
    QTest::newRow("duplicate context") << QByteArray(valid).replace("@20 ", "@10 ");
    QTest::newRow("unsorted contexts") << QByteArray(valid).replace("@10 ", "@30 ");
    QTest::newRow("invalid utf-8") << QByteArray("RLVHELP 1\n1\n@5 1 2\nT\n\xff\xfe\n");
    // The lengths fit here: 3 bytes for "T\nU" and 1 for "x". Only the rule against a newline in a
    // title can refuse it.
    QTest::newRow("newline in title") << QByteArray("RLVHELP 1\n1\n@5 3 1\nT\nU\nx\n");
    QTest::newRow("all 0xff") << QByteArray(4096, '\xff');
}

void TestHelpFile::damagedFiles()
{
    QFETCH(QByteArray, data);

    QString error;
    QVERIFY(!HelpFile::fromData(data, &error).has_value());
    QVERIFY(!error.isEmpty());

    // The same through the file path the program uses.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kapot.hlp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    error.clear();
    QVERIFY(!HelpFile::load(path, &error).has_value());
    // Unlike fromData, load knows the file name and must put it in the message.
    QVERIFY(error.contains(path));
}

void TestHelpFile::missingFile()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!HelpFile::load(dir.filePath(QStringLiteral("bestaat-niet.hlp")), &error).has_value());
    QVERIFY(!error.isEmpty());
}

void TestHelpFile::realSources_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("rlv-help-bm") << QStringLiteral(RLV_SOURCE_DIR "/data/help/rlv-help-bm.txt");
    // RLV_SOURCE_DIR must be a string literal, as it is joined to the next literal at compile
    // time.
    QTest::newRow("rlv-help") << QStringLiteral(RLV_SOURCE_DIR "/data/help/rlv-help.txt");
}

void TestHelpFile::realSources()
{
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString source = QString::fromUtf8(file.readAll());

    QByteArray compiled;
    QString error;
    QVERIFY2(compileHelpSource(source, &compiled, &error), qPrintable(error));
    const std::optional<HelpFile> help = HelpFile::fromData(compiled, &error);
    QVERIFY2(help.has_value(), qPrintable(error));

    QList<int> expected = kRequiredContexts;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(help->contexts(), expected);

    for (int context : expected) {
        const std::optional<HelpTopic> topic = help->topic(context);
        QVERIFY(topic.has_value());
        QVERIFY2(topic->body.size() > 100, qPrintable(QStringLiteral("onderwerp %1 is te kort").arg(context)));
        // QString::fromUtf8 puts this character in place of invalid bytes, so a text saved in
        // another encoding is caught here.
        QVERIFY2(!topic->body.contains(QChar::ReplacementCharacter), qPrintable(QString::number(context)));
    }

    // Topics speak only of what their screen has.
    const QList<QPair<int, QStringList>> absent = {
        {1000, {"verslag", "handelingsplan", "volgsysteem"}},
        {410, {"geboortedatum", "groep"}},
        {105, {"versie"}},
        {101, {"bevestig"}},
        {400, {"bevestig", "vragenlijsten zijn ingevuld"}},
        {520, {"meerdere", "verslag"}},
        {310, {"bovenaan"}}, // its buttons are along the bottom
    };
    // Matching is on parts of words and ignores case, so "groep" also forbids "Groepen". Every
    // context listed must be in kRequiredContexts, since the loop above is what proves that the
    // topic exists before it is dereferenced.
    for (const auto& [context, words] : absent)
        for (const QString& word : words)
            QVERIFY2(!help->topic(context)->body.contains(word, Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("%1: %2").arg(context).arg(word)));
}

// No application object is created; these tests use only strings, byte arrays and files.
QTEST_APPLESS_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
