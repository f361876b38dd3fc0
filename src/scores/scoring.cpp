/*
 * Turns the answers of a questionnaire into eight segment scores and tests whether the high ones
 * contradict each other. computeScores and inconsistent work only on what they are given; the two
 * berekenen functions fetch the answers from the shared state, store the result there and show the
 * warning. They share one inconsistency mark, which is why A1 has to be computed before B1.
 */
#include "scores/scoring.h"

#include "platform/ui.h"

#include <cmath>

namespace rlv {

using namespace platform;

// Each answer number from 1 to 16 occurs in exactly one pair, so an answer counts for one segment
// only.
const std::array<QuestionPair, 9>& questionPairs()
{
    static const std::array<QuestionPair, 9> pairs{{
        {0, 0},
        {3, 7},   // zorgen
        {11, 13}, // leiden
        {1, 5},   // winnen
        {4, 10},  // strijden
        {6, 9},   // protesteren
        {8, 15},  // terugtrekken
        {12, 14}, // afwachten
        {2, 16},  // volgen
    }};
    return pairs;
}

const std::array<int, 8>& tableOrder()
{
    static const std::array<int, 8> order{2, 1, 8, 7, 6, 5, 4, 3};
    return order;
}

std::optional<Scores> computeScores(const std::array<float, 33>& answers)
{
    Scores rounded{};
    for (int s = 1; s <= 8; ++s) {
        const float sum = answers[questionPairs()[s].first] + answers[questionPairs()[s].second];
        const double r = roundHalfEven(double(sum));
        // Written as a negated range test so that a NaN fails it too. It must come before the
        // conversion to Integer, which could not hold a larger value.
        if (!(r >= -32768.0 && r <= 32767.0))
            return std::nullopt;
        rounded[s] = Integer(r);
    }
    Scores doubled{};
    for (int s = 1; s <= 8; ++s) {
        // Rounding comes before doubling, so each score is even. Answers 2.5 and 3 give 5.5,
        // rounded 6, score 12; answers 2.5 and 2 give 4.5, rounded to the even 4, score 8.
        const int d = 2 * int(rounded[s]);
        if (d < -32768 || d > 32767)
            return std::nullopt;
        doubled[s] = Integer(d);
    }
    return doubled;
}

bool inconsistent(const Scores& scores)
{
    for (int s : tableOrder()) {
        if (scores[s] <= 11)
            continue;
        // Steps 3, 4 and 5 reach the three segments across the wheel; step 5 is distance 3 the
        // other way round. For segment 7 they are 2, 3 and 4.
        for (int step = 3; step <= 5; ++step) {
            const int opposite = (s - 1 + step) % 8 + 1;
            if (scores[opposite] > 11)
                return true;
        }
    }
    return false;
}

QString warningTitleA1()
{
    return QStringLiteral(" Onderdeel A-1: relatie kind - opvoeder");
}

QString warningTextA1()
{
    return joinedLines({"ATTENTIE !!!", "", "Analyse van de gegevens van vragenlijst A1 levert een een inconsistent beeld op.",
                       "", "Daarvoor bestaan twee mogelijkheden:", "",
                       "- Dit kind reageert in verschillende situaties heel anders op jou.", "OF:",
                       "- De problematiek is complexer of ernstiger van aard.", "",
                       "Nader overleg met een deskundige kan gewenst zijn voordat je",
                       "handelingsprincipes uit de Relavisor toepast."}, QStringLiteral("\r"));
}

QString warningTitleB1()
{
    return QStringLiteral(" Onderdeel B-1: relatie kind - andere kinderen");
}

QString warningTextB1()
{
    return joinedLines({"ATTENTIE !!!", "", "Analyse van de gegevens van vragenlijst B1 levert een inconsistent beeld op.", "",
                       "Daarvoor bestaan twee mogelijkheden:", "",
                       "- Dit kind reageert in verschillende situaties met andere kinderen heel anders.", "OF:",
                       "- De problematiek is complexer of ernstiger van aard.", "",
                       "Nader overleg met een deskundige kan gewenst zijn voordat",
                       "je handelingsprincipes uit de Relavisor toepast."}, QStringLiteral("\r"));
}

AppError berekenen_scores_A1()
{
    AppState& s = state();
    const std::optional<Scores> scores = computeScores(s.answers.antwoorden_A1);
    if (!scores)
        return AppError(err::Overflow);
    s.scores.scores_A = *scores;
    if (inconsistent(*scores)) {
        // A consistent result leaves the mark as it was.
        s.scores.inconsistentie = 1;
        MsgBox(warningTextA1(), vbOKOnly + vbExclamation, warningTitleA1());
    }
    return AppError();
}

AppError berekenen_scores_B1()
{
    AppState& s = state();
    const std::optional<Scores> scores = computeScores(s.answers.antwoorden_B1);
    if (!scores)
        return AppError(err::Overflow);
    s.scores.scores_B = *scores;
    if (inconsistent(*scores)) {
        // 2 stands for B1 alone, 3 for both, which works only if A1 has already put its 1 here.
        s.scores.inconsistentie = s.scores.inconsistentie == 1 ? 3 : 2;
        MsgBox(warningTextB1(), vbOKOnly + vbExclamation, warningTitleB1());
    }
    return AppError();
}

} // namespace rlv
