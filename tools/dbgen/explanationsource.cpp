#include "explanationsource.h"

#include "questionnaires/explanations.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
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

constexpr Questionnaire kQuestionnaires[] = {
    {"A1", questionnaires::kKeyBaseA1, 16},
    {"A2", questionnaires::kKeyBaseA2, 8},
    {"B1", questionnaires::kKeyBaseB1, 16},
    {"B2", questionnaires::kKeyBaseB2, 8},
};

const Questionnaire* findQuestionnaire(const QString& name)
{
    for (const Questionnaire& q : kQuestionnaires)
        if (name == QLatin1String(q.name))
            return &q;
    return nullptr;
}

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

    void finish(int lastLine)
    {
        closeStatement();
        for (const Questionnaire& q : kQuestionnaires)
            for (int n = 1; n <= q.questions; ++n)
                if (!seen_.contains(statementId(q, n)))
                    error(lastLine, QStringLiteral("uitspraak [%1 %2] ontbreekt").arg(QLatin1String(q.name)).arg(n));

        // Every key of the range exactly once.
        QSet<int> keys;
        for (const ExplanationRow& r : std::as_const(rows_)) {
            if (keys.contains(r.key))
                error(lastLine, QStringLiteral("sleutel %1 komt meer dan eens voor").arg(r.key));
            keys.insert(r.key);
        }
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
        const QStringList parts = text.mid(1, close - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const Questionnaire* q = parts.size() == 2 ? findQuestionnaire(parts.at(0)) : nullptr;
        bool numberOk = false;
        const int number = parts.size() == 2 ? parts.at(1).toInt(&numberOk) : 0;
        if (!q || !numberOk || number < 1 || number > q->questions) {
            error(line, QStringLiteral("kop '%1' noemt geen uitspraak (A1 1..16, A2 1..8, B1 1..16, B2 1..8)")
                            .arg(text.left(close + 1)));
            return;
        }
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

bool exec(QSqlQuery& query, const QString& sql, QString* error)
{
    if (query.exec(sql))
        return true;
    *error = QStringLiteral("'%1' mislukt: %2").arg(sql, query.lastError().text());
    return false;
}

bool writeRows(QSqlDatabase& db, const QList<ExplanationRow>& rows, QString* error)
{
    QSqlQuery query(db);
    // Fixed settings, so the file does not depend on the library's defaults.
    if (!exec(query, QStringLiteral("PRAGMA page_size = 4096"), error)
        || !exec(query, QStringLiteral("PRAGMA journal_mode = DELETE"), error)
        || !exec(query, QStringLiteral("PRAGMA encoding = 'UTF-8'"), error)
        || !exec(query,
                 QStringLiteral("CREATE TABLE vrg_data ("
                                "sleutel INTEGER PRIMARY KEY, "
                                "links TEXT NOT NULL, "
                                "rechts TEXT NOT NULL)"),
                 error))
        return false;

    if (!db.transaction()) {
        *error = QStringLiteral("transactie mislukt: %1").arg(db.lastError().text());
        return false;
    }
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO vrg_data (sleutel, links, rechts) VALUES (?, ?, ?)"))) {
        *error = QStringLiteral("invoegen onmogelijk: %1").arg(insert.lastError().text());
        db.rollback();
        return false;
    }
    for (const ExplanationRow& row : rows) {
        insert.bindValue(0, row.key);
        insert.bindValue(1, row.left);
        insert.bindValue(2, row.right);
        if (!insert.exec()) {
            *error = QStringLiteral("sleutel %1 niet opgeslagen: %2").arg(row.key).arg(insert.lastError().text());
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

QList<ExplanationRow> parseExplanationSource(const QByteArray& source, QStringList* errors)
{
    errors->clear();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(source);
    if (decoder.hasError()) {
        errors->append(QStringLiteral("de bron is geen geldige UTF-8-tekst"));
        return {};
    }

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
    std::sort(rows.begin(), rows.end(), [](const ExplanationRow& a, const ExplanationRow& b) { return a.key < b.key; });
    return rows;
}

bool writeExplanationDatabase(const QList<ExplanationRow>& rows, const QString& path, QString* error)
{
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("'%1' bestaat al").arg(path);
        return false;
    }
    const QString connection = QStringLiteral("rlv_dbgen_schrijven");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.isValid())
            *error = QStringLiteral("het SQLite-stuurprogramma van Qt ontbreekt");
        else if (!db.open())
            *error = QStringLiteral("kan '%1' niet aanmaken: %2").arg(path, db.lastError().text());
        else
            ok = writeRows(db, rows, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool readExplanationDatabase(const QString& path, QList<ExplanationRow>* rows, QString* error)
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
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = QStringLiteral("kan '%1' niet openen: %2").arg(path, db.lastError().text());
        } else {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            ok = exec(query, QStringLiteral("SELECT sleutel, links, rechts FROM vrg_data ORDER BY sleutel"), error);
            while (ok && query.next())
                rows->append(ExplanationRow{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace rlv::dbgen
