// The readable source of the explanations database and the database made
// from it.
//
// Source (UTF-8): blank lines and lines beginning with ";" are skipped. A
// statement begins with a heading "[<questionnaire> <number>]", optionally
// followed by the statement's text for the reader; the questionnaire is A1,
// A2, B1 or B2. Then follow exactly six rows "<key> | <left> | <right>" with
// the keys of that statement's lines 1 to 6, in order. A cell is never
// empty; "#" alone marks a cell that is shown empty. Every statement of the
// four questionnaires appears once, so the keys run from 7 to 294.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rlv::dbgen {

struct ExplanationRow {
    int key = 0;
    QString left;
    QString right;
};

// Longest cell that still fits on one line of the explanation panel.
inline constexpr int kMaxLeftLength = 14;
inline constexpr int kMaxRightLength = 80;

// Parses and checks the whole source. Returns the rows in key order; on any
// fault returns no rows and one message per fault ("line 12: ...") in errors.
QList<ExplanationRow> parseExplanationSource(const QByteArray& source, QStringList* errors);

// Writes the rows into a new SQLite database at path (which must not exist):
// table "vrg_data" with field 0 the integer primary key, field 1 the left and
// field 2 the right text. The same rows always give the same bytes.
bool writeExplanationDatabase(const QList<ExplanationRow>& rows, const QString& path, QString* error);

// Reads every row of such a database back, in key order.
bool readExplanationDatabase(const QString& path, QList<ExplanationRow>* rows, QString* error);

} // namespace rlv::dbgen
