// Loads arbitrary bytes as a follow-up measurement, as the follow-up loader
// does with every chosen file: nothing may crash, a file that fails leaves
// its measurement cleared, and a stored one holds the scores of its answers.
#include "followup/followup_loader.h"
#include "scores/scoring.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rlv::FollowUpStore& store = rlv::followUpStore();
    rlv::AppState& current = rlv::state();
    const int m = int(size % 8) + 1;
    store.volg_namen[m] = QStringLiteral("vorige");
    const rlv::platform::AppError e = rlv::storeMeasurement(bytes, m, store, current);
    if (e.isError()) {
        if (!store.volg_namen[m].isEmpty() || store.volgscores_A[m][3] != 0 || store.volg_antwoorden_B2[m][8] != 0)
            __builtin_trap();
        return 0;
    }
    const std::optional<rlv::Scores> a = rlv::computeScores(current.answers.antwoorden_A1);
    const std::optional<rlv::Scores> b = rlv::computeScores(current.answers.antwoorden_B1);
    if (!a || !b)
        __builtin_trap();
    for (int s = 1; s <= 8; ++s)
        if (store.volgscores_A[m][s] != (*a)[s] || store.volgscores_B[m][s] != (*b)[s])
            __builtin_trap();
    return 0;
}
