#include "questionnaires/explanations.h"

#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/regularfile.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <atomic>

namespace rlv::questionnaires {

namespace {

const QString kTable = QStringLiteral("vrg_data");
const QString kCrLf = QStringLiteral("\r\n");

// Every lookup opens the database under a name of its own, so a lookup can
// never pick up or disturb a connection of another lookup.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("rlv_vrg_toel_%1").arg(++counter);
}

// A cell as the panel shows it: "#" at the start, an empty text and a null
// all stand for an empty cell, shown as one blank.
QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral(" ");
    const QString text = value.toString();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return QStringLiteral(" ");
    return text;
}

bool fail(Explanation* result, const QString& detail)
{
    result->status = ExplanationStatus::Unreadable;
    result->detail = detail;
    result->left.clear();
    result->right.clear();
    return false;
}

// The steps of the lookup on an added, not yet opened connection. Every
// query object lives inside this function, so the connection is free to be
// removed when it returns.
bool readRows(QSqlDatabase& db, const QString& path, int keyBase, int question, Explanation* result)
{
    // Open the database, read-only: SQLite would otherwise create a missing
    // file and could write to an existing one.
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        return fail(result, QStringLiteral("openen mislukt: %1").arg(db.lastError().text()));

    // Open the table. This is also where a file that is no database at all
    // shows itself, since SQLite reads the file only when it is first used.
    QSqlQuery table(db);
    table.setForwardOnly(true);
    if (!table.exec(QStringLiteral("SELECT * FROM vrg_data LIMIT 1")))
        return fail(result, QStringLiteral("tabel %1 onleesbaar: %2").arg(kTable, table.lastError().text()));
    const QSqlRecord fields = table.record();
    if (fields.count() < 3)
        return fail(result, QStringLiteral("tabel %1 heeft %2 velden, nodig zijn er 3").arg(kTable).arg(fields.count()));

    // The primary key is the key the rows are sought by.
    const QSqlIndex primaryKey = db.primaryIndex(kTable);
    if (primaryKey.count() != 1)
        return fail(result, QStringLiteral("tabel %1 heeft geen primaire sleutel uit één veld").arg(kTable));

    // A table without rows has no current row to start from.
    if (!table.next())
        return fail(result, QStringLiteral("tabel %1 is leeg").arg(kTable));
    table.finish();

    // Fields 1 and 2 by position; the names come from the file itself and
    // are quoted as identifiers, the key is a bound value.
    const QSqlDriver* driver = db.driver();
    const auto name = [driver](const QString& field) {
        return driver->escapeIdentifier(field, QSqlDriver::FieldName);
    };
    QSqlQuery seek(db);
    seek.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                            .arg(name(fields.fieldName(1)), name(fields.fieldName(2)),
                                 driver->escapeIdentifier(kTable, QSqlDriver::TableName),
                                 name(primaryKey.fieldName(0)));
    if (!seek.prepare(sql))
        return fail(result, QStringLiteral("zoekvraag onbruikbaar: %1").arg(seek.lastError().text()));

    QString left;
    QString right;
    for (int line = 1; line <= kExplanationLines; ++line) {
        seek.bindValue(0, explanationKey(keyBase, question, line));
        if (!seek.exec())
            return fail(result, QStringLiteral("regel %1 onleesbaar: %2")
                                    .arg(explanationKey(keyBase, question, line))
                                    .arg(seek.lastError().text()));
        if (seek.next()) {
            left += cellText(seek.value(0)) + kCrLf;
            right += cellText(seek.value(1)) + kCrLf;
        } else {
            // A key without a row shows as a blank line in both columns.
            left += QStringLiteral(" ") + kCrLf;
            right += QStringLiteral(" ") + kCrLf;
        }
        seek.finish();
    }

    result->left = left;
    result->right = right;
    return true;
}

} // namespace

int explanationKeyBase(const QString& huidigeVragenlijst)
{
    if (huidigeVragenlijst == QLatin1String("A1_vragenlijst"))
        return kKeyBaseA1;
    if (huidigeVragenlijst == QLatin1String("A2_vragenlijst"))
        return kKeyBaseA2;
    if (huidigeVragenlijst == QLatin1String("B1_vragenlijst"))
        return kKeyBaseB1;
    if (huidigeVragenlijst == QLatin1String("B2_vragenlijst"))
        return kKeyBaseB2;
    return -1;
}

QString explanationsFileName()
{
    return QStringLiteral("vrg_toel.mdb");
}

QString explanationCaption(int question)
{
    return QStringLiteral("Toelichting vraag ") + platform::numText(static_cast<long long>(question));
}

Explanation readExplanation(const QString& databasePath, int keyBase, int question)
{
    Explanation result;
    result.caption = explanationCaption(question);

    const QFileInfo file(databasePath);
    if (!file.exists()) {
        result.status = ExplanationStatus::FileMissing;
        result.detail = QStringLiteral("bestand '%1' bestaat niet").arg(databasePath);
        return result;
    }
    if (!platform::isRegularFile(databasePath)) {
        fail(&result, QStringLiteral("'%1' is geen bestand").arg(databasePath));
        return result;
    }

    const QString connection = nextConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        if (!db.isValid())
            fail(&result, QStringLiteral("het SQLite-stuurprogramma van Qt ontbreekt"));
        else
            readRows(db, databasePath, keyBase, question, &result);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

Explanation ophalen_toelichting(int keyBase, int question)
{
    return readExplanation(platform::programFile(explanationsFileName()), keyBase, question);
}

QString explanationErrorMessage(ExplanationStatus status)
{
    const QString after = QStringLiteral("\r\nDe vragen kunnen wel worden beantwoord, maar zonder toelichting.");
    switch (status) {
    case ExplanationStatus::Ok:
        return QString();
    case ExplanationStatus::FileMissing:
        return QStringLiteral("Het bestand met de toelichtingen (vrg_toel.mdb) staat niet in de programmamap.") + after;
    case ExplanationStatus::Unreadable:
        return QStringLiteral("Het bestand met de toelichtingen (vrg_toel.mdb) kan niet worden gelezen.") + after;
    }
    return QString();
}

} // namespace rlv::questionnaires
