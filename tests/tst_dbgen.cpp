/*
 * Checks the tools that turn two text sources, the explanations and the report's rules, into
 * database files. One half builds a faultless source in memory, breaks one spot at a time and
 * looks for the matching message. The other half parses the real sources and compares them with
 * the databases in the program's folder, row by row. Both parsers are held to the same contract: a
 * faulty source gives messages and no rows, a good one gives rows and no messages. The written
 * files are also read back through the lookups in the questionnaire and report code, so the key
 * numbering must agree on both sides.
 */
#include "explanationsource.h"
#include "report/composition.h"
#include "report/rules.h"
#include "rulessource.h"
#include "questionnaires/explanations.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using rlv::dbgen::ExplanationRow;
using rlv::dbgen::parseExplanationSource;

namespace {

struct Sheet {
    const char* name;
    int keyBase;
    int questions;
};
const Sheet kSheets[] = {{"A1", 0, 16}, {"A2", 96, 8}, {"B1", 144, 16}, {"B2", 240, 8}};

// A complete, valid source in which every right cell names its key.
QString validSource()
{
    // The leading comment line is also a target: two rows of sourceFaults_data replace it to put
    // something wrong ahead of the first heading.
    QString text = QStringLiteral("; proefbron\n\n");
    for (const Sheet& s : kSheets) {
        for (int q = 1; q <= s.questions; ++q) {
            text += QStringLiteral("[%1 %2] uitspraak\n").arg(QLatin1String(s.name)).arg(q);
            for (int line = 1; line <= 6; ++line) {
                const int key = rlv::questionnaires::explanationKey(s.keyBase, q, line);
                text += QStringLiteral("%1 | %2 | tekst %1\n").arg(key).arg(line == 2 ? QStringLiteral("#") : QStringLiteral("Let op:"));
            }
            text += QLatin1Char('\n');
        }
    }
    return text;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller has to
// check the content or the number of rows.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A complete rules source: every row the report reads, in a shuffled
// order, with the changes given (number -> line; an empty line drops it).
QByteArray rulesSource(const QMap<int, QString>& changes = {}, const QStringList& extra = {})
{
    // The empty first entry makes the source begin with a blank line, which the parser has to
    // skip.
    QStringList lines{QString()};
    const QList<int> rows = rlv::report::readableRows();
    // Going from the highest row to the lowest means a parser that merely kept the order of the
    // source would fail the check that row 1 comes first.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const int n = rows.at(i);
        QString line = QStringLiteral("%1|Regel %1 {\\b vet} en {\\cf1 kop}\\tab .").arg(n);
        if (n == 12 || n == 13)
            line = QStringLiteral("%1|#").arg(n);
        if (changes.contains(n))
            line = changes.value(n);
        if (!line.isEmpty())
            lines << line;
    }
    // Extra lines come after all regular rows, so a repeated number such as 25 is met when the
    // first 25 has already been accepted.
    return (lines + extra).join(QLatin1Char('\n')).toUtf8();
}

} // namespace

class TestDbgen : public QObject {
    Q_OBJECT

private slots:
    void validSourceParses();
    void lineEndingsAndMarks();
    void sourceFaults_data();
    void sourceFaults();
    void realSource();
    void writtenDatabaseIsDeterministic();
    void writeRefusesExistingFile();

    void rulesSourceFaults_data();
    void rulesSourceFaults();
    void realRulesSource();
};

void TestDbgen::validSourceParses()
{
    QStringList errors;
    const QList<ExplanationRow> rows = parseExplanationSource(validSource().toUtf8(), &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(rows.size(), 288);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].key, 7 + i);
        QCOMPARE(rows[i].right, QStringLiteral("tekst %1").arg(7 + i));
    }
    QCOMPARE(rows[1].left, QStringLiteral("#"));
}

void TestDbgen::lineEndingsAndMarks()
{
    // Windows line ends and a byte-order mark, as an editor may leave them.
    QByteArray bytes = "\xEF\xBB\xBF" + validSource().replace(QLatin1String("\n"), QLatin1String("\r\n")).toUtf8();
    QStringList errors;
    const QList<ExplanationRow> rows = parseExplanationSource(bytes, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(rows.size(), 288);
    QCOMPARE(rows.last().right, QStringLiteral("tekst 294"));
}

// Each row replaces one piece of the valid source and names a part of the message expected. The
// length cases go just one over the limit: "Kijk goed naar:" has 15 characters where 14 are
// allowed, and the right cell has 81 where 80 are.
void TestDbgen::sourceFaults_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("message");

    QTest::newRow("row missing") << "9 | Let op: | tekst 9\n" << "" << "heeft 5 regels";
    // Key 12 is the sixth and last line of A1 1, so a 13 placed under it is a seventh line there.
    QTest::newRow("row too many") << "12 | Let op: | tekst 12\n" << "12 | Let op: | tekst 12\n13 | a | b\n"
                                  << "meer dan 6 regels";
    QTest::newRow("wrong key") << "100 | Let op: | tekst 100" << "101 | Let op: | tekst 100" << "heeft sleutel 100";
    QTest::newRow("statement missing") << "[B2 8] uitspraak\n" << "; weg\n" << "ontbreekt";
    QTest::newRow("statement twice") << "[A2 3] uitspraak" << "[A2 2] uitspraak" << "meer dan eens";
    QTest::newRow("unknown questionnaire") << "[A1 1] uitspraak" << "[C1 1] uitspraak" << "noemt geen uitspraak";
    QTest::newRow("number out of range") << "[A2 8] uitspraak" << "[A2 9] uitspraak" << "noemt geen uitspraak";
    QTest::newRow("heading not closed") << "[A1 1] uitspraak" << "[A1 1 uitspraak" << "zonder ']'";
    QTest::newRow("row before heading") << "; proefbron" << "5 | a | b" << "niet onder een kop";
    QTest::newRow("empty left cell") << "10 | Let op: | tekst 10" << "10 |  | tekst 10" << "linker cel is leeg";
    QTest::newRow("empty right cell") << "10 | Let op: | tekst 10" << "10 | Let op: |" << "rechter cel is leeg";
    QTest::newRow("hash with text") << "10 | Let op: | tekst 10" << "10 | #Let op: | tekst 10" << "begint met '#'";
    QTest::newRow("both cells empty") << "10 | Let op: | tekst 10" << "10 | # | #" << "geen tekst";
    QTest::newRow("tab in a cell") << "10 | Let op: | tekst 10" << "10 | Let op: | tekst\t10" << "stuurteken";
    QTest::newRow("left too long") << "10 | Let op: | tekst 10" << "10 | Kijk goed naar: | tekst 10" << "hoogstens 14";
    QTest::newRow("right too long") << "10 | Let op: | tekst 10" << "10 | Let op: | " + QString(81, QLatin1Char('x'))
                                    << "hoogstens 80";
    QTest::newRow("four parts") << "10 | Let op: | tekst 10" << "10 | Let op: | tekst | 10" << "4 delen";
    QTest::newRow("key not a number") << "10 | Let op: | tekst 10" << "10a | Let op: | tekst 10" << "geen getal";
    QTest::newRow("hash as comment") << "; proefbron" << "# commentaar" << "niet herkend";
}

void TestDbgen::sourceFaults()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, message);
    QString source = validSource();
    // A search text that no longer occurs would leave the source valid or break the replacement,
    // so the test stops here first. Only the first occurrence is replaced.
    QVERIFY2(source.contains(find), qPrintable(find));
    source.replace(source.indexOf(find), find.size(), replace);

    QStringList errors;
    const QList<ExplanationRow> rows = parseExplanationSource(source.toUtf8(), &errors);
    QVERIFY(rows.isEmpty());
    QVERIFY(!errors.isEmpty());
    // One change can lead to several messages: without its heading, the six rows of B2 8 end up
    // under B2 7. The expected text may therefore stand in any of them.
    QVERIFY2(errors.join(QLatin1Char('\n')).contains(message), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY(errors.first().startsWith(QLatin1String("regel ")));
}

void TestDbgen::realSource()
{
    const QByteArray bytes = readAll(QStringLiteral(RLV_SOURCE_DIR "/data/toelichting/vrg_toel.txt"));
    QVERIFY(!bytes.isEmpty());
    QStringList errors;
    const QList<ExplanationRow> rows = parseExplanationSource(bytes, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(rows.size(), 288);
    QCOMPARE(rows.first().key, 7);
    QCOMPARE(rows.last().key, 294);

    // The built database holds exactly these rows.
    QList<ExplanationRow> built;
    QString error;
    QVERIFY2(rlv::dbgen::readExplanationDatabase(QStringLiteral(RLV_PROGRAM_DIR "/vrg_toel.mdb"), &built, &error),
             qPrintable(error));
    // The sizes must be equal before the loop, which indexes both lists by the same position.
    QCOMPARE(built.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(built[i].key, rows[i].key);
        QCOMPARE(built[i].left, rows[i].left);
        QCOMPARE(built[i].right, rows[i].right);
    }
}

void TestDbgen::writtenDatabaseIsDeterministic()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList errors;
    const QList<ExplanationRow> rows = parseExplanationSource(validSource().toUtf8(), &errors);
    QVERIFY(errors.isEmpty());

    QString error;
    const QString first = dir.filePath(QStringLiteral("een.mdb"));
    const QString second = dir.filePath(QStringLiteral("twee.mdb"));
    QVERIFY2(rlv::dbgen::writeExplanationDatabase(rows, first, &error), qPrintable(error));
    QVERIFY2(rlv::dbgen::writeExplanationDatabase(rows, second, &error), qPrintable(error));
    // Compares the files byte for byte, so nothing that differs between two runs, such as a time
    // or the file's own name, may end up in the database.
    QCOMPARE(readAll(first), readAll(second));

    // The program's lookup reads what was written.
    const auto e = rlv::questionnaires::readExplanation(first, rlv::questionnaires::kKeyBaseA2, 5);
    QVERIFY2(e.ok(), qPrintable(e.detail));
    QCOMPARE(e.left, QStringLiteral("Let op:\r\n \r\nLet op:\r\nLet op:\r\nLet op:\r\nLet op:\r\n"));
    QVERIFY(e.right.startsWith(QStringLiteral("tekst 127\r\ntekst 128\r\n")));
}

void TestDbgen::writeRefusesExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bestaat.mdb"));
    {
        // The inner scope closes the file, so "oud" is on disk before the writer is tried.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    QString error;
    QVERIFY(!rlv::dbgen::writeExplanationDatabase({{7, QStringLiteral("a"), QStringLiteral("b")}}, path, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), QByteArray("oud"));
}

void TestDbgen::rulesSourceFaults_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::newRow("complete") << rulesSource() << QString();
    QTest::newRow("a readable row missing") << rulesSource({{25, QString()}}) << "rijen ontbreken: 25";
    QTest::newRow("empty") << rulesSource({{25, "25|   "}}) << "rij 25 is leeg";
    // The braces of "x} {y" are equal in number, so counting them is not enough: the depth may not
    // drop below zero on the way.
    QTest::newRow("unbalanced open") << rulesSource({{25, "25|{\\b x"}}) << "niet gesloten";
    QTest::newRow("unbalanced close") << rulesSource({{25, "25|x} {y"}}) << "sluit een groep";
    QTest::newRow("unread by the reader") << rulesSource({{25, "25|\\foo x"}}) << "kent de lezer niet";
    QTest::newRow("paragraph word") << rulesSource({{25, "25|a\\par b"}}) << "hoort niet in een regel";
    QTest::newRow("another font") << rulesSource({{25, "25|{\\f1 a}"}}) << "alleen lettertype \\f0";
    QTest::newRow("formatting outside a group") << rulesSource({{25, "25|\\b a"}}) << "buiten een eigen groep";
    QTest::newRow("shows nothing") << rulesSource({{25, "25|{\\b  }"}}) << "toont geen tekst";
    QTest::newRow("begins with #") << rulesSource({{25, "25|# zichtbaar?"}}) << "begint met '#'";
    QTest::newRow("a row the report never reads") << rulesSource({}, {"14|nooit"}) << "rij 14 wordt door het verslag nooit gelezen";
    QTest::newRow("rows of statements 17..32") << rulesSource({}, {"47|x"}) << "rij 47 wordt";
    QTest::newRow("twice") << rulesSource({}, {"25|nog eens"}) << "rij 25 staat er al";
    QTest::newRow("no number") << rulesSource({}, {"regel zonder nummer"}) << "'<nummer>|<tekst>'";
    // C3 opens a two-byte UTF-8 letter whose second byte never comes. It is added to the finished
    // bytes because a QString could not carry it through toUtf8.
    QTest::newRow("cut off inside a letter") << rulesSource() + "\xC3" << "geen geldige UTF-8-tekst";
}

void TestDbgen::rulesSourceFaults()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, error);
    QStringList errors;
    const QList<rlv::dbgen::RuleRow> rows = rlv::dbgen::parseRulesSource(source, &errors);
    if (error.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(rows.size(), rlv::report::readableRows().size());
        QCOMPARE(rows.first().number, 1);
        QCOMPARE(rows.at(1).text, QStringLiteral("Regel 2 {\\b vet} en {\\cf1 kop}\\tab ."));
        return;
    }
    QVERIFY(rows.isEmpty());
    // Unlike the explanation faults, each of these must give exactly one message, so a single
    // mistake may not set off others.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(error), qPrintable(errors.first()));
}

void TestDbgen::realRulesSource()
{
    const QByteArray bytes = readAll(QStringLiteral(RLV_SOURCE_DIR "/data/verslag/rlv_data.txt"));
    QStringList errors;
    const QList<rlv::dbgen::RuleRow> rows = rlv::dbgen::parseRulesSource(bytes, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(rows.size(), 453);

    // Non-ASCII in the source is stored as \'hh.
    QCOMPARE(rlv::report::rowTextSevenBit(QStringLiteral("Zoë Łódź")), QStringLiteral("Zo\\'eb \\u321?\\'f3d\\u378?"));

    // The built database holds exactly these rows, and the lookup reads them.
    QList<rlv::dbgen::RuleRow> built;
    QString error;
    const QString path = QStringLiteral(RLV_PROGRAM_DIR "/rlv_data.mdb");
    QVERIFY2(rlv::dbgen::readRulesDatabase(path, &built, &error), qPrintable(error));
    QCOMPARE(built.size(), rows.size());
    QList<int> numbers;
    for (const auto& r : rows)
        numbers << r.number;
    // The numbers come from the source, not from the built file. Looking texts up by number ties
    // each text to its own row, which the comparison by position alone would not do.
    const rlv::report::RuleTexts texts = rlv::report::readRuleTexts(path, numbers);
    QVERIFY2(texts.ok(), qPrintable(texts.problem));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(built[i].text, rows[i].text);
        QCOMPARE(texts.texts.value(rows[i].number), rows[i].text);
    }
}

QTEST_GUILESS_MAIN(TestDbgen)
#include "tst_dbgen.moc"
