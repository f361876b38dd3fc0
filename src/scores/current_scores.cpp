/*
 * Keeps the program's working data in one static object, built on the first call of state() and
 * changed in place through the reference that it returns. The reset works on that same object,
 * while the question text is built from its arguments alone.
 */
#include "scores/current_scores.h"

#include "platform/boxtext.h"

namespace rlv {

AppState& state()
{
    static AppState s;
    return s;
}

void wissen_scores()
{
    AppState& s = state();
    for (int seg = 1; seg <= 8; ++seg) {
        s.scores.scores_A[seg] = 0;
        s.scores.scores_B[seg] = 0;
    }
    for (int q = 1; q <= 9; ++q) {
        s.answers.antwoorden_A2[q] = 0;
        s.answers.antwoorden_B2[q] = 0;
    }
    // These arrays have 33 places, so the loop also clears those past the 16 in use; index 0 is
    // left alone.
    for (int i = 1; i <= 32; ++i) {
        s.answers.antwoorden_A1[i] = 0;
        s.answers.antwoorden_B1[i] = 0;
    }
    s.client.voornaam.clear();
    s.client.naam.clear();
    s.client.geslacht.clear();
    s.client.leeftijd.clear();
    s.client.ingevuld_door.clear();
    for (int f = 0; f <= 10; ++f)
        s.statusvlaggen[f] = 0;
    s.scores.inconsistentie = 0;
}

QString scoresInMemoryQuestion(const QString& naam, const QString& closing, const QString& question)
{
    const QString lfcr = QStringLiteral("\n\r");
    return QStringLiteral(" De scores van ") + platform::boxField(naam).toUpper() + QStringLiteral(" zijn nog in het geheugen!") + lfcr + lfcr
           + QStringLiteral("Als u kiest om verder te gaan gaan die scores verloren") + lfcr + closing + lfcr + lfcr
           + question;
}

} // namespace rlv
