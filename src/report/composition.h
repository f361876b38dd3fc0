// The report and action plan: which rows of the rules database the report
// reads for the current scores, in which order, and the document frame they
// stand in. Everything here is a pure function of the scores; fetching the
// texts and showing the document is done elsewhere.
//
// The report numbers the dimensions 1..8 in table order (slots): leiden,
// zorgen, volgen, afwachten, terugtrekken, protesteren, strijden, winnen.
// Every computation is done in int, so out-of-range values from a
// hand-edited score file can neither overflow nor make a search endless.
#pragma once

#include "scores/current_scores.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace rlv::report {

inline constexpr int kSlots = 8;
// A slot reaching this weighted score stands out.
inline constexpr int kOutstanding = 23;

// Per-slot values, indexes 1..8; index 0 is never written and reads 0.
using SlotTable = std::array<int, kSlots + 1>;

// Segment (wheel order) and ring question of a slot.
int slotSegment(int slot);
int slotQuestion(int slot);

// Weight of a ring answer: A2 answers 0, 1, 2 weigh 0, 1, 3; B2 group codes
// 0, 1, 2 weigh 3, 1, 1; any other value weighs 0.
int weightA(int answer);
int weightB(int groupCode);

// 2 x the slot's dimension score + the weight of its ring answer.
SlotTable gewogenScoresA(const ScoreSet& scores, const AnswerSet& answers);
SlotTable gewogenScoresB(const ScoreSet& scores, const AnswerSet& answers);

// The weighted score of a slot and its two neighbours (slot 8 before slot
// 1, slot 1 after slot 8).
SlotTable buursommen(const SlotTable& gewogen);

// The first index 1..n whose value equals value, or -1.
int zoeken_waarde(const SlotTable& values, int n, int value);

// The one to three outstanding slots to describe, in the order of
// description: the outstanding slots are ranked (highest weighted score
// first, equal scores in slot order, at most maxRanks of them) and each run
// of equal rank scores (at most three ranks) is ordered by neighbour sum,
// highest first, equal sums in rank order. Sets the weighted score of every
// ranked slot to 0. Empty when no slot stands out.
QList<int> kiezen_dimensies(SlotTable& gewogen, const SlotTable& buursommen, int maxRanks);

// The rows one section appends, and the value it leaves in the shared
// counter teller (none: the section does not touch it).
struct SectionRows {
    QList<int> rows;
    std::optional<int> teller;
};

SectionRows maken_verslag_A_normaal(const ScoreSet& scores, const AnswerSet& answers);
SectionRows maken_verslag_A_opvallend(const ScoreSet& scores, const AnswerSet& answers);
SectionRows maken_verslag_B_normaal(const ScoreSet& scores, const AnswerSet& answers);
SectionRows maken_verslag_B_opvallend(const ScoreSet& scores, const AnswerSet& answers);

// The body of the report: the four sections in their order, then the
// closing rows (agreements, evaluation, signatures).
SectionRows maken_verslag(const ScoreSet& scores, const AnswerSet& answers);

// Every row number the report can ever read, ascending, each once. The
// rules database must hold exactly these rows.
QList<int> readableRows();

// A client field as rich text that shows exactly the field: "\", "{" and
// "}" escaped, characters outside 7-bit ASCII as \'hh (Windows-1252) or
// \uN? (all others), control characters as blanks.
QString rtfEscaped(const QString& field);

// The document up to the body: the header with its font and colour
// tables, the four client lines and the title between two rule lines.
QString documentHead(const ClientData& client);
// What closes a document without a body, and what follows a body.
QString documentEndWithoutBody();
QString documentEndAfterBody();

} // namespace rlv::report
