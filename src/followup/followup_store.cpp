/*
 * Holds the single store that followUpStore hands out, built at its first call, and empties it in
 * place, so references to it stay valid.
 */
#include "followup/followup_store.h"

namespace rlv {

FollowUpStore& followUpStore()
{
    static FollowUpStore store;
    return store;
}

void clearMeasurement(FollowUpStore& v, int m)
{
    for (QString* t : {&v.volg_versieregels[m], &v.volg_namen[m], &v.volg_geslachten[m], &v.volg_leeftijden[m],
                       &v.volg_ingevuld_door[m], &v.volg_invuldata[m]})
        t->clear();
    for (int s = 1; s <= 8; ++s) {
        v.volgscores_A[m][s] = 0;
        v.volgscores_B[m][s] = 0;
        v.volg_antwoorden_A2[m][s] = 0;
        v.volg_antwoorden_B2[m][s] = 0;
    }
}

void wissen_volgdata()
{
    FollowUpStore& v = followUpStore();
    AppState& s = state();
    for (int m = 1; m <= 8; ++m) {
        clearMeasurement(v, m);
        // The measurement number doubles as flag index: clearing measurement 3 also sets
        // statusvlaggen[3] to 0.
        s.statusvlaggen[m] = 0;
    }
    for (int i = 1; i <= 32; ++i) {
        s.answers.antwoorden_A1[i] = 0;
        s.answers.antwoorden_B1[i] = 0;
    }
    // These two flags go down together with the scores and answers they stand beside.
    s.statusvlaggen[flag::volgscores_geladen] = 0;
    s.statusvlaggen[flag::scores_in_geheugen] = 0;
}

} // namespace rlv
