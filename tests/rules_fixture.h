// A small rules database for tests: made in a temporary folder, field
// names unlike the shipped file's (the lookup reads by position and seeks
// by the primary key).
#pragma once

#include "report/composition.h"

#include "sqlite_fixture.h"

#include <QPair>

namespace fixture {

using RuleRows = QList<QPair<QVariant, QVariant>>;

inline bool makeRulesDatabase(const QString& path, const RuleRows& rows,
                              const QString& schema = QStringLiteral("CREATE TABLE rlv_data_regels (nr INTEGER PRIMARY KEY, tekst TEXT)"))
{
    QList<QVariantList> values;
    for (const auto& r : rows)
        values.append({r.first, r.second});
    return makeSqliteFile(path, {schema}, values, QStringLiteral("INSERT INTO rlv_data_regels VALUES (?, ?)"));
}

// Every row the report reads, each naming itself ("R23"); the rows of an
// A or B section heading hold a heading group, the "#" rows are "#".
inline RuleRows numberedRules()
{
    RuleRows rows;
    for (int n : rlv::report::readableRows()) {
        QString text = QStringLiteral("R%1").arg(n);
        if (n == 12 || n == 13 || n == 40 || n == 420)
            text = QStringLiteral("#");
        else if (n == 23 || n == 41 || (n >= 4 && n <= 11))
            text = QStringLiteral("{\\cf1 Kop %1}").arg(n);
        rows.append({n, text});
    }
    return rows;
}

} // namespace fixture
