// Small database files for tests, made with plain SQL.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace fixture {

// Runs the statements on a new file at path, then inserts each row (its
// values bound in order) with the insert statement.
inline bool makeSqliteFile(const QString& path, const QStringList& statements, const QList<QVariantList>& rows,
                           const QString& insert)
{
    static int counter = 0;
    const QString name = QStringLiteral("sqlite_fixture_%1").arg(++counter);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& s : statements)
            ok = ok && q.exec(s);
        if (ok && !rows.isEmpty()) {
            ok = db.transaction() && q.prepare(insert);
            for (const QVariantList& r : rows) {
                for (qsizetype i = 0; i < r.size(); ++i)
                    q.bindValue(int(i), r.at(i));
                ok = ok && q.exec();
            }
            ok = db.commit() && ok;
        }
        if (!ok)
            qWarning("fixture: %s", qUtf8Printable(q.lastError().text()));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace fixture
