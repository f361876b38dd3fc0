/*
 * Checks what wissen_scores and wissen_volgdata clear and, just as strictly, what they leave
 * alone. Each test first calls fillEverything, which loads the two global stores behind state()
 * and followUpStore() with non-zero values, then runs a clearing function and compares the stores
 * with what should be left. Both stores outlive a test, so that fill at the start is what keeps
 * one test from depending on another. The loop bounds are part of the check: the answer and score
 * tables are cleared from element 1, the status flags from element 0.
 */
#include "followup/followup_store.h"
#include "scores/current_scores.h"

#include <QtTest>

using namespace rlv;

namespace {

// Every field of the current scores and the follow-up store set to a non-zero value.
void fillEverything()
{
    AppState& s = state();
    // Assigning a fresh AppState drops what an earlier test left. The object itself stays the
    // same, so the reference s remains valid.
    s = AppState{};
    s.client = {QStringLiteral("Anna"), QStringLiteral("Jansen"), QStringLiteral("Anna Jansen"), QStringLiteral("v"),
                QStringLiteral("4"), QStringLiteral("juf Els"), QStringLiteral("05 mrt 2004")};
    // Starts at 0 so that element 0 holds a value as well; wissenScores later finds
    // antwoorden_A1[0] still at 3.
    for (int i = 0; i <= 32; ++i) {
        s.answers.antwoorden_A1[i] = 3;
        s.answers.antwoorden_B1[i] = 1;
    }
    for (int i = 0; i <= 9; ++i) {
        s.answers.antwoorden_A2[i] = 2;
        s.answers.antwoorden_B2[i] = 7;
    }
    for (int i = 0; i <= 8; ++i) {
        s.scores.scores_A[i] = 10;
        s.scores.scores_B[i] = 12;
    }
    s.scores.inconsistentie = 3;
    for (auto& f : s.statusvlaggen)
        f = 1;
    s.screen.huidige_vragenlijst = QStringLiteral("B1_vragenlijst");
    s.screen.schakelaar = 1;
    s.text.versieregel = tagLine();
    s.text.werktekst = QStringLiteral("buffer");

    FollowUpStore& v = followUpStore();
    v = FollowUpStore{};
    // The row number goes into the name, so a later comparison with "Kind 0" or "Kind 1" also
    // proves which row was read.
    for (int m = 0; m <= 8; ++m) {
        v.volg_versieregels[m] = tagLine();
        v.volg_namen[m] = QStringLiteral("Kind %1").arg(m);
        v.volg_geslachten[m] = QStringLiteral("m");
        v.volg_leeftijden[m] = QStringLiteral("5");
        v.volg_ingevuld_door[m] = QStringLiteral("meester");
        v.volg_invuldata[m] = QStringLiteral("01 jan 2005");
        for (int i = 0; i <= 8; ++i) {
            v.volgscores_A[m][i] = 4;
            v.volgscores_B[m][i] = 6;
            v.volgscores_B_kopie[m][i] = 6;
        }
        // Column 9 is filled here although wissen_volgdata clears columns 1 to 8 only, so
        // volg_antwoorden_A2 must still hold 1 there afterwards.
        for (int q = 0; q <= 9; ++q) {
            v.volg_antwoorden_A2[m][q] = 1;
            v.volg_antwoorden_B2[m][q] = 8;
            v.volg_B2_per_segment[m][q] = 5;
        }
    }
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void wissenScores();
    void wissenScoresTwice();
    void wissenVolgdata();
};

void TestRecords::wissenScores()
{
    fillEverything();
    wissen_scores();
    const AppState& s = state();
    QVERIFY(s.client.naam.isEmpty());
    QVERIFY(s.client.voornaam.isEmpty());
    QVERIFY(s.client.geslacht.isEmpty());
    QVERIFY(s.client.leeftijd.isEmpty());
    QVERIFY(s.client.ingevuld_door.isEmpty());
    // The surname and the date survive wissen_scores while the full name is emptied, so an empty
    // naam does not mean that the whole client record is empty.
    QCOMPARE(s.client.achternaam, QStringLiteral("Jansen"));
    QCOMPARE(s.client.invuldatum, QStringLiteral("05 mrt 2004"));
    for (int i = 1; i <= 32; ++i) {
        QCOMPARE(s.answers.antwoorden_A1[i], 0.0f);
        QCOMPARE(s.answers.antwoorden_B1[i], 0.0f);
    }
    for (int q = 1; q <= 9; ++q) { // element 9 too
        QCOMPARE(s.answers.antwoorden_A2[q], Integer(0));
        QCOMPARE(s.answers.antwoorden_B2[q], Integer(0));
    }
    for (int seg = 1; seg <= 8; ++seg) {
        QCOMPARE(s.scores.scores_A[seg], Integer(0));
        QCOMPARE(s.scores.scores_B[seg], Integer(0));
    }
    // Runs to flag 10, one further than wissen_volgdata clears.
    for (int f = 0; f <= 10; ++f)
        QCOMPARE(s.statusvlaggen[f], Integer(0));
    QCOMPARE(s.scores.inconsistentie, Integer(0));
    // Element 0 of the answer arrays, the screen state and the shared texts stay.
    QCOMPARE(s.answers.antwoorden_A1[0], 3.0f);
    QCOMPARE(s.answers.antwoorden_A2[0], Integer(2));
    QCOMPARE(s.screen.huidige_vragenlijst, QStringLiteral("B1_vragenlijst"));
    QCOMPARE(s.screen.schakelaar, Integer(1));
    QCOMPARE(s.text.versieregel, tagLine());
    QCOMPARE(s.text.werktekst, QStringLiteral("buffer"));
    // The follow-up store is not the current scores.
    QCOMPARE(followUpStore().volg_namen[1], QStringLiteral("Kind 1"));
}

void TestRecords::wissenScoresTwice()
{
    fillEverything();
    wissen_scores();
    // A copy by value is needed: state() returns the same object each time, so a reference would
    // compare the second result with itself.
    const AppState once = state();
    wissen_scores();
    const AppState& twice = state();
    QCOMPARE(twice.client.achternaam, once.client.achternaam);
    QCOMPARE(twice.client.invuldatum, once.client.invuldatum);
    // Compares the whole array, element 0 included, which the loops from 1 in the other tests pass
    // over.
    QVERIFY(twice.answers.antwoorden_A1 == once.answers.antwoorden_A1);
    QVERIFY(twice.statusvlaggen == once.statusvlaggen);
    QVERIFY(twice.scores.scores_B == once.scores.scores_B);
}

// Clearing the follow-up data also reaches into the current scores: A1, B1 and flags 0 to 9 become
// zero, while A2, B2, the scores and the client stay.
void TestRecords::wissenVolgdata()
{
    fillEverything();
    wissen_volgdata();
    const FollowUpStore& v = followUpStore();
    // Both references follow the global objects, so the last check reads through s what the
    // closing wissen_scores call has changed.
    const AppState& s = state();
    for (int m = 1; m <= 8; ++m) {
        QVERIFY(v.volg_versieregels[m].isEmpty());
        QVERIFY(v.volg_namen[m].isEmpty());
        QVERIFY(v.volg_geslachten[m].isEmpty());
        QVERIFY(v.volg_leeftijden[m].isEmpty());
        QVERIFY(v.volg_ingevuld_door[m].isEmpty());
        QVERIFY(v.volg_invuldata[m].isEmpty());
        for (int seg = 1; seg <= 8; ++seg) {
            QCOMPARE(v.volgscores_A[m][seg], Integer(0));
            QCOMPARE(v.volgscores_B[m][seg], Integer(0));
            // The tables the B views rebuild stay.
            QCOMPARE(v.volgscores_B_kopie[m][seg], Integer(6));
            QCOMPARE(v.volg_B2_per_segment[m][seg], Integer(5));
        }
        for (int q = 1; q <= 8; ++q) {
            QCOMPARE(v.volg_antwoorden_A2[m][q], Integer(0));
            QCOMPARE(v.volg_antwoorden_B2[m][q], Integer(0));
        }
        QCOMPARE(v.volg_antwoorden_A2[m][9], Integer(1)); // column 9 is never written
    }
    QCOMPARE(v.volg_namen[0], QStringLiteral("Kind 0")); // element 0 untouched
    for (int i = 1; i <= 32; ++i) {
        QCOMPARE(s.answers.antwoorden_A1[i], 0.0f);
        QCOMPARE(s.answers.antwoorden_B1[i], 0.0f);
    }
    for (int f = 0; f <= 9; ++f)
        QCOMPARE(s.statusvlaggen[f], Integer(0));
    // Status flag 10 and the rest of the current scores stay.
    QCOMPARE(s.statusvlaggen[10], Integer(1));
    QCOMPARE(s.client.naam, QStringLiteral("Anna Jansen"));
    QCOMPARE(s.answers.antwoorden_A2[3], Integer(2));
    QCOMPARE(s.answers.antwoorden_B2[3], Integer(7));
    QCOMPARE(s.scores.scores_A[2], Integer(10));
    QCOMPARE(s.scores.inconsistentie, Integer(3));
    QCOMPARE(s.text.versieregel, tagLine());
    QCOMPARE(s.screen.schakelaar, Integer(1));
    // wissen_scores afterwards does clear flag 10.
    wissen_scores();
    QCOMPARE(s.statusvlaggen[10], Integer(0));
}

// No application object is made, which is enough because these tests touch data only and need no
// event loop or widgets.
QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
