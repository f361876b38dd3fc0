/*
 * Turns the UTF-8 source text of the explanations into rows sorted by key, and writes such rows to
 * a database table or reads them back. Parsing goes line by line through one Parser, which tracks
 * the statement whose heading came last and checks each row against the key that its place there
 * demands. Problems are collected as messages with line numbers, so one run reports as many as it
 * can; a single message is enough to make the result empty. The closing check has to follow the
 * last line, because only then can missing statements and keys be known.
 */
#include "explanationsource.h"

#include "platform/utf8.h"
#include "questionnaires/explanations.h"
#include "sqlitetable.h"

#include <QSet>
#include <QVariant>

#include <algorithm>

namespace rlv::dbgen {

namespace {

using questionnaires::explanationKey;
using questionnaires::kExplanationLines;

struct Questionnaire {
    const char* name;
    int keyBase;
    int questions;
};

// The question counts set which heading numbers are accepted and which statements must be present
// at the end: 16 + 8 + 16 + 8 = 48 headings in a complete source.
constexpr Questionnaire kQuestionnaires[] = {
    {"A1", questionnaires::kKeyBaseA1, 16},
    {"A2", questionnaires::kKeyBaseA2, 8},
    {"B1", questionnaires::kKeyBaseB1, 16},
    {"B2", questionnaires::kKeyBaseB2, 8},
};

// The match is exact and case-sensitive, so "a1" finds nothing. The pointer refers to the constant
// table and stays valid for as long as a Statement holds it.
const Questionnaire* findQuestionnaire(const QString& name)
{
    for (const Questionnaire& q : kQuestionnaires)
        if (name == QLatin1String(q.name))
            return &q;
    return nullptr;
}

// The statement being filled. A null questionnaire means that no valid heading is open; rows
// counts the rows accepted for counting so far, including ones later refused for their key or
// cells.
struct Statement {
    const Questionnaire* questionnaire = nullptr;
    int number = 0;
    int headingLine = 0;
    int rows = 0;
};

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

class Parser {
public:
    explicit Parser(QStringList* errors) : errors_(errors) {}

    void line(int number, const QString& raw)
    {
        const QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
            return;
        if (text.startsWith(QLatin1Char('[')))
            heading(number, text);
        else if (text.at(0).isDigit())
            row(number, text);
        else
            error(number, QStringLiteral("regel niet herkend (commentaar begint met ';', een regel met een sleutel)"));
    }

    // Closes the last statement, which has no following heading to do it, and then checks
    // completeness over the whole source.
    void finish(int lastLine)
    {
        closeStatement();
        for (const Questionnaire& q : kQuestionnaires)
            for (int n = 1; n <= q.questions; ++n)
                if (!seen_.contains(statementId(q, n)))
                    error(lastLine, QStringLiteral("uitspraak [%1 %2] ontbreekt").arg(QLatin1String(q.name)).arg(n));

        // Every key of the range exactly once.
        QSet<int> keys;
        // A row is stored only if its key fits its place, and a statement can be opened only once,
        // so a repeat here means that the key ranges of two statements overlap.
        for (const ExplanationRow& r : std::as_const(rows_)) {
            if (keys.contains(r.key))
                error(lastLine, QStringLiteral("sleutel %1 komt meer dan eens voor").arg(r.key));
            keys.insert(r.key);
        }
        // Missing keys are looked for only when nothing else is wrong: a refused row already has
        // its own message, and its key would otherwise be reported a second time as missing.
        if (errors_->isEmpty())
            for (int key = questionnaires::kFirstExplanationKey; key <= questionnaires::kLastExplanationKey; ++key)
                if (!keys.contains(key))
                    error(lastLine, QStringLiteral("sleutel %1 ontbreekt").arg(key));
    }

    QList<ExplanationRow> rows() const { return rows_; }

private:
    static QString statementId(const Questionnaire& q, int number)
    {
        return QStringLiteral("%1 %2").arg(QLatin1String(q.name)).arg(number);
    }

    void error(int line, const QString& message)
    {
        errors_->append(QStringLiteral("regel %1: %2").arg(line).arg(message));
    }

    // Runs before each heading and once at the end. The shortage is reported at the statement's
    // heading line, and the reset makes rows after a faulty heading count as having none.
    void closeStatement()
    {
        if (current_.questionnaire && current_.rows != kExplanationLines)
            error(current_.headingLine, QStringLiteral("uitspraak [%1] heeft %2 regels, nodig zijn er %3")
                                            .arg(statementId(*current_.questionnaire, current_.number))
                                            .arg(current_.rows)
                                            .arg(kExplanationLines));
        current_ = Statement{};
    }

    void heading(int line, const QString& text)
    {
        closeStatement();
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) {
            error(line, QStringLiteral("kop zonder ']'"));
            return;
        }
        // Skipping empty parts lets extra spaces through. Text after the ']' is ignored.
        const QStringList parts = text.mid(1, close - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const Questionnaire* q = parts.size() == 2 ? findQuestionnaire(parts.at(0)) : nullptr;
        bool numberOk = false;
        const int number = parts.size() == 2 ? parts.at(1).toInt(&numberOk) : 0;
        // The ranges in the message below are plain text, so they have to be changed by hand along
        // with kQuestionnaires.
        if (!q || !numberOk || number < 1 || number > q->questions) {
            error(line, QStringLiteral("kop '%1' noemt geen uitspraak (A1 1..16, A2 1..8, B1 1..16, B2 1..8)")
                            .arg(text.left(close + 1)));
            return;
        }
        // The id is built from the parsed number, not the typed text: "[A1 3]" and "[A1  03]" both
        // give "A1 3", so the second is caught as a duplicate.
        const QString id = statementId(*q, number);
        if (seen_.contains(id)) {
            error(line, QStringLiteral("uitspraak [%1] staat er meer dan eens").arg(id));
            return;
        }
        seen_.insert(id);
        current_ = Statement{q, number, line, 0};
    }

    bool checkCell(int line, const QString& cell, const char* column, int maxLength)
    {
        const QString which = QLatin1String(column);
        if (cell.isEmpty()) {
            error(line, QStringLiteral("%1 cel is leeg; gebruik '#' voor een lege cel").arg(which));
            return false;
        }
        // A lone '#' marks an empty cell and is stored as it stands.
        if (cell.startsWith(QLatin1Char('#')) && cell != QLatin1String("#")) {
            error(line, QStringLiteral("%1 cel begint met '#' en zou leeg getoond worden: '%2'").arg(which, cell));
            return false;
        }
        if (hasControlCharacter(cell)) {
            error(line, QStringLiteral("%1 cel bevat een stuurteken (bijvoorbeeld een tab)").arg(which));
            return false;
        }
        if (cell.size() > maxLength) {
            error(line, QStringLiteral("%1 cel is %2 tekens lang, hoogstens %3 passen op een regel")
                            .arg(which)
                            .arg(cell.size())
                            .arg(maxLength));
            return false;
        }
        return true;
    }

    void row(int line, const QString& text)
    {
        // The bar is always a separator, so a cell's text cannot contain one.
        const QStringList parts = text.split(QLatin1Char('|'));
        if (parts.size() != 3) {
            error(line, QStringLiteral("een regel is '<sleutel> | <links> | <rechts>' (nu %1 delen)").arg(parts.size()));
            return;
        }
        bool keyOk = false;
        const int key = parts.at(0).trimmed().toInt(&keyOk);
        if (!keyOk) {
            error(line, QStringLiteral("sleutel '%1' is geen getal").arg(parts.at(0).trimmed()));
            return;
        }
        if (!current_.questionnaire) {
            error(line, QStringLiteral("sleutel %1 staat niet onder een kop").arg(key));
            return;
        }
        if (current_.rows >= kExplanationLines) {
            error(line, QStringLiteral("uitspraak [%1] heeft meer dan %2 regels")
                            .arg(statementId(*current_.questionnaire, current_.number))
                            .arg(kExplanationLines));
            return;
        }
        // Counted before the key and cells are checked, since the key calculation numbers lines
        // from 1. A row refused below therefore still takes its place: the next row is compared
        // with the right key and no shortage is reported on top.
        ++current_.rows;
        const int expected = explanationKey(current_.questionnaire->keyBase, current_.number, current_.rows);
        if (key != expected) {
            error(line, QStringLiteral("sleutel %1, maar regel %2 van [%3] heeft sleutel %4")
                            .arg(key)
                            .arg(current_.rows)
                            .arg(statementId(*current_.questionnaire, current_.number))
                            .arg(expected));
            return;
        }
        const QString left = parts.at(1).trimmed();
        const QString right = parts.at(2).trimmed();
        // Both cells are checked before returning, so faults on both sides show up in one run.
        const bool leftOk = checkCell(line, left, "linker", kMaxLeftLength);
        const bool rightOk = checkCell(line, right, "rechter", kMaxRightLength);
        if (!leftOk || !rightOk)
            return;
        if (left == QLatin1String("#") && right == QLatin1String("#")) {
            error(line, QStringLiteral("sleutel %1 heeft geen tekst in een van beide cellen").arg(key));
            return;
        }
        rows_.append(ExplanationRow{key, left, right});
    }

    QStringList* errors_;
    QList<ExplanationRow> rows_;
    QSet<QString> seen_;
    Statement current_;
};

} // namespace

QList<ExplanationRow> parseExplanationSource(const QByteArray& source, QStringList* errors)
{
    // Must start empty, because an empty list is what the parser and the test below take as
    // success.
    errors->clear();
    const std::optional<QString> decoded = platform::decodeUtf8(source);
    if (!decoded) {
        errors->append(QStringLiteral("de bron is geen geldige UTF-8-tekst"));
        return {};
    }
    const QString text = *decoded;

    Parser parser(errors);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        parser.line(i + 1, line);
    }
    parser.finish(int(lines.size()));
    if (!errors->isEmpty())
        return {};

    QList<ExplanationRow> rows = parser.rows();
    // Statements may stand in any order in the source; the keys are unique by now, so the order is
    // fully determined.
    std::sort(rows.begin(), rows.end(), [](const ExplanationRow& a, const ExplanationRow& b) { return a.key < b.key; });
    return rows;
}

namespace {
// Writing and reading both rely on this column order: key, left, right.
const QStringList kFields = {QStringLiteral("sleutel"), QStringLiteral("links"), QStringLiteral("rechts")};
}

bool writeExplanationDatabase(const QList<ExplanationRow>& rows, const QString& path, QString* error)
{
    QList<QVariantList> values;
    for (const ExplanationRow& row : rows)
        values.append({row.key, row.left, row.right});
    return writeTable(path, QStringLiteral("vrg_data"), kFields, values, error);
}

// The parser's checks are not repeated here, and on failure the list is left empty.
bool readExplanationDatabase(const QString& path, QList<ExplanationRow>* rows, QString* error)
{
    rows->clear();
    QList<QVariantList> values;
    if (!readTable(path, QStringLiteral("vrg_data"), kFields, &values, error))
        return false;
    for (const QVariantList& v : values)
        rows->append(ExplanationRow{v.at(0).toInt(), v.at(1).toString(), v.at(2).toString()});
    return true;
}

} // namespace rlv::dbgen
