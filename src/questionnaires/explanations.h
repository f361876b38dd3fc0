// The explanations of the questionnaire statements: six lines in two columns
// per statement, read from the explanations database "vrg_toel.mdb" in the
// program's folder (table "vrg_data": field 0 the integer key, field 1 the
// left column, field 2 the right column).
//
// The lookup only reads the database; it never creates, changes or keeps it
// open. Filling the panel (labels, font size, caption) is up to the screen.
#pragma once

#include <QString>

namespace rlv::questionnaires {

inline constexpr int kExplanationLines = 6;

// Key bases of the four questionnaires.
inline constexpr int kKeyBaseA1 = 0;
inline constexpr int kKeyBaseA2 = 96;
inline constexpr int kKeyBaseB1 = 144;
inline constexpr int kKeyBaseB2 = 240;

// Every key a questionnaire screen reads lies in this range (the end lines
// of A1, A2 and B1 read the first rows of the next questionnaire).
inline constexpr int kFirstExplanationKey = 7;
inline constexpr int kLastExplanationKey = 294;

// Key of line 1..6 of a question.
constexpr int explanationKey(int keyBase, int question, int line)
{
    return keyBase + kExplanationLines * question + line;
}

// The key base for a value of huidige_vragenlijst ("A1_vragenlijst" -> 0,
// "A2_vragenlijst" -> 96, "B1_vragenlijst" -> 144, "B2_vragenlijst" -> 240);
// -1 for any other text.
int explanationKeyBase(const QString& huidigeVragenlijst);

// The bare file name, opened from the program's folder.
QString explanationsFileName();

// The panel caption: "Toelichting vraag " and the number with its leading
// blank, so two blanks stand before the digits ("Toelichting vraag  12").
QString explanationCaption(int question);

enum class ExplanationStatus {
    Ok,          // texts read; rows or cells that were absent are blank
    FileMissing, // no "vrg_toel.mdb" in the program's folder
    Unreadable,  // the file is there but is no readable explanations table
};

struct Explanation {
    ExplanationStatus status = ExplanationStatus::Ok;
    // Six lines each, every line ended by CR LF. A cell that is "#" (or
    // begins with it), empty or null, and every cell of a key without a row,
    // is one blank. Both texts are empty when status is not Ok.
    QString left;
    QString right;
    QString caption; // explanationCaption(question), whatever the status
    QString detail;  // technical reason when status is not Ok (not for the user)

    bool ok() const { return status == ExplanationStatus::Ok; }
};

// ophalen_toelichting: the six lines of a question from "vrg_toel.mdb" in the
// program's folder (platform::programFile).
Explanation ophalen_toelichting(int keyBase, int question);

// The same lookup from a database file given by its full path.
Explanation readExplanation(const QString& databasePath, int keyBase, int question);

// The one message a screen shows when the explanations cannot be read
// (status FileMissing or Unreadable); empty for Ok.
QString explanationErrorMessage(ExplanationStatus status);

} // namespace rlv::questionnaires
