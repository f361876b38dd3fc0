#include "followup/followup_store.h"

namespace rlv {

FollowUpStore& followUpStore()
{
    static FollowUpStore store;
    return store;
}

void wissen_volgdata()
{
    FollowUpStore& v = followUpStore();
    AppState& s = state();
    for (int m = 1; m <= 8; ++m) {
        for (int seg = 1; seg <= 8; ++seg) {
            v.volgscores_A[m][seg] = 0;
            v.volgscores_B[m][seg] = 0;
        }
    }
    for (int m = 1; m <= 8; ++m) {
        v.volg_versieregels[m].clear();
        v.volg_namen[m].clear();
        v.volg_geslachten[m].clear();
        v.volg_leeftijden[m].clear();
        v.volg_ingevuld_door[m].clear();
        v.volg_invuldata[m].clear();
        s.statusvlaggen[m] = 0;
        for (int i = 1; i <= 32; ++i) {
            s.answers.antwoorden_A1[i] = 0;
            s.answers.antwoorden_B1[i] = 0;
        }
        for (int q = 1; q <= 8; ++q) {
            v.volg_antwoorden_A2[m][q] = 0;
            v.volg_antwoorden_B2[m][q] = 0;
        }
    }
    s.statusvlaggen[flag::volgscores_geladen] = 0;
    s.statusvlaggen[flag::scores_in_geheugen] = 0;
}

} // namespace rlv
