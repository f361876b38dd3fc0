// The follow-up store: up to eight measurements, one per loaded score file,
// numbered 1..8 in the order of the selection list. Element 0 stays empty.
#pragma once

#include "scores/current_scores.h"

#include <QString>
#include <array>

namespace rlv {

struct FollowUpStore {
    std::array<QString, 9> volg_versieregels;
    std::array<QString, 9> volg_namen; // "" marks an absent measurement
    std::array<QString, 9> volg_geslachten;
    std::array<QString, 9> volg_leeftijden;
    std::array<QString, 9> volg_ingevuld_door;
    std::array<QString, 9> volg_invuldata;
    // [m][s]: measurement m, segment s in wheel order
    std::array<std::array<Integer, 9>, 9> volgscores_A{};
    std::array<std::array<Integer, 9>, 9> volgscores_B{};
    // [m][q]: measurement m, question q; column 9 is never written
    std::array<std::array<Integer, 10>, 9> volg_antwoorden_A2{};
    std::array<std::array<Integer, 10>, 9> volg_antwoorden_B2{};
    // Rebuilt by the B views at each activation; not cleared by wissen_volgdata.
    std::array<std::array<Integer, 10>, 9> volg_B2_per_segment{};
    std::array<std::array<Integer, 9>, 9> volgscores_B_kopie{};
};

FollowUpStore& followUpStore();

// Clears measurement m (1..8): its texts, scores and answers.
void clearMeasurement(FollowUpStore& v, int m);

// Clears the store (but the two tables the B views rebuild), the current A1
// and B1 answers 1..32 and status flags 0..9.
void wissen_volgdata();

} // namespace rlv
