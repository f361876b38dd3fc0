// The sub-segment style table of the follow-up B wheels: what each of the
// three sub-segments of every segment shows. One table serves all the B
// wheels of one drawing, so that a segment whose group code is outside 0..9
// shows what the wheel before left in it (solid on the first wheel).
#pragma once

#include "wheels/wheel_model.h"

#include <array>

namespace rlv {

class SubSegmentStyleTable {
public:
    SubSegmentStyleTable();
    // Sets the three entries of segment s = 1..8 from a group code 0..9;
    // any other code (or segment) leaves the table as it is.
    void set(int segment, int groupCode);
    // Entry (s, j), sub-segment j = 1..3 counted counter-clockwise from the
    // segment's start; solid for numbers outside the table.
    wheels::FillKind kind(int segment, int subSegment) const;

private:
    std::array<std::array<wheels::FillKind, 3>, 9> m_kinds;
};

} // namespace rlv
