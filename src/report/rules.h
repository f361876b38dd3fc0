// The rules database "rlv_data.mdb" (table "rlv_data_regels": field 0 the
// integer row number, field 1 the row's rich-text fragment) and the one
// operation that turns a row into a paragraph of the report.
//
// Row conventions: a text beginning with "#" stands for an empty line; a
// heading is the group "{\cf1 ...}", whose text up to the next "}" goes,
// lower-cased, into the editor's heading list.
#pragma once

#include "scores/current_scores.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rlv::report {

// The bare file name, opened from the program's folder.
QString rulesFileName();
QString rulesTableName();

// zoeken_tekst_tussen: inner is the text between the first occurrence of
// open and the next occurrence of close after it (empty when there is
// none); position is where that open starts (from 1) once a close follows
// it, else 0. All comparisons exact.
void zoeken_tekst_tussen(const QString& text, const QString& open, const QString& close, QString* inner,
                         int* position);

// toevoegen_regel on a row text already read: trailing blanks (U+0020)
// removed, a "#" text made one blank, the heading added lower-cased to
// headings, and "\par " and the text appended to werktekst, 7-bit
// (rowTextSevenBit) and kept inside its paragraph (rowTextContained).
void toevoegen_regel(const QString& rowText, QString* werktekst, QStringList* headings);

// A row's rich text with every character outside ASCII written as \'hh
// (Windows-1252, the document's code page) or \uN?, so that it reads back
// as itself. A backslash right before such a character starts no control
// word and is written as "\\".
QString rowTextSevenBit(const QString& text);

// A 7-bit row text that can neither end the document nor take the rows
// after it into one of its groups: a "}" that closes no group of the row is
// dropped, a group the row leaves open is closed at its end, and binary
// data (\binN) that would run on past the row ends with it. A backslash
// that ends a row with open groups is dropped, since it would make the
// first closing brace text. Braces count as the program's reader sees them.
QString rowTextContained(const QString& text);

// What is wrong with a row's text (7-bit rich text) for the program's own
// rules: braces that do not balance, characters outside 7-bit ASCII or
// control characters, control words the reader does not know or that
// belong to the document rather than a row (paragraphs, tables, fonts but
// \f0), formatting outside a group of the row, or nothing that shows.
// Empty when the row is fine. The database maker refuses such rows; the
// report takes a user's rows as they are (toevoegen_regel).
QStringList rowTextProblems(const QString& text);

// The texts of some rows, read over one read-only connection. Either every
// row asked for is there with a non-empty text (any rich text: the lookup
// keeps it inside its paragraph), or problem says, in Dutch, what is
// missing and texts is empty: never another row's text.
struct RuleTexts {
    QHash<int, QString> texts;
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};
RuleTexts readRuleTexts(const QString& databasePath, const QList<int>& rows);

// The composed report of the current child.
struct ComposedReport {
    QString rtf;          // the whole document
    QStringList headings; // for the heading list, in row order
    std::optional<int> teller; // what the outstanding sections leave in teller
    QString problem;      // the message to show when the body could not be read
};

// The document frame, and when scores are in memory the body read from the
// rules database at databasePath. When a row cannot be read the document is
// the frame without a body and problem says why.
ComposedReport composeReport(const ClientData& client, const ScoreSet& scores, const AnswerSet& answers,
                             bool scoresInMemory, const QString& databasePath);

} // namespace rlv::report
