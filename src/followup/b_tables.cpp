/*
 * Derives the B wheel tables from the loaded scores and answers, then overwrites the rows of
 * measurements without a name with the empty ring.
 */
#include "followup/b_tables.h"

#include "wheels/wheel_model.h"

namespace rlv {

void buildBTables(FollowUpStore& store)
{
    for (int m = 1; m <= 8; ++m)
        for (int s = 1; s <= 8; ++s)
            store.volgscores_B_kopie[m][s] = store.volgscores_B[m][s];
    for (int m = 1; m <= 8; ++m)
        for (int s = 1; s <= 8; ++s)
            store.volg_B2_per_segment[m][s] = store.volg_antwoorden_B2[m][wheels::ringQuestion(s)];
    // Has to come last: the loop above writes all eight rows, absent measurements included, and
    // would undo the 9s.
    markAbsentMeasurements(store);
}

void markAbsentMeasurements(FollowUpStore& store)
{
    for (int m = 1; m <= 8; ++m) {
        if (!store.volg_namen[m].isEmpty())
            continue;
        for (int s = 1; s <= 8; ++s)
            store.volg_B2_per_segment[m][s] = 9;
    }
}

} // namespace rlv
