/*
 * Tests the lookup that fetches the explanation of one questionnaire statement, six rows with a
 * left and a right cell, from a SQLite file. Most tests build small databases in a temporary
 * folder, with cells named after their keys so that a wrong row is visible in the text.
 * readExplanation() gets a path directly, while ophalen_toelichting() finds vrg_toel.mdb through
 * the program folder, which therefore has to be set first. The last two tests read the built
 * database in RLV_PROGRAM_DIR, once with plain SQL and once through the lookup.
 */
#include "platform/programfolder.h"
#include "questionnaires/explanations.h"
#include "sqlite_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace rlv::questionnaires;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The cells are variants so that a fixture can also store nulls and numbers.
struct FixtureRow {
    QVariant key;
    QVariant left;
    QVariant right;
};

// Field names differ from the built database on purpose: the lookup reads
// fields by position and seeks by the primary key.
const QString kFixtureSchema =
    QStringLiteral("CREATE TABLE vrg_data (nr INTEGER PRIMARY KEY, kolom_a TEXT, kolom_b TEXT)");

bool makeDatabase(const QString& path, const QStringList& statements, const QList<FixtureRow>& rows,
                  const QString& insert = QStringLiteral("INSERT INTO vrg_data VALUES (?, ?, ?)"))
{
    // The values are listed in the order key, left, right; a caller that passes its own insert
    // statement needs three placeholders in that order.
    QList<QVariantList> values;
    for (const FixtureRow& r : rows)
        values.append({r.key, r.left, r.right});
    return fixture::makeSqliteFile(path, statements, values, insert);
}

// Rows "L<key>" / "R<key>" for every key 7..294 except the ones left out.
QList<FixtureRow> numberedRows(const QSet<int>& leaveOut = {})
{
    QList<FixtureRow> rows;
    for (int key = kFirstExplanationKey; key <= kLastExplanationKey; ++key)
        if (!leaveOut.contains(key))
            rows.append({key, QStringLiteral("L%1").arg(key), QStringLiteral("R%1").arg(key)});
    return rows;
}

// The text expected in one column: six lines, each closed by CR LF, the last one included. For 'L'
// and 127 it runs from "L127" to "L132".
QString numberedColumn(QChar side, int firstKey)
{
    QString text;
    for (int key = firstKey; key < firstKey + kExplanationLines; ++key)
        text += side + QString::number(key) + kCrLf;
    return text;
}

// Gives an empty hash when the path cannot be opened as a file, which is also the case for a
// folder.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Qt keeps database connections in a list for the whole process, and one left behind could hold
// its file open. The lookup's connections are recognised by the start of their name.
bool noLookupConnectionsLeft()
{
    const QStringList names = QSqlDatabase::connectionNames();
    return std::none_of(names.cbegin(), names.cend(),
                        [](const QString& n) { return n.startsWith(QLatin1String("rlv_vrg_toel")); });
}

} // namespace

class TestExplanations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void keyExamples_data();
    void keyExamples();
    void questionnaireMapping_data();
    void questionnaireMapping();
    void rangesCoverEveryKeyOnce();
    void endLinesReadNextQuestionnaire_data();
    void endLinesReadNextQuestionnaire();
    void caption_data();
    void caption();
    void cellTexts_data();
    void cellTexts();
    void allCellsEmpty();
    void readsFieldsByPosition();
    void missingRow();
    void missingFileCreatesNothing();
    void unreadableDatabase_data();
    void unreadableDatabase();
    void lookupLeavesFileUntouched();
    void builtDatabaseHasEveryRow();
    void builtDatabaseThroughLookup();

private:
    QTemporaryDir dir_;
    QString numbered_; // fixture with every key 7..294
};

void TestExplanations::initTestCase()
{
    QVERIFY(dir_.isValid());
    numbered_ = dir_.filePath(QStringLiteral("genummerd.mdb"));
    // This fixture is shared by many tests and must stay unchanged; tests that damage a file or
    // watch it for changes work on a copy.
    QVERIFY(makeDatabase(numbered_, {kFixtureSchema}, numberedRows()));
}

// Runs after every data row. It clears the program folder, so a test that needs one has to set it,
// and fails the row if a lookup left its connection behind.
void TestExplanations::cleanup()
{
    rlv::platform::setProgramFolder(QString());
    QVERIFY(noLookupConnectionsLeft());
}

// The key is keyBase + 6 * question + line. For A2 statement 5 that is 96 + 30 + 1 = 127, for B2
// statement 8 it is 240 + 48 + 1 = 289.
void TestExplanations::keyExamples_data()
{
    QTest::addColumn<int>("keyBase");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("firstKey");
    QTest::newRow("A1 statement 1") << kKeyBaseA1 << 1 << 7;
    QTest::newRow("A2 statement 5") << kKeyBaseA2 << 5 << 127;
    QTest::newRow("B2 statement 8") << kKeyBaseB2 << 8 << 289;
}

void TestExplanations::keyExamples()
{
    QFETCH(int, keyBase);
    QFETCH(int, question);
    QFETCH(int, firstKey);
    for (int line = 1; line <= kExplanationLines; ++line)
        QCOMPARE(explanationKey(keyBase, question, line), firstKey + line - 1);

    // The same keys once more, now through the database: the cell texts show which rows were
    // really read.
    const Explanation e = readExplanation(numbered_, keyBase, question);
    QVERIFY2(e.ok(), qPrintable(e.detail));
    QCOMPARE(e.left, numberedColumn(QLatin1Char('L'), firstKey));
    QCOMPARE(e.right, numberedColumn(QLatin1Char('R'), firstKey));
}

// The last key is firstKey + 6 * questions - 1: for A2 that is 103 + 48 - 1 = 150, right before
// the first key of B1.
void TestExplanations::questionnaireMapping_data()
{
    QTest::addColumn<QString>("huidigeVragenlijst");
    QTest::addColumn<int>("keyBase");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("firstKey");
    QTest::addColumn<int>("lastKey");
    QTest::newRow("A1") << "A1_vragenlijst" << 0 << 16 << 7 << 102;
    QTest::newRow("A2") << "A2_vragenlijst" << 96 << 8 << 103 << 150;
    QTest::newRow("B1") << "B1_vragenlijst" << 144 << 16 << 151 << 246;
    QTest::newRow("B2") << "B2_vragenlijst" << 240 << 8 << 247 << 294;
}

void TestExplanations::questionnaireMapping()
{
    QFETCH(QString, huidigeVragenlijst);
    QFETCH(int, keyBase);
    QFETCH(int, questions);
    QFETCH(int, firstKey);
    QFETCH(int, lastKey);

    QCOMPARE(explanationKeyBase(huidigeVragenlijst), keyBase);
    // Every statement reads the next six keys, through the database.
    int expected = firstKey;
    for (int q = 1; q <= questions; ++q) {
        const Explanation e = readExplanation(numbered_, keyBase, q);
        QVERIFY2(e.ok(), qPrintable(e.detail));
        QCOMPARE(e.left, numberedColumn(QLatin1Char('L'), expected));
        QCOMPARE(e.right, numberedColumn(QLatin1Char('R'), expected));
        expected += kExplanationLines;
    }
    // After the loop expected points one past the last key read.
    QCOMPARE(expected - 1, lastKey);
}

void TestExplanations::rangesCoverEveryKeyOnce()
{
    const QList<QPair<QString, int>> questionnaires = {
        {QStringLiteral("A1_vragenlijst"), 16},
        {QStringLiteral("A2_vragenlijst"), 8},
        {QStringLiteral("B1_vragenlijst"), 16},
        {QStringLiteral("B2_vragenlijst"), 8},
    };
    QList<int> keys;
    for (const auto& [name, questions] : questionnaires)
        for (int q = 1; q <= questions; ++q)
            for (int line = 1; line <= kExplanationLines; ++line)
                keys.append(explanationKey(explanationKeyBase(name), q, line));
    QList<int> all;
    for (int key = kFirstExplanationKey; key <= kLastExplanationKey; ++key)
        all.append(key);
    QCOMPARE(keys, all); // in order, without gaps or overlaps

    // Names are matched with regard to case, and an unknown or empty name gives -1, which cannot
    // be mistaken for the valid base 0 of A1.
    QCOMPARE(explanationKeyBase(QStringLiteral("a1_vragenlijst")), -1);
    QCOMPARE(explanationKeyBase(QString()), -1);
}

// The line after the last statement counts as one more question, and the lookup does not stop at
// the end of a questionnaire. A1 with question 17 starts at 0 + 102 + 1 = 103, which is also A2
// statement 1: 96 + 6 + 1.
void TestExplanations::endLinesReadNextQuestionnaire_data()
{
    QTest::addColumn<int>("keyBase");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("firstKey");
    QTest::newRow("A1 end line: A2 statement 1") << kKeyBaseA1 << 17 << 103;
    QTest::newRow("A2 end line: B1 statement 1") << kKeyBaseA2 << 9 << 151;
    QTest::newRow("B1 end line: B2 statement 1") << kKeyBaseB1 << 17 << 247;
}

void TestExplanations::endLinesReadNextQuestionnaire()
{
    QFETCH(int, keyBase);
    QFETCH(int, question);
    QFETCH(int, firstKey);
    const Explanation e = readExplanation(numbered_, keyBase, question);
    QVERIFY2(e.ok(), qPrintable(e.detail));
    QCOMPARE(e.left, numberedColumn(QLatin1Char('L'), firstKey));
    QCOMPARE(e.right, numberedColumn(QLatin1Char('R'), firstKey));
}

// The caption has two blanks before the number, whatever the number of digits.
void TestExplanations::caption_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << "Toelichting vraag  1";
    QTest::newRow("8") << 8 << "Toelichting vraag  8";
    QTest::newRow("12") << 12 << "Toelichting vraag  12";
    QTest::newRow("17") << 17 << "Toelichting vraag  17";
}

void TestExplanations::caption()
{
    QFETCH(int, question);
    QFETCH(QString, caption);
    QCOMPARE(explanationCaption(question), caption);
    QCOMPARE(readExplanation(numbered_, kKeyBaseB1, question).caption, caption);
}

// A "#" at the start blanks the whole cell, even with text behind it; elsewhere it is ordinary
// text. Empty and null cells also show as one blank, so a column never loses a line.
void TestExplanations::cellTexts_data()
{
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<QString>("shownLeft");
    QTest::addColumn<QString>("shownRight");
    QTest::newRow("hash left, text right") << QVariant("#") << QVariant("Kijk naar het kind.") << " "
                                           << "Kijk naar het kind.";
    QTest::newRow("text left, hash right") << QVariant("Let op:") << QVariant("#") << "Let op:" << " ";
    QTest::newRow("hash followed by text") << QVariant("#verborgen") << QVariant("# ook") << " " << " ";
    QTest::newRow("hash later in the text") << QVariant("a#b") << QVariant("nr. #2") << "a#b" << "nr. #2";
    QTest::newRow("empty texts") << QVariant("") << QVariant("") << " " << " ";
    QTest::newRow("null cells") << QVariant() << QVariant() << " " << " ";
    QTest::newRow("leading blanks kept") << QVariant("  twee") << QVariant(" een") << "  twee" << " een";
    // The columns are declared TEXT, so SQLite stores these numbers as text, and they are read
    // back as "5" and "2.5".
    QTest::newRow("number read as text") << QVariant(5) << QVariant(2.5) << "5" << "2.5";
    QTest::newRow("accents") << QVariant("Geïrriteerd:") << QVariant("ideeën, één") << "Geïrriteerd:"
                             << "ideeën, één";
}

void TestExplanations::cellTexts()
{
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    QFETCH(QString, shownLeft);
    QFETCH(QString, shownRight);

    // The cell under test is line 3 of A1 statement 1 (key 9).
    QList<FixtureRow> rows = numberedRows({9});
    // Key 9 was left out above, since inserting it twice would break the primary key.
    rows.append({9, left, right});
    // The name of the data row goes into the file name, so each row gets a new database in the
    // shared folder.
    const QString path = dir_.filePath(QStringLiteral("cel_%1.mdb").arg(QTest::currentDataTag()));
    QVERIFY(makeDatabase(path, {kFixtureSchema}, rows));

    const Explanation e = readExplanation(path, kKeyBaseA1, 1);
    QVERIFY2(e.ok(), qPrintable(e.detail));
    // The neighbouring lines are compared as well, to show that a blanked cell does not move them.
    QCOMPARE(e.left, QStringLiteral("L7\r\nL8\r\n") + shownLeft + QStringLiteral("\r\nL10\r\nL11\r\nL12\r\n"));
    QCOMPARE(e.right, QStringLiteral("R7\r\nR8\r\n") + shownRight + QStringLiteral("\r\nR10\r\nR11\r\nR12\r\n"));
}

void TestExplanations::allCellsEmpty()
{
    QList<FixtureRow> rows;
    // These are the keys of B2 statement 1: 240 + 6 + 1 = 247 up to 252.
    for (int key = 247; key <= 252; ++key)
        rows.append({key, QStringLiteral("#"), QStringLiteral("#")});
    const QString path = dir_.filePath(QStringLiteral("leeg.mdb"));
    QVERIFY(makeDatabase(path, {kFixtureSchema}, rows));

    const Explanation e = readExplanation(path, kKeyBaseB2, 1);
    // Six blank lines are a valid result. The status reports on the database, not on whether there
    // is text to show.
    QVERIFY2(e.ok(), qPrintable(e.detail));
    const QString blanks = QStringLiteral(" \r\n").repeated(kExplanationLines);
    QCOMPARE(e.left, blanks);
    QCOMPARE(e.right, blanks);
}

void TestExplanations::readsFieldsByPosition()
{
    // Fields 1 and 2, whatever they are called and whatever follows them.
    const QString path = dir_.filePath(QStringLiteral("velden.mdb"));
    QList<FixtureRow> rows;
    for (int key = 7; key <= 12; ++key)
        rows.append({key, QStringLiteral("links %1").arg(key), QStringLiteral("rechts %1").arg(key)});
    // One field name has a blank and another is an SQL keyword, so a query that names fields in a
    // fixed way would fail here. The extra field at the end must be ignored.
    QVERIFY(makeDatabase(path,
                         {QStringLiteral("CREATE TABLE vrg_data (sleutelveld INTEGER PRIMARY KEY, "
                                         "\"eerste tekst\" TEXT, \"select\" TEXT, extra TEXT DEFAULT 'x')")},
                         rows,
                         QStringLiteral("INSERT INTO vrg_data (sleutelveld, \"eerste tekst\", \"select\") VALUES (?, ?, ?)")));
    const Explanation e = readExplanation(path, kKeyBaseA1, 1);
    QVERIFY2(e.ok(), qPrintable(e.detail));
    QVERIFY(e.left.startsWith(QStringLiteral("links 7\r\nlinks 8\r\n")));
    QVERIFY(e.right.endsWith(QStringLiteral("rechts 11\r\nrechts 12\r\n")));
}

void TestExplanations::missingRow()
{
    const QString path = dir_.filePath(QStringLiteral("gat.mdb"));
    QVERIFY(makeDatabase(path, {kFixtureSchema}, numberedRows({129, 132})));

    const Explanation e = readExplanation(path, kKeyBaseA2, 5);
    QVERIFY2(e.ok(), qPrintable(e.detail));
    QCOMPARE(e.left, QStringLiteral("L127\r\nL128\r\n \r\nL130\r\nL131\r\n \r\n"));
    QCOMPARE(e.right, QStringLiteral("R127\r\nR128\r\n \r\nR130\r\nR131\r\n \r\n"));

    // A question outside every range reads no rows at all: six blank lines.
    const Explanation outside = readExplanation(path, kKeyBaseB2, 20);
    // Question 20 asks for keys from 240 + 120 + 1 = 361, beyond the last key 294. That is still a
    // success, unlike a table without rows, which unreadableDatabase() expects to be refused.
    QVERIFY(outside.ok());
    QCOMPARE(outside.left, QStringLiteral(" \r\n").repeated(kExplanationLines));
}

// SQLite normally creates a database that does not exist when it is opened, so the lookup has to
// report the missing file without leaving one behind.
void TestExplanations::missingFileCreatesNothing()
{
    // A folder of its own, because dir_ already holds other files and the test checks that nothing
    // appeared.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    rlv::platform::setProgramFolder(empty.path());

    const Explanation e = ophalen_toelichting(kKeyBaseA1, 3);
    QCOMPARE(e.status, ExplanationStatus::FileMissing);
    QVERIFY(!e.ok());
    QVERIFY(e.left.isEmpty());
    QVERIFY(e.right.isEmpty());
    // The caption is filled in on failure too, so the window can still say which question was
    // asked for.
    QCOMPARE(e.caption, QStringLiteral("Toelichting vraag  3"));
    QVERIFY(!explanationErrorMessage(e.status).isEmpty());

    // Nothing was created in the folder: no empty database, no journal.
    QCOMPARE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QVERIFY(!QFile::exists(empty.filePath(QStringLiteral("vrg_toel.mdb"))));
}

// Each kind puts something else at the path of the database. All of them must end in the status
// Unreadable, with the cause in detail.
void TestExplanations::unreadableDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("empty file") << "emptyfile";
    QTest::newRow("truncated database") << "truncated";
    QTest::newRow("no table vrg_data") << "notable";
    QTest::newRow("two fields") << "twofields";
    QTest::newRow("no primary key") << "nokey";
    QTest::newRow("table without rows") << "norows";
    QTest::newRow("folder in its place") << "folder";
}

void TestExplanations::unreadableDatabase()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("vrg_toel.mdb"));

    if (kind == QLatin1String("garbage")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        // A fixed pattern gives the same bytes in every run and does not begin with the header of
        // an SQLite file.
        for (int i = 0; i < 8192; ++i)
            bytes.append(char((i * 37 + 11) & 0xff));
        f.write(bytes);
    } else if (kind == QLatin1String("emptyfile")) {
        QFile f(path);
        // SQLite accepts a file of zero bytes as an empty database, so opening it can succeed; the
        // fault shows in the absent table.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("truncated")) {
        QVERIFY(QFile::copy(numbered_, path));
        QFile f(path);
        // With a file of one page the resize below would lengthen it instead of cutting it.
        QVERIFY(f.size() > 4096);
        QVERIFY(f.resize(4096 + 100)); // the header page and a torn fragment of the next
    } else if (kind == QLatin1String("notable")) {
        QVERIFY(makeDatabase(path, {QStringLiteral("CREATE TABLE andere (nr INTEGER PRIMARY KEY, a TEXT, b TEXT)")}, {}));
    } else if (kind == QLatin1String("twofields")) {
        // The row for key 7 exists but has no third field, so finding the key is not enough.
        QVERIFY(makeDatabase(path, {QStringLiteral("CREATE TABLE vrg_data (nr INTEGER PRIMARY KEY, a TEXT)"),
                                    QStringLiteral("INSERT INTO vrg_data VALUES (7, 'x')")},
                             {}));
    } else if (kind == QLatin1String("nokey")) {
        // All rows are present here. The table is refused because nr is not its primary key, by
        // which the lookup seeks.
        QVERIFY(makeDatabase(path, {QStringLiteral("CREATE TABLE vrg_data (nr INTEGER, a TEXT, b TEXT)")},
                             numberedRows()));
    } else if (kind == QLatin1String("norows")) {
        QVERIFY(makeDatabase(path, {kFixtureSchema}, {}));
    } else if (kind == QLatin1String("folder")) {
        // Creates a folder that bears the name of the database file.
        QVERIFY(QDir().mkpath(path));
    }
    // For the folder this is the empty hash, and the comparison at the end then expects an empty
    // one again.
    const QByteArray before = fileHash(path);

    rlv::platform::setProgramFolder(folder.path());
    const Explanation e = ophalen_toelichting(kKeyBaseA1, 1);
    QCOMPARE(e.status, ExplanationStatus::Unreadable);
    QVERIFY(!e.detail.isEmpty());
    QVERIFY(e.left.isEmpty());
    QVERIFY(e.right.isEmpty());
    QCOMPARE(e.caption, QStringLiteral("Toelichting vraag  1"));
    const QString message = explanationErrorMessage(e.status);
    QVERIFY(!message.isEmpty());
    // A missing file and an unreadable one must be told apart by the message alone.
    QVERIFY(message != explanationErrorMessage(ExplanationStatus::FileMissing));

    // The file is as it was and nothing was added next to it.
    QCOMPARE(fileHash(path), before);
    // Hidden entries are listed too, so a journal left by SQLite would show.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("vrg_toel.mdb")});
}

void TestExplanations::lookupLeavesFileUntouched()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("vrg_toel.mdb"));
    QVERIFY(QFile::copy(numbered_, path));
    const QByteArray before = fileHash(path);
    // The time is kept next to the hash because a rewrite with the same bytes would not change the
    // hash.
    const QDateTime modified = QFileInfo(path).lastModified();

    rlv::platform::setProgramFolder(folder.path());
    // Each lookup opens and closes the database on its own; the same
    // statement read twice gives the same texts.
    const Explanation first = ophalen_toelichting(kKeyBaseB1, 4);
    // The connection has to be gone right after the first call, before the second opens its own.
    QVERIFY(noLookupConnectionsLeft());
    const Explanation again = ophalen_toelichting(kKeyBaseB1, 4);
    QVERIFY(first.ok());
    QCOMPARE(again.left, first.left);
    QCOMPARE(again.right, first.right);

    QCOMPARE(fileHash(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("vrg_toel.mdb")});
}

// Reads the file with plain SQL, because the lookup turns a missing row into a blank line and
// would not report it.
void TestExplanations::builtDatabaseHasEveryRow()
{
    const QString path = QDir(QStringLiteral(RLV_PROGRAM_DIR)).filePath(explanationsFileName());
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));

    const QString name = QStringLiteral("gebouwd");
    {
        // The inner block destroys db and the query before removeDatabase() is called; Qt warns
        // that a connection is still in use when copies of it exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Read-only, so the test cannot create or change the built file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("SELECT * FROM vrg_data WHERE sleutel = ?")));
        for (int key = kFirstExplanationKey; key <= kLastExplanationKey; ++key) {
            q.bindValue(0, key);
            QVERIFY(q.exec());
            QVERIFY2(q.next(), qPrintable(QStringLiteral("geen rij voor sleutel %1").arg(key)));
            const QString left = q.value(1).toString();
            const QString right = q.value(2).toString();
            // An empty cell has to be stored as "#", not as null or an empty text.
            QVERIFY2(!q.value(1).isNull() && !left.isEmpty(), qPrintable(QString::number(key)));
            QVERIFY2(!q.value(2).isNull() && !right.isEmpty(), qPrintable(QString::number(key)));
            // One side may be marked empty, but not both: each row has to show something.
            QVERIFY2(!left.startsWith(QLatin1Char('#')) || !right.startsWith(QLatin1Char('#')),
                     qPrintable(QStringLiteral("sleutel %1 heeft geen tekst").arg(key)));
            // Releases the finished result, so the prepared query can be bound to the next key.
            q.finish();
        }
        // No rows may exist outside 7 to 294, since no statement would read them.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM vrg_data WHERE sleutel < 7 OR sleutel > 294")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void TestExplanations::builtDatabaseThroughLookup()
{
    rlv::platform::setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    const QList<QPair<int, int>> questionnaires = {
        {kKeyBaseA1, 16}, {kKeyBaseA2, 8}, {kKeyBaseB1, 16}, {kKeyBaseB2, 8}};
    for (const auto& [base, questions] : questionnaires) {
        for (int q = 1; q <= questions; ++q) {
            const Explanation e = ophalen_toelichting(base, q);
            QVERIFY2(e.ok(), qPrintable(e.detail));
            const QStringList left = e.left.split(kCrLf);
            const QStringList right = e.right.split(kCrLf);
            // Splitting six lines that each end in CR LF gives seven parts, the last one empty. A
            // line break inside a cell would raise the count and fail here.
            QCOMPARE(left.size(), kExplanationLines + 1); // the text ends with CR LF
            QCOMPARE(right.size(), kExplanationLines + 1);
            // Only the first six parts are lines of the explanation. A missing row would show as a
            // blank on both sides, so this also catches a gap in the keys.
            for (int line = 0; line < kExplanationLines; ++line)
                QVERIFY2(left.at(line) != QLatin1String(" ") || right.at(line) != QLatin1String(" "),
                         qPrintable(QStringLiteral("basis %1 vraag %2 regel %3 is leeg").arg(base).arg(q).arg(line + 1)));
        }
    }
}

QTEST_GUILESS_MAIN(TestExplanations)
#include "tst_explanations.moc"
