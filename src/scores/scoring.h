// Dimension scores from the five-point answers of A1 and B1, and the
// consistency test on the wheel.
#pragma once

#include "platform/basics.h"
#include "scores/current_scores.h"

#include <array>
#include <optional>

namespace rlv {

// The two statements of each segment 1..8 (wheel order).
struct QuestionPair {
    int first;
    int second;
};
const std::array<QuestionPair, 9>& questionPairs(); // element 0 unused

// Segments in table order: leiden, zorgen, volgen, afwachten, terugtrekken,
// protesteren, strijden, winnen.
const std::array<int, 8>& tableOrder();

using Scores = std::array<Integer, 9>; // segments 1..8

// The eight scores of answers 1..16; nullopt when one leaves the 16-bit range.
std::optional<Scores> computeScores(const std::array<float, 33>& answers);
// Two high segments (more than 11) at a cyclic distance of 3 or 4.
bool inconsistent(const Scores& scores);

QString warningTitleA1();
QString warningTextA1();
QString warningTitleB1();
QString warningTextB1();

// Compute into the current scores. Overflow (error 6) leaves that
// questionnaire's scores and the flag as they were.
platform::AppError berekenen_scores_A1();
platform::AppError berekenen_scores_B1();

} // namespace rlv
