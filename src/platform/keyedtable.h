// A read-only connection to one table of a database file in which rows are
// sought by an integer primary key and fields are read by position, as the
// program's two text databases are laid out.
//
// Opening never creates or changes the file. Each object opens a connection
// of its own and removes it again when it goes, so two readers never share
// or disturb one connection.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace rlv::platform {

class KeyedTable {
public:
    enum class Status {
        Ok,
        FileMissing, // no such file
        Unreadable,  // no database, no such table, too few fields, no one-field
                     // primary key, or no rows at all
    };

    // Opens table in the database file at path and checks that it has at
    // least minFields fields, a primary key of one field and a first row.
    KeyedTable(const QString& path, const QString& table, int minFields);
    ~KeyedTable();
    KeyedTable(const KeyedTable&) = delete;
    KeyedTable& operator=(const KeyedTable&) = delete;

    Status status() const { return m_status; }
    bool ok() const { return m_status == Status::Ok; }
    // The technical reason when not ok (for logs and tools, not for users).
    QString detail() const { return m_detail; }

    // Seeks the row with that key. *fields receives its fields 1 ..
    // minFields-1 (field 0 is the key; a null field is a null QVariant), or
    // nothing when there is no such row. False when the seek itself failed
    // (detail() says why).
    bool seek(int key, QList<QVariant>* fields);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
    Status m_status = Status::Unreadable;
    QString m_detail;
    int m_fields = 0;
};

} // namespace rlv::platform
