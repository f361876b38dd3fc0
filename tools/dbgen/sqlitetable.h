// Writing and reading back the one table of a database file that rlv_dbgen
// makes: field 0 the integer primary key, the other fields text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace rlv::dbgen {

// Creates a new SQLite file at path (which must not exist) holding table
// with the given fields (the first the integer key) and the rows, each a
// list of values in field order. Fixed settings, so the same rows always
// give the same bytes. On failure no file is left behind.
bool writeTable(const QString& path, const QString& table, const QStringList& fields, const QList<QVariantList>& rows,
                QString* error);

// Every row of that table, in key order, read over a read-only connection.
bool readTable(const QString& path, const QString& table, const QStringList& fields, QList<QVariantList>* rows,
               QString* error);

} // namespace rlv::dbgen
