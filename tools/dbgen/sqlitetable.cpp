/*
 * Writes a table into a new SQLite file and reads it back through Qt's SQL classes. Both public
 * functions open a named connection of their own, work inside a block, and remove the connection
 * after it. Writing sets the file's settings, creates the table and inserts the rows in one
 * transaction; a failure on the way deletes the file. Errors come back as text through the error
 * pointer, which must not be null.
 */
#include "sqlitetable.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace rlv::dbgen {

namespace {

bool exec(QSqlQuery& query, const QString& sql, QString* error)
{
    if (query.exec(sql))
        return true;
    *error = QStringLiteral("'%1' mislukt: %2").arg(sql, query.lastError().text());
    return false;
}

// Needs at least one field, and rows with one value per field in the same order. On false the
// caller discards the file, so a table already created need not be dropped.
bool writeRows(QSqlDatabase& db, const QString& table, const QStringList& fields, const QList<QVariantList>& rows,
               QString* error)
{
    // For the fields "regel" and "tekst" this gives "regel INTEGER PRIMARY KEY, tekst TEXT NOT
    // NULL".
    QStringList columns{fields.first() + QStringLiteral(" INTEGER PRIMARY KEY")};
    for (qsizetype i = 1; i < fields.size(); ++i)
        columns << fields.at(i) + QStringLiteral(" TEXT NOT NULL");
    QSqlQuery query(db);
    if (!exec(query, QStringLiteral("PRAGMA page_size = 4096"), error)
        || !exec(query, QStringLiteral("PRAGMA journal_mode = DELETE"), error)
        || !exec(query, QStringLiteral("PRAGMA encoding = 'UTF-8'"), error)
        || !exec(query, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))), error))
        return false;

    if (!db.transaction()) {
        *error = QStringLiteral("transactie mislukt: %1").arg(db.lastError().text());
        return false;
    }
    QSqlQuery insert(db);
    // Values are bound, but names cannot be, so table and field names go into the SQL as they are.
    // Two fields give "?, ?".
    const QString marks = QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(QStringLiteral(", ")), marks))) {
        *error = QStringLiteral("invoegen onmogelijk: %1").arg(insert.lastError().text());
        db.rollback();
        return false;
    }
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            insert.bindValue(int(i), row.at(i));
        if (!insert.exec()) {
            *error = QStringLiteral("sleutel %1 niet opgeslagen: %2").arg(row.value(0).toInt()).arg(insert.lastError().text());
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = QStringLiteral("opslaan mislukt: %1").arg(db.lastError().text());
        return false;
    }
    return true;
}

} // namespace

bool writeTable(const QString& path, const QString& table, const QStringList& fields, const QList<QVariantList>& rows,
                QString* error)
{
    // Checked before opening, since SQLite would open an existing file and the cleanup below would
    // then delete it.
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("'%1' bestaat al").arg(path);
        return false;
    }
    const QString connection = QStringLiteral("rlv_dbgen_schrijven");
    // The block makes db go out of scope before removeDatabase, which Qt requires; ok lives
    // outside it to carry the result.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.isValid())
            *error = QStringLiteral("het SQLite-stuurprogramma van Qt ontbreekt");
        else if (!db.open())
            *error = QStringLiteral("kan '%1' niet aanmaken: %2").arg(path, db.lastError().text());
        else
            ok = writeRows(db, table, fields, rows, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Comes after the connection is closed, because Windows does not delete a file that is still
    // open.
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool readTable(const QString& path, const QString& table, const QStringList& fields, QList<QVariantList>* rows,
               QString* error)
{
    rows->clear();
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("'%1' bestaat niet").arg(path);
        return false;
    }
    const QString connection = QStringLiteral("rlv_dbgen_lezen");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Connect options take effect only when set before open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = QStringLiteral("kan '%1' niet openen: %2").arg(path, db.lastError().text());
        } else {
            QSqlQuery query(db);
            // Must be set before the query runs; rows are then fetched one by one without being
            // cached.
            query.setForwardOnly(true);
            ok = exec(query,
                      QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(fields.join(QStringLiteral(", ")), table, fields.first()),
                      error);
            // A failed SELECT leaves ok false, so the loop is skipped and rows stays empty.
            while (ok && query.next()) {
                QVariantList row;
                for (int i = 0; i < fields.size(); ++i)
                    row << query.value(i);
                rows->append(row);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace rlv::dbgen
