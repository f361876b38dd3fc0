// The readable source of the rules database "rlv_data.mdb" and the database
// made from it.
//
// Source (UTF-8): one row a line, "<number>|<text>"; blank lines are
// skipped. The text is a fragment of rich text; characters outside 7-bit
// ASCII are stored as \'hh (Windows-1252) or \uN?. The source must hold
// exactly the rows the report can read (report::readableRows()), each with
// a text that shows something ("#" alone for an empty line), braces
// balanced, formatting only inside its own groups, no paragraph words, no
// font but \f0, and only control words the program's reader knows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rlv::dbgen {

struct RuleRow {
    int number = 0;
    QString text; // as stored: 7-bit rich text
};

// Parses and checks the whole source. Returns the rows in number order; on
// any fault returns no rows and one message per fault ("regel 12: ...").
QList<RuleRow> parseRulesSource(const QByteArray& source, QStringList* errors);

// Writes the rows into a new SQLite database at path (which must not
// exist): table "rlv_data_regels" with field 0 the integer primary key and
// field 1 the text.
bool writeRulesDatabase(const QList<RuleRow>& rows, const QString& path, QString* error);
bool readRulesDatabase(const QString& path, QList<RuleRow>* rows, QString* error);

} // namespace rlv::dbgen
