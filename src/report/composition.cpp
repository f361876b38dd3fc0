/*
 * Turns scores and answers into the list of row numbers that makes up the report, and builds the
 * RTF text around the body. The work runs on a ring of eight slots, with two tables leading from a
 * slot to its score and its question. maken_verslag joins four parts in fixed order; for A and for
 * B, a normal and an outstanding part test opposite conditions, so one of the pair writes the
 * findings. The outstanding parts weigh scores with answers, let kiezen_dimensies pick at most
 * three slots and describe those. Row formulas are fixed offsets, so they must change together
 * with the numbering of the texts.
 */
#include "report/composition.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <initializer_list>

namespace rlv::report {

namespace {

// Segments run backwards round the ring: slot 1 is segment 2, slot 2 is segment 1, slot 3 wraps to
// segment 8, and slot 8 is segment 3. Neighbouring slots are therefore neighbouring segments,
// which buursommen relies on. Index 0 is unused.
constexpr int kSegments[kSlots + 1] = {0, 2, 1, 8, 7, 6, 5, 4, 3};
// The questions are asked in a different order from the ring: slot 1 takes its answer from
// question 7, slot 2 from question 4. Each number from 1 to 8 occurs once, so no two slots share
// an answer.
constexpr int kQuestions[kSlots + 1] = {0, 7, 4, 1, 3, 6, 5, 8, 2};

// Rows that do not depend on a slot.
constexpr int kEmptyLine = 13;      // "#"
constexpr int kEmptyLineSection = 12;
constexpr int kEmptyLineB = 40;
constexpr int kEmptyLineClosingB = 420;
// Rows appear in the report in list order, not in numeric order; here row 39 comes between 24 and
// 25.
const QList<int> kOpeningA = {23, 24, 39, 25};
const QList<int> kNothingStandsOutA = {1, 2};
constexpr int kLeadInFirstA = 3;
constexpr int kLeadInMeaningA = 26;
constexpr int kLeadInSecondA = 35;
const QList<int> kWaitingOrWithdrawing = {37, 38};
const QList<int> kVeryLowZorgen = {kEmptyLine, 518, 519, 520};
const QList<int> kInconsistentA = {kEmptyLineSection, 530, 531, 532};
const QList<int> kClosingHeadA = {kEmptyLine, 249, 250, 251};
const QList<int> kClosingTailA = {276, 277, 278, 279, 280, 281, 282};
const QList<int> kOpeningNormalB = {kEmptyLineSection, 41, 42, 43};
const QList<int> kTopOfScaleB = {45, 46};
const QList<int> kBottomOfScaleHeadB = {83, 84};
const QList<int> kBottomOfScaleTailB = {85, 86};
constexpr int kLeadInNameB = 87;
constexpr int kLeadInMeaningB = 97;
constexpr int kLeadInAdviceB = 106;
const QList<int> kOpeningB = {kEmptyLineB, 41};
const QList<int> kInconsistentB = {kEmptyLineSection, 533, 534, 535};
const QList<int> kLowScoreOneB = {515, 516};
const QList<int> kLowScoreSeveralB = {435, 436};
const QList<int> kLowScoreTailB = {446, 447, 448};
const QList<int> kClosingHeadB = {kEmptyLineClosingB, 450, 451, 452, 453, 454};
const QList<int> kClosingMiddleB = {479, 480, 481, 482, 483, 484, 485, 486};
constexpr int kClosingEndB = 495;
const QList<int> kClosingRows = {521, 522, 523, 524, kEmptyLine, kEmptyLine, kEmptyLine, kEmptyLine, 526, 527,
                                 kEmptyLine, kEmptyLine, kEmptyLine, kEmptyLine, 529};

// The B1 statements in the order the bottom-of-scale rule tests them, each
// with its rows. Only statements 1..16 exist; the rules' items 17..32 are
// never answered and are not tested.
struct ItemRows {
    int item;
    QList<int> rows;
};
// The order of the entries is the order of the report: zeros on statements 1 and 10 give row 50
// before row 55.
const QList<ItemRows> kBottomItemsB = {
    {10, {50}}, {1, {55}}, {5, {52}}, {11, {53, 54}}, {7, {57}}, {13, {56}}, {4, {60}}, {12, {62}},
    {6, {68}}, {2, {70}}, {16, {71, 72}}, {9, {77}}, {14, {74}}, {3, {79, 80}}, {8, {82}}, {15, {81}},
};
constexpr int kB1Statements = 16;
// Statements 1 to 16 give rows 316 to 331.
int topOfScaleRow(int item) { return item + 315; }

// Slot-dependent rows.
int nameRowA(int s) { return s + 3; }
// Slots 1 to 8 give rows 27 to 34, exactly between the lead-ins 26 and 35.
int meaningRowA(int s) { return s + 26; }
int adviceRowA(int s) { return s + 14; }
int nameRowB(int s) { return s + 87; }
int meaningRowB(int s) { return s + 97; }
// The first and second named slot have separate advice rows, 107 to 114 and 115 to 122. Slot 3
// gives row 109 when named first and row 117 when named second.
int firstAdviceRowB(int s) { return s + 106; }
int secondAdviceRowB(int s) { return s + 114; }
int lowScoreRowB(int s) { return s + 436; }
// Three blocks of eight rows, 252 to 259, 260 to 267 and 268 to 275, fill the gap between
// kClosingHeadA and kClosingTailA. A place other than 1 or 2 is taken as the third.
int closingRowA(int place, int s) { return s + (place == 1 ? 251 : place == 2 ? 259 : 267); }
// Laid out like closingRowA: rows 455 to 478, between kClosingHeadB and kClosingMiddleB.
int closingRowB(int place, int s) { return s + (place == 1 ? 454 : place == 2 ? 462 : 470); }
int firstStepRowB(int s) { return s + 486; }

// The rows of one description in section A: the place rows, then the rows
// of the A2 answer (none for an answer outside 0..2).
QList<int> placeRowsA(int place, int s)
{
    // Place 1 has a shared row 124 and one row per slot; the other places have two consecutive
    // rows per slot. Slot 3 at place 2 gives 288 and 289.
    switch (place) {
    case 1: return {124, s + 124};
    case 2: return {2 * s + 282, 2 * s + 283};
    default: return {2 * s + 298, 2 * s + 299};
    }
}

// The rows become less specific with the place, and at the third place the slot no longer matters.
// For slot 2 with answer 0, place 1 gives 175, 176, 190 and 191, place 2 gives 223 to 225, and
// place 3 gives 247 and 248.
QList<int> answerRowsA(int place, int s, int answer)
{
    if (place == 1) {
        switch (answer) {
        case 2: return {2 * s + 133, 2 * s + 134, 151, 152};
        case 1: return {2 * s + 153, 2 * s + 154};
        case 0: return {2 * s + 171, 2 * s + 172, 190, 191};
        }
    } else if (place == 2) {
        switch (answer) {
        case 2: return {s + 193, 202, 203};
        case 1: return {2 * s + 202, 2 * s + 203};
        case 0: return {3 * s + 217, 3 * s + 218, 3 * s + 219};
        }
    } else {
        switch (answer) {
        case 2: return {245};
        case 1: return {246};
        case 0: return {247, 248};
        }
    }
    return {};
}

QList<int> placeRowsB(int place, int s)
{
    // The slot rows of the three places, 351 to 366, 369 to 384 and 387 to 402, do not overlap.
    // Place 1 puts the shared rows 349 and 350 in front.
    switch (place) {
    case 1: return {349, 350, 2 * s + 349, 2 * s + 350};
    case 2: return {2 * s + 367, 2 * s + 368};
    default: return {2 * s + 385, 2 * s + 386};
    }
}

// How the group reacts, by the B2 group code; the same at every place.
QList<int> answerRowsB(int s, int code)
{
    // Codes 0 to 2 are the ones whose rows depend on the slot: slot 1 gives 404 and 405, slot 8
    // gives 418 and 419. The other ranges share fixed rows.
    if (code >= 0 && code <= 2)
        return {2 * s + 402, 2 * s + 403};
    if (code >= 3 && code <= 5)
        return {427, 428, 429};
    if (code == 6 || code == 7)
        return {431, 432, 433};
    if (code == 8 || code == 9)
        return {421, 422, 423, 424, 425};
    return {};
}

// Scores are indexed by segment and answers by question; both are brought to ring order here. With
// weights of at most 3, a strong answer can outweigh one raw point but not two: raw 6 with weight
// 3 gives 15, raw 7 without weight gives 14, raw 8 without weight gives 16.
SlotTable weighted(const std::array<Integer, 9>& scores, const std::array<Integer, 10>& answers, int (*weight)(int))
{
    SlotTable w{};
    for (int s = 1; s <= kSlots; ++s)
        w[s] = 2 * int(scores[slotSegment(s)]) + weight(int(answers[slotQuestion(s)]));
    return w;
}

// Makes a copy in ring order, which searchSlot may zero without touching the scores themselves.
SlotTable rawScores(const std::array<Integer, 9>& scores)
{
    SlotTable r{};
    for (int s = 1; s <= kSlots; ++s)
        r[s] = scores[slotSegment(s)];
    return r;
}

SlotTable ringAnswers(const std::array<Integer, 10>& answers)
{
    SlotTable a{};
    for (int s = 1; s <= kSlots; ++s)
        a[s] = answers[slotQuestion(s)];
    return a;
}

bool anyOutstanding(const SlotTable& w)
{
    // Starts at index 1 because slots count from 1.
    return std::any_of(w.begin() + 1, w.end(), [](int v) { return v >= kOutstanding; });
}

// Section B's normal case: nothing stands out and no B score is 4 or less.
bool normalB(const ScoreSet& scores, const SlotTable& w)
{
    if (anyOutstanding(w))
        return false;
    for (int s = 1; s <= kSlots; ++s)
        if (scores.scores_B[slotSegment(s)] <= 4)
            return false;
    return true;
}

// The lowest slot holding one of the values (tried in the given order)
// whose ring answer qualifies. Every slot tried is used up (set to 0), so
// the search always ends: an answer that does not qualify, whatever its
// value, is passed over.
std::optional<int> searchSlot(SlotTable& raw, const SlotTable& answers, std::initializer_list<int> values,
                              bool (*qualifies)(int))
{
    // A second call with the same table continues where the first stopped, as used slots hold 0.
    // The values must not include 0, or a used slot would be found again without end. If slots 3
    // and 6 hold 8 and only slot 6 qualifies, the first call returns 6 and clears both, and the
    // next finds nothing.
    for (int value : values) {
        for (int slot = zoeken_waarde(raw, kSlots, value); slot > 0; slot = zoeken_waarde(raw, kSlots, value)) {
            raw[slot] = 0;
            if (qualifies(answers[slot]))
                return slot;
        }
    }
    return std::nullopt;
}

void append(QList<int>& rows, const QList<int>& more)
{
    rows += more;
}

QString rowLine(const QString& text)
{
    return QStringLiteral("\\par ") + text;
}

} // namespace

// A slot outside 1..8 gives 0, the unused index, instead of reading past the table.
int slotSegment(int slot)
{
    return slot >= 1 && slot <= kSlots ? kSegments[slot] : 0;
}

int slotQuestion(int slot)
{
    return slot >= 1 && slot <= kSlots ? kQuestions[slot] : 0;
}

// Answers other than 1 and 2 add nothing, so an invalid answer leaves twice the raw score
// standing.
int weightA(int answer)
{
    switch (answer) {
    case 1: return 1;
    case 2: return 3;
    default: return 0;
    }
}

// A whole group reacting clearly (code 0) counts 3 and a clear majority without a clear minority
// (codes 1 and 2) counts 1. The remaining codes add nothing.
int weightB(int groupCode)
{
    switch (groupCode) {
    case 0: return 3;
    case 1:
    case 2: return 1;
    default: return 0;
    }
}

SlotTable gewogenScoresA(const ScoreSet& scores, const AnswerSet& answers)
{
    return weighted(scores.scores_A, answers.antwoorden_A2, weightA);
}

SlotTable gewogenScoresB(const ScoreSet& scores, const AnswerSet& answers)
{
    return weighted(scores.scores_B, answers.antwoorden_B2, weightB);
}

// Adds both neighbours to the slot's own value, treating slots 8 and 1 as neighbours. If slots 8,
// 1 and 2 hold 7, 5 and 3, the sum for slot 1 is 15. kiezen_dimensies uses these sums to separate
// equal scores.
SlotTable buursommen(const SlotTable& gewogen)
{
    SlotTable t{};
    for (int s = 1; s <= kSlots; ++s) {
        const int before = s == 1 ? kSlots : s - 1;
        const int after = s == kSlots ? 1 : s + 1;
        t[s] = gewogen[before] + gewogen[s] + gewogen[after];
    }
    return t;
}

// Returns the lowest matching slot, or -1, which callers tell apart by testing for more than 0. n
// is capped at kSlots to stay inside the table.
int zoeken_waarde(const SlotTable& values, int n, int value)
{
    for (int i = 1; i <= std::min(n, kSlots); ++i)
        if (values[i] == value)
            return i;
    return -1;
}

// Ranks up to maxRanks outstanding slots, then fills three places from them, with the larger
// neighbour sum going first among equal scores. Say 17 is followed by three scores of 15 with sums
// 30, 40 and 35, all outstanding: 17 takes the first place, and the slots with sums 40 and 35 take
// the others. Fewer outstanding slots give a shorter list, and none gives an empty one.
QList<int> kiezen_dimensies(SlotTable& gewogen, const SlotTable& sums, int maxRanks)
{
    struct Rank {
        int slot;
        int score;
        int sum;
    };
    // Ranking: each pass takes the highest outstanding score left, the
    // lowest slot among equals. Any outstanding value is ranked, also one
    // above the highest a valid score can give.
    QList<Rank> ranks;
    while (ranks.size() < maxRanks) {
        int best = 0;
        for (int s = 1; s <= kSlots; ++s)
            if (gewogen[s] >= kOutstanding && (best == 0 || gewogen[s] > gewogen[best]))
                best = s;
        if (best == 0)
            break;
        ranks.append({best, gewogen[best], sums[best]});
        // Takes the slot out of the next pass. This changes the caller's table, so the sums have
        // to be computed before the call.
        gewogen[best] = 0;
    }

    // Choice: three places, filled group by group of equal rank scores.
    QList<int> described;
    int open = 3;
    qsizetype cursor = 0;
    while (open > 0 && cursor < ranks.size()) {
        QList<Rank> group{ranks[cursor]};
        qsizetype next = cursor + 1;
        // A group holds at most three, so a fourth slot with the same score is not compared on its
        // sum. Because ranking prefers lower slots among equals, it is a higher slot that falls
        // outside.
        while (next < ranks.size() && group.size() < 3 && ranks[next].score == ranks[cursor].score)
            group.append(ranks[next++]);
        // The stable sort keeps the lower slot first when the sums are equal too.
        std::stable_sort(group.begin(), group.end(), [](const Rank& a, const Rank& b) { return a.sum > b.sum; });
        const int take = std::min<int>(open, int(group.size()));
        for (int i = 0; i < take; ++i)
            described.append(group[i].slot);
        open -= take;
        cursor = next;
    }
    return described;
}

// The opening rows are added in both cases, so this must run before maken_verslag_A_opvallend,
// which has no opening of its own. The rest follows when nothing is outstanding: up to two slots
// with a raw score of exactly 8 and answer 2 are named and explained.
SectionRows maken_verslag_A_normaal(const ScoreSet& scores, const AnswerSet& answers)
{
    SectionRows out;
    append(out.rows, kOpeningA);
    if (anyOutstanding(gewogenScoresA(scores, answers)))
        return out;
    append(out.rows, kNothingStandsOutA);

    SlotTable raw = rawScores(scores.scores_A);
    const SlotTable ring = ringAnswers(answers.antwoorden_A2);
    const auto clear = [](int a) { return a == 2; };
    const std::optional<int> s1 = searchSlot(raw, ring, {8}, clear);
    std::optional<int> s2;
    if (s1) {
        out.rows << kLeadInFirstA << nameRowA(*s1);
        // Continues on the table the first search has used up, so it cannot return the same slot.
        s2 = searchSlot(raw, ring, {8}, clear);
        if (s2)
            out.rows << nameRowA(*s2);
        // Follows the second name, so both names stand together before the first slot is
        // explained.
        out.rows << kLeadInMeaningA << meaningRowA(*s1) << adviceRowA(*s1);
    }
    if (s2)
        out.rows << kLeadInSecondA << meaningRowA(*s2) << adviceRowA(*s2);
    const auto waitingOrWithdrawing = [](const std::optional<int>& s) { return s && (*s == 4 || *s == 5); };
    // Slots 4 and 5 share these rows, which are added once even if both were found.
    if (waitingOrWithdrawing(s1) || waitingOrWithdrawing(s2))
        append(out.rows, kWaitingOrWithdrawing);
    // Indexed by segment, not by slot: segment 1 belongs to slot 2.
    if (scores.scores_A[1] < 3)
        append(out.rows, kVeryLowZorgen);
    return out;
}

// Adds nothing when no weighted score is outstanding, which is when maken_verslag_A_normaal writes
// the findings.
SectionRows maken_verslag_A_opvallend(const ScoreSet& scores, const AnswerSet& answers)
{
    SectionRows out;
    SlotTable w = gewogenScoresA(scores, answers);
    if (!anyOutstanding(w))
        return out;
    // Value 1 holds back the findings for A, 2 those for B, and 3 both; section B tests for 2 and
    // 3.
    if (scores.inconsistentie == 1 || scores.inconsistentie == 3) {
        append(out.rows, kInconsistentA);
        return out;
    }
    const SlotTable ring = ringAnswers(answers.antwoorden_A2);
    // Must precede kiezen_dimensies, which zeroes the ranked entries of w.
    const SlotTable sums = buursommen(w);
    int teller = 1;
    const QList<int> described = kiezen_dimensies(w, sums, 5);
    for (int s : described) {
        append(out.rows, placeRowsA(teller, s));
        append(out.rows, answerRowsA(teller, s, ring[s]));
        ++teller;
    }
    // teller ends one above the number of slots described: three slots give 4. The early returns
    // leave it unset.
    out.teller = teller;

    append(out.rows, kClosingHeadA);
    for (int place = 1; place <= int(described.size()); ++place)
        out.rows << closingRowA(place, described[place - 1]);
    append(out.rows, kClosingTailA);
    if (scores.scores_A[1] < 3)
        append(out.rows, kVeryLowZorgen);
    return out;
}

// Applies when nothing is outstanding and the B scores are all above 4; otherwise it returns no
// rows. The extreme B1 answers come first, 4 in statement order and 0 in the order of
// kBottomItemsB, followed by up to two slots that the group reacts to clearly.
SectionRows maken_verslag_B_normaal(const ScoreSet& scores, const AnswerSet& answers)
{
    SectionRows out;
    if (!normalB(scores, gewogenScoresB(scores, answers)))
        return out;
    append(out.rows, kOpeningNormalB);

    const auto& b1 = answers.antwoorden_B1;
    QList<int> top;
    for (int item = 1; item <= kB1Statements; ++item)
        if (b1[item] == 4.0f)
            top << topOfScaleRow(item);
    if (!top.isEmpty()) {
        append(out.rows, kTopOfScaleB);
        append(out.rows, top);
    }
    QList<int> bottom;
    for (const ItemRows& item : kBottomItemsB)
        if (b1[item.item] == 0.0f)
            append(bottom, item.rows);
    if (!bottom.isEmpty()) {
        append(out.rows, kBottomOfScaleHeadB);
        append(out.rows, bottom);
        append(out.rows, kBottomOfScaleTailB);
    }

    SlotTable raw = rawScores(scores.scores_B);
    const SlotTable ring = ringAnswers(answers.antwoorden_B2);
    const auto clear = [](int code) { return code == 0 || code == 1; };
    // Tries every slot with 10 before those with 8, and these before 6, so a qualifying 10 in slot
    // 7 wins over an 8 in slot 2.
    const std::optional<int> s1 = searchSlot(raw, ring, {10, 8, 6}, clear);
    if (!s1)
        return out;
    out.rows << kLeadInNameB << nameRowB(*s1);
    const std::optional<int> s2 = searchSlot(raw, ring, {10, 8, 6}, clear);
    if (s2)
        out.rows << nameRowB(*s2);
    // Unlike section A, the rows are grouped by kind: both names, then both meanings, then both
    // pieces of advice.
    out.rows << kLeadInMeaningB << meaningRowB(*s1);
    if (s2)
        out.rows << meaningRowB(*s2);
    out.rows << kLeadInAdviceB << firstAdviceRowB(*s1);
    if (s2)
        out.rows << secondAdviceRowB(*s2);
    return out;
}

// Covers two situations that may coincide: outstanding weighted scores, and B scores below 5. It
// goes on with the same test that lets maken_verslag_B_normaal stop, so at least one of the two
// holds past the first return.
SectionRows maken_verslag_B_opvallend(const ScoreSet& scores, const AnswerSet& answers)
{
    SectionRows out;
    SlotTable w = gewogenScoresB(scores, answers);
    if (normalB(scores, w))
        return out;
    append(out.rows, kOpeningB);
    if (scores.inconsistentie == 2 || scores.inconsistentie == 3) {
        append(out.rows, kInconsistentB);
        return out;
    }
    const SlotTable ring = ringAnswers(answers.antwoorden_B2);
    const SlotTable sums = buursommen(w);
    int teller = 1;
    QList<int> described;
    if (anyOutstanding(w)) {
        // The limit is 4 ranks, against 5 in section A, and this can change the choice. With
        // outstanding scores 20, 20, 15, 15 and 15, five ranks compare all three 15s on their sums
        // for the last place, while four ranks compare the two in the lowest slots.
        described = kiezen_dimensies(w, sums, 4);
        for (int s : described) {
            append(out.rows, placeRowsB(teller, s));
            append(out.rows, answerRowsB(s, ring[s]));
            ++teller;
        }
    }
    // With low scores alone nothing is described and teller stays 1.
    out.teller = teller;

    // Tests the raw scores rather than w, in which kiezen_dimensies has zeroed entries. A slot can
    // therefore be both described above and listed here.
    QList<int> low;
    for (int s = 1; s <= kSlots; ++s)
        if (scores.scores_B[slotSegment(s)] < 5)
            low << lowScoreRowB(s);
    if (!low.isEmpty()) {
        out.rows << kEmptyLineB;
        append(out.rows, low.size() == 1 ? kLowScoreOneB : kLowScoreSeveralB);
        append(out.rows, low);
        append(out.rows, kLowScoreTailB);
    }

    if (!described.isEmpty()) {
        append(out.rows, kClosingHeadB);
        for (int place = 1; place <= int(described.size()); ++place)
            out.rows << closingRowB(place, described[place - 1]);
        append(out.rows, kClosingMiddleB);
        // The first step is given for the slot in first place alone; the enclosing test ensures
        // that there is one.
        out.rows << firstStepRowB(described.first()) << kClosingEndB;
    }
    return out;
}

// The call order is the order of the report, and the closing rows are added whatever the sections
// return. A section that leaves teller unset does not disturb an earlier value; if both A and B
// set it, the value of B remains.
SectionRows maken_verslag(const ScoreSet& scores, const AnswerSet& answers)
{
    SectionRows out;
    for (auto section : {maken_verslag_A_normaal, maken_verslag_A_opvallend, maken_verslag_B_normaal,
                         maken_verslag_B_opvallend}) {
        const SectionRows part = section(scores, answers);
        append(out.rows, part.rows);
        if (part.teller)
            out.teller = part.teller;
    }
    append(out.rows, kClosingRows);
    return out;
}

// Collects the rows the sections can ask for, by running the row functions over their slots,
// places, answers and codes. A new row constant or function has to be added here as well, or its
// rows will be missing from the list.
QList<int> readableRows()
{
    QList<int> rows;
    for (const QList<int>* fixed :
         {&kOpeningA, &kNothingStandsOutA, &kWaitingOrWithdrawing, &kVeryLowZorgen, &kInconsistentA, &kClosingHeadA,
          &kClosingTailA, &kOpeningNormalB, &kTopOfScaleB, &kBottomOfScaleHeadB, &kBottomOfScaleTailB, &kOpeningB,
          &kInconsistentB, &kLowScoreOneB, &kLowScoreSeveralB, &kLowScoreTailB, &kClosingHeadB, &kClosingMiddleB,
          &kClosingRows})
        append(rows, *fixed);
    rows << kLeadInFirstA << kLeadInMeaningA << kLeadInSecondA << kLeadInNameB << kLeadInMeaningB << kLeadInAdviceB
         << kEmptyLineB << kClosingEndB;
    for (int item = 1; item <= kB1Statements; ++item)
        rows << topOfScaleRow(item);
    for (const ItemRows& item : kBottomItemsB)
        append(rows, item.rows);
    for (int s = 1; s <= kSlots; ++s) {
        rows << nameRowA(s) << meaningRowA(s) << adviceRowA(s) << nameRowB(s) << meaningRowB(s)
             << firstAdviceRowB(s) << secondAdviceRowB(s) << lowScoreRowB(s) << firstStepRowB(s);
        for (int place = 1; place <= 3; ++place) {
            rows << closingRowA(place, s) << closingRowB(place, s);
            append(rows, placeRowsA(place, s));
            append(rows, placeRowsB(place, s));
            for (int answer = 0; answer <= 2; ++answer)
                append(rows, answerRowsA(place, s, answer));
        }
        for (int code = 0; code <= 9; ++code)
            append(rows, answerRowsB(s, code));
    }
    // Rows such as kEmptyLine come in through several lists; unique removes just adjacent
    // duplicates, so the sort must come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Keeps client text from being read as RTF: a brace would open or close a group and a backslash
// would start a control word. Control characters, line breaks included, become spaces, so a field
// stays within its line.
QString rtfEscaped(const QString& field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            out += QLatin1Char(' ');
        } else if (u < 0x80) {
            out += c;
        } else if (platform::cp1252Holds(c)) {
            const QByteArray byte = platform::toCp1252(QString(c));
            // Writes the byte as two hex digits; é, byte E9, becomes \'e9.
            out += QStringLiteral("\\'%1").arg(quint8(byte.at(0)), 2, 16, QLatin1Char('0'));
        } else {
            // \uN takes a signed 16-bit number; "?" stands in for readers
            // that do not know it.
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
    return out;
}

// The first brace opens the group for the whole document and stays open here. One of the two
// documentEnd functions has to follow to close it.
QString documentHead(const ClientData& client)
{
    const QString rule = QStringLiteral("\\par ") + QString(64, QLatin1Char('_'));
    // RTF counts font sizes in half points, so \fs25 is 12.5 points and the \fs30 of the title is
    // 15.
    QString t = QStringLiteral(
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
        "{\\f2\\fswiss Tahoma;}{\\f3\\fswiss Tahoma;}}{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
        "\\deflang1033\\pard\\li400\\plain\\f0\\fs25");
    t += QStringLiteral("\\par");
    t += rowLine(QStringLiteral("{Naam \\tab \\tab : ") + rtfEscaped(client.naam) + QStringLiteral("  (")
                 + rtfEscaped(client.geslacht) + QStringLiteral(")}"));
    t += rowLine(QStringLiteral("{Leeftijd \\tab \\tab : ") + rtfEscaped(client.leeftijd) + QStringLiteral("}"));
    t += rowLine(QStringLiteral("{Ingevuld door \\tab : ") + rtfEscaped(client.ingevuld_door) + QStringLiteral("}"));
    t += rowLine(QStringLiteral("{Datum \\tab \\tab : ") + rtfEscaped(client.invuldatum) + QStringLiteral("}"));
    t += rule + QStringLiteral("\\par");
    t += QStringLiteral("\\par{\\ql \\B \\fs30 \\tab \\tab \\tab VERSLAG / HANDELINGSPLAN}");
    t += rule + QStringLiteral("\\par");
    return t;
}

// The closing brace ends the group that documentHead opened.
QString documentEndWithoutBody()
{
    return QStringLiteral("\\par }");
}

// The inner pair of braces is an empty group; the last brace closes the document, so a body placed
// in between must have balanced braces.
QString documentEndAfterBody()
{
    return QStringLiteral("\\par{}\\par}");
}

} // namespace rlv::report
