// rlv_dbgen <source> <database>
// rlv_dbgen --regels <source> <database>
//
// Builds the explanations database (or, with --regels, the rules database
// of the report) from its readable source. The source is
// checked first; any fault is reported with its line and nothing is written.
// The database is written next to its target, read back and compared, and
// only then put in place, so a failed run never leaves a half-made file.

#include "explanationsource.h"
#include "rulessource.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int failWith(const QString& message)
{
    std::fprintf(stderr, "rlv_dbgen: %s\n", qUtf8Printable(message));
    return 1;
}

bool sameRows(const QList<rlv::dbgen::RuleRow>& a, const QList<rlv::dbgen::RuleRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].number != b[i].number || a[i].text != b[i].text)
            return false;
    return true;
}

bool sameRows(const QList<rlv::dbgen::ExplanationRow>& a, const QList<rlv::dbgen::ExplanationRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].left != b[i].left || a[i].right != b[i].right)
            return false;
    return true;
}

// Writes next to the target, reads back and compares, then puts it in place.
template <typename Row>
int build(const QList<Row>& rows, const QString& target,
          bool (*write)(const QList<Row>&, const QString&, QString*),
          bool (*read)(const QString&, QList<Row>*, QString*))
{
    const QString temporary = target + QStringLiteral(".nieuw");
    QFile::remove(temporary);
    QString error;
    if (!write(rows, temporary, &error))
        return failWith(error);

    QList<Row> readBack;
    if (!read(temporary, &readBack, &error) || !sameRows(rows, readBack)) {
        QFile::remove(temporary);
        return failWith(error.isEmpty() ? QStringLiteral("teruggelezen database wijkt af van de bron") : error);
    }

    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(temporary);
        return failWith(QStringLiteral("kan oude '%1' niet vervangen").arg(target));
    }
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return failWith(QStringLiteral("kan '%1' niet op zijn plaats zetten").arg(target));
    }
    return 0;
}

int reportErrors(const QString& sourcePath, const QStringList& errors)
{
    for (const QString& e : errors)
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(sourcePath), qUtf8Printable(e));
    return failWith(QStringLiteral("%1 fout(en) in de bron, geen database gemaakt").arg(errors.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool rules = args.size() == 4 && args.at(1) == QLatin1String("--regels");
    if (rules)
        args.removeAt(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "gebruik: rlv_dbgen [--regels] <bronbestand> <database>\n");
        return 2;
    }
    const QString sourcePath = args.at(1);
    const QString target = args.at(2);

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("kan bron '%1' niet openen: %2").arg(sourcePath, source.errorString()));
    QStringList errors;
    if (rules) {
        const QList<rlv::dbgen::RuleRow> rows = rlv::dbgen::parseRulesSource(source.readAll(), &errors);
        if (!errors.isEmpty())
            return reportErrors(sourcePath, errors);
        return build(rows, target, rlv::dbgen::writeRulesDatabase, rlv::dbgen::readRulesDatabase);
    }
    const QList<rlv::dbgen::ExplanationRow> rows = rlv::dbgen::parseExplanationSource(source.readAll(), &errors);
    if (!errors.isEmpty())
        return reportErrors(sourcePath, errors);
    return build(rows, target, rlv::dbgen::writeExplanationDatabase, rlv::dbgen::readExplanationDatabase);
}
