#include "platform/keyedtable.h"

#include "platform/regularfile.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <optional>

namespace rlv::platform {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("rlv_tabel_%1").arg(++counter);
}

} // namespace

struct KeyedTable::Connection {
    QString name;
    QSqlDatabase db;
    std::optional<QSqlQuery> seek;

    ~Connection()
    {
        seek.reset();
        if (db.isValid())
            db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

KeyedTable::KeyedTable(const QString& path, const QString& table, int minFields) : m_fields(minFields)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        m_status = Status::FileMissing;
        m_detail = QStringLiteral("bestand '%1' bestaat niet").arg(path);
        return;
    }
    // Only a regular file: a FIFO or a device of that name would block or
    // flood the reader.
    if (!isRegularFile(path)) {
        m_detail = QStringLiteral("'%1' is geen bestand").arg(path);
        return;
    }

    m_connection = std::make_unique<Connection>();
    Connection& c = *m_connection;
    c.name = nextConnectionName();
    c.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c.name);
    if (!c.db.isValid()) {
        m_detail = QStringLiteral("het SQLite-stuurprogramma van Qt ontbreekt");
        return;
    }
    // Read-only: SQLite would otherwise create a missing file and could
    // write to an existing one.
    c.db.setDatabaseName(path);
    c.db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!c.db.open()) {
        m_detail = QStringLiteral("openen mislukt: %1").arg(c.db.lastError().text());
        return;
    }

    // Opening the table is also where a file that is no database at all
    // shows itself, since SQLite reads the file only when it is first used.
    const QSqlDriver* driver = c.db.driver();
    const QString tableName = driver->escapeIdentifier(table, QSqlDriver::TableName);
    QSqlRecord fields;
    {
        QSqlQuery first(c.db);
        first.setForwardOnly(true);
        if (!first.exec(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(tableName))) {
            m_detail = QStringLiteral("tabel %1 onleesbaar: %2").arg(table, first.lastError().text());
            return;
        }
        fields = first.record();
        if (fields.count() < minFields) {
            m_detail = QStringLiteral("tabel %1 heeft %2 velden, nodig zijn er %3").arg(table).arg(fields.count()).arg(minFields);
            return;
        }
        // A table without rows has no current row to start from.
        if (!first.next()) {
            m_detail = QStringLiteral("tabel %1 is leeg").arg(table);
            return;
        }
    }
    const QSqlIndex primaryKey = c.db.primaryIndex(table);
    if (primaryKey.count() != 1) {
        m_detail = QStringLiteral("tabel %1 heeft geen primaire sleutel uit één veld").arg(table);
        return;
    }

    // Fields by position; their names come from the file itself and are
    // quoted as identifiers, the key is a bound value.
    QStringList wanted;
    for (int i = 1; i < minFields; ++i)
        wanted << driver->escapeIdentifier(fields.fieldName(i), QSqlDriver::FieldName);
    c.seek.emplace(c.db);
    c.seek->setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(wanted.join(QStringLiteral(", ")), tableName,
                                 driver->escapeIdentifier(primaryKey.fieldName(0), QSqlDriver::FieldName));
    if (!c.seek->prepare(sql)) {
        m_detail = QStringLiteral("zoekvraag onbruikbaar: %1").arg(c.seek->lastError().text());
        return;
    }
    m_status = Status::Ok;
}

KeyedTable::~KeyedTable() = default;

bool KeyedTable::seek(int key, QList<QVariant>* fields)
{
    fields->clear();
    if (!ok())
        return false;
    QSqlQuery& q = *m_connection->seek;
    q.bindValue(0, key);
    if (!q.exec()) {
        m_detail = QStringLiteral("rij %1 onleesbaar: %2").arg(key).arg(q.lastError().text());
        return false;
    }
    if (q.next())
        for (int i = 0; i + 1 < m_fields; ++i)
            fields->append(q.value(i));
    q.finish();
    return true;
}

} // namespace rlv::platform
