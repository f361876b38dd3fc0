// The two tables the B wheels of the follow-up system are drawn from, on
// screen and on paper: the B scores and, per segment, the group code its
// ring shows.
#pragma once

#include "followup/followup_store.h"

namespace rlv {

// Fills, for every measurement m = 1..8 and segment s = 1..8,
// volgscores_B_kopie(m, s) with volgscores_B(m, s) and volg_B2_per_segment(m, s)
// with the B2 answer of the segment's ring question; an absent measurement
// (name "") gets the empty ring, code 9, all around. Touches nothing else.
void buildBTables(FollowUpStore& store);

// Sets volg_B2_per_segment(m, s) to 9 for s = 1..8 for every measurement
// m = 1..8 whose name is "".
void markAbsentMeasurements(FollowUpStore& store);

} // namespace rlv
