// Loading the chosen score files into the follow-up store: one measurement
// per file, in list order, each with its dimension scores.
#pragma once

#include "followup/followup_store.h"
#include "platform/basics.h"

#include <QByteArray>
#include <QStringList>

namespace rlv {

// Reads one score file's bytes into measurement m (1..8). The A1 and B1
// answers go through the current answer arrays (the loader's buffer), the
// scores come from them without a consistency test. The measurement is
// written only once the file is read whole and scored: on an error it is
// left cleared. Texts and answers are stored as read, with no range test.
platform::AppError storeMeasurement(const QByteArray& bytes, int m, FollowUpStore& store, AppState& current);

// Opens a chosen file and reads it whole. A file refused before reading
// (no regular file, or far too large for a score file) is an error of
// access (75) here, which takes the error path like any other.
platform::AppError readChosenFile(const QString& path, QByteArray* bytes);

// Declined: the files are of more than one child and the user chose not
// to show them together.
enum class LoadResult { Loaded, Empty, Failed, Declined };

struct LoadOutcome {
    LoadResult result = LoadResult::Loaded;
    platform::AppError error; // why it failed
};

// " Er zijn geen .rlb-bestanden gekozen! " and CR LF.
QString noFilesChosenText();

// Loads the files (full paths, at most eight) as measurements 1..n. An empty
// list shows the warning, makes the program's folder current and gives
// Empty. Flag 9 is set before the first file and stays set after a failure;
// the measurements read before the failing file stay. Files of more than
// one child are shown together only when the user says so; otherwise the
// store is cleared again and the result is Declined.
LoadOutcome loadMeasurements(const QStringList& files);

} // namespace rlv
