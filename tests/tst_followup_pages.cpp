#include "followup/b_tables.h"
#include "followup/followup_store.h"

#include <QtTest>

using namespace rlv;

class TestFollowUpPages : public QObject {
    Q_OBJECT
private slots:
    void bTables_data();
    void bTables();
};

void TestFollowUpPages::bTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("absent");
    QTest::newRow("present") << "Anna" << false;
    QTest::newRow("absent keeps its scores") << "" << true;
}

// Measurement 3 answers question q with code q + 1 (q 9 holds 7, never read)
// and scores segment s with 2s; measurement 5 answers codes outside 0..9.
void TestFollowUpPages::bTables()
{
    QFETCH(QString, name);
    QFETCH(bool, absent);
    FollowUpStore store;
    store.volg_namen[3] = name;
    store.volg_namen[5] = "Bram";
    for (int q = 1; q <= 8; ++q) {
        store.volg_antwoorden_B2[3][q] = Integer(q + 1);
        store.volg_antwoorden_B2[5][q] = Integer(10 + q);
    }
    store.volg_antwoorden_B2[3][9] = 7;
    for (int s = 1; s <= 8; ++s)
        store.volgscores_B[3][s] = Integer(2 * s);
    store.volg_B2_per_segment[3][9] = 42; // column 9 is not the tables' business

    buildBTables(store);

    const std::array<int, 9> questionOfSegment{0, 4, 7, 2, 8, 5, 6, 3, 1};
    for (int s = 1; s <= 8; ++s) {
        QCOMPARE(store.volgscores_B_kopie[3][s], Integer(2 * s));
        QCOMPARE(store.volg_B2_per_segment[3][s], Integer(absent ? 9 : questionOfSegment[s] + 1));
        QCOMPARE(store.volg_B2_per_segment[5][s], Integer(10 + questionOfSegment[s]));
        for (int m : {1, 2, 4, 6, 7, 8}) {
            QCOMPARE(store.volg_B2_per_segment[m][s], Integer(9));
            QCOMPARE(store.volgscores_B_kopie[m][s], Integer(0));
        }
    }
    QCOMPARE(store.volg_B2_per_segment[3][9], Integer(42));
    QCOMPARE(store.volgscores_B[3][4], Integer(8));

    FollowUpStore again = store;
    buildBTables(again);
    QCOMPARE(again.volg_B2_per_segment, store.volg_B2_per_segment);
    QCOMPARE(again.volgscores_B_kopie, store.volgscores_B_kopie);
}

QTEST_GUILESS_MAIN(TestFollowUpPages)
#include "tst_followup_pages.moc"
