// The records of the child being worked on (the current scores), the
// questionnaire progress and the shared texts: one instance of each for the
// whole run, read and written in place by the screens.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace rlv {

using Integer = std::int16_t;

struct ClientData {
    QString voornaam;      // at most 10 characters
    QString achternaam;    // at most 15 characters
    QString naam;          // voornaam + " " + achternaam; empty: no child
    QString geslacht;      // "m" or "v"
    QString leeftijd;      // at most 3 characters, kept as text
    QString ingevuld_door; // at most 25 characters
    QString invuldatum;    // at most 20 characters, such as "05 mrt 2004"
};

struct AnswerSet {
    std::array<float, 33> antwoorden_A1{};   // 1..16 used, codes 0..4
    std::array<Integer, 10> antwoorden_A2{}; // 1..8 used, codes 0..2; 9 spare
    std::array<float, 33> antwoorden_B1{};   // 1..16 used, codes 0..4
    std::array<Integer, 10> antwoorden_B2{}; // 1..8 used, group codes 0..9; 9 spare
};

struct ScoreSet {
    std::array<Integer, 9> scores_A{}; // segments 1..8 in wheel order, 0..16
    std::array<Integer, 9> scores_B{};
    Integer inconsistentie = 0; // 0 none, 1 A1, 2 B1, 3 both
};

// Indexes of statusvlaggen.
namespace flag {
constexpr int scores_in_geheugen = 0;
constexpr int scores_bewaard = 1;
constexpr int wielen_uitgeprint = 2;
constexpr int verslag_uitgeprint = 3;
constexpr int scores_uitgeprint = 4;
constexpr int volgscores_geladen = 9;
constexpr int volgsysteem_aangevinkt = 10;
} // namespace flag

struct ScreenState {
    QString huidige_vragenlijst; // "A1_vragenlijst", "A2_vragenlijst", "B1_vragenlijst", "B2_vragenlijst"
    Integer vraagteller_A1 = 0;
    Integer vraagteller_A2 = 0;
    Integer vraagteller_B1 = 0;
    Integer vraagteller_B2 = 0;
    Integer vraagnummer = 0;
    Integer teller = 0;
    Integer schakelaar = 0; // 0 or 1
};

struct SharedText {
    QString versieregel; // the score-file tag line, set at start-up
    QString werktekst;   // a working buffer; its content between uses means nothing
};

inline const QString& tagLine()
{
    static const QString line = QStringLiteral("RLV versie 3/brumini");
    return line;
}

struct AppState {
    ClientData client;
    AnswerSet answers;
    ScoreSet scores;
    std::array<Integer, 11> statusvlaggen{};
    ScreenState screen;
    SharedText text;
};

// The single instance.
AppState& state();

// Clears the current scores but the surname and the date.
void wissen_scores();

// The question before scores in memory are dropped: " De scores van NAAM
// zijn nog in het geheugen!" and two closing lines that name the action.
QString scoresInMemoryQuestion(const QString& naam, const QString& closing, const QString& question);

} // namespace rlv
