/*
 * Turns the text source of the rules into checked rows and moves those rows into and out of a
 * database table. Parsing collects faults line by line instead of stopping at the first, then
 * looks for absent rows, and hands back rows only if the error list stayed empty. Writing and
 * reading share one field list and one table name, so what is written can be read back and
 * compared row by row.
 */
#include "rulessource.h"

#include "platform/utf8.h"
#include "report/composition.h"
#include "report/rules.h"
#include "sqlitetable.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <algorithm>

namespace rlv::dbgen {

QList<RuleRow> parseRulesSource(const QByteArray& source, QStringList* errors)
{
    errors->clear();
    const std::optional<QString> decoded = platform::decodeUtf8(source);
    if (!decoded) {
        errors->append(QStringLiteral("de bron is geen geldige UTF-8-tekst"));
        return {};
    }
    const QString text = *decoded;
    const QList<int> readable = report::readableRows();
    const QSet<int> wanted(readable.cbegin(), readable.cend());
    QHash<int, int> lineOf;
    QList<RuleRow> rows;
    const auto error = [errors](int line, const QString& message) {
        // The message is filled in last, so a "%1" inside it is left as it is.
        errors->append(QStringLiteral("regel %1: %2").arg(line).arg(message));
    };

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        QString raw = lines.at(i);
        // With CRLF line ends the split leaves a "\r", which would otherwise end up in the stored
        // text and make "#\r" differ from "#".
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (raw.trimmed().isEmpty())
            continue;
        // Only the first bar separates: "12|a|b" gives row 12 with text "a|b". A bar at position 0
        // has no number before it and is refused.
        const qsizetype bar = raw.indexOf(QLatin1Char('|'));
        bool numberOk = false;
        const int number = bar > 0 ? raw.left(bar).trimmed().toInt(&numberOk) : 0;
        if (!numberOk) {
            error(line, QStringLiteral("een regel is '<nummer>|<tekst>'"));
            continue;
        }
        if (lineOf.contains(number)) {
            error(line, QStringLiteral("rij %1 staat er al op regel %2").arg(number).arg(lineOf.value(number)));
            continue;
        }
        // Recorded before the text is checked, so a row with a faulty text is not reported as
        // missing as well.
        lineOf.insert(number, line);
        if (!wanted.contains(number)) {
            error(line, QStringLiteral("rij %1 wordt door het verslag nooit gelezen").arg(number));
            continue;
        }
        QString body = raw.mid(bar + 1);
        // Trailing spaces go, leading ones stay; "12|# " therefore still counts as a lone "#".
        while (body.endsWith(QLatin1Char(' ')))
            body.chop(1);
        if (body.isEmpty()) {
            error(line, QStringLiteral("rij %1 is leeg; gebruik '#' voor een lege regel").arg(number));
            continue;
        }
        if (body.startsWith(QLatin1Char('#'))) {
            if (body != QLatin1String("#"))
                error(line, QStringLiteral("rij %1 begint met '#' en zou leeg getoond worden").arg(number));
            else
                rows.append({number, body});
            continue;
        }
        // The checks run on the converted text, the form that goes into the database.
        const QString stored = report::rowTextSevenBit(body);
        const QStringList problems = report::rowTextProblems(stored);
        for (const QString& p : problems)
            error(line, QStringLiteral("rij %1 %2").arg(number).arg(p));
        if (problems.isEmpty())
            rows.append({number, stored});
    }
    QList<int> missing;
    for (int number : readable)
        if (!lineOf.contains(number))
            missing << number;
    if (!missing.isEmpty()) {
        QStringList numbers;
        for (int n : missing)
            numbers << QString::number(n);
        errors->append(QStringLiteral("rijen ontbreken: %1").arg(numbers.join(QStringLiteral(", "))));
    }
    if (!errors->isEmpty())
        return {};
    // Source lines may stand in any order; numbers are unique here, so the result is fully
    // determined.
    std::sort(rows.begin(), rows.end(), [](const RuleRow& a, const RuleRow& b) { return a.number < b.number; });
    return rows;
}

namespace {
// The order must match the values appended in writeRulesDatabase and the positions read in
// readRulesDatabase.
const QStringList kRuleFields = {QStringLiteral("regel"), QStringLiteral("tekst")};
}

bool writeRulesDatabase(const QList<RuleRow>& rows, const QString& path, QString* error)
{
    QList<QVariantList> values;
    for (const RuleRow& row : rows)
        values.append({row.number, row.text});
    return writeTable(path, report::rulesTableName(), kRuleFields, values, error);
}

bool readRulesDatabase(const QString& path, QList<RuleRow>* rows, QString* error)
{
    rows->clear();
    QList<QVariantList> values;
    if (!readTable(path, report::rulesTableName(), kRuleFields, &values, error))
        return false;
    for (const QVariantList& v : values)
        rows->append(RuleRow{v.at(0).toInt(), v.at(1).toString()});
    return true;
}

} // namespace rlv::dbgen
