/*
 * Turns group codes into fill kinds, a whole segment at a time, and keeps them until a valid code
 * replaces them.
 */
#include "followup/sub_segment_styles.h"

namespace rlv {

using wheels::FillKind;

SubSegmentStyleTable::SubSegmentStyleTable()
{
    for (auto& segment : m_kinds)
        segment.fill(FillKind::Solid);
}

void SubSegmentStyleTable::set(int segment, int groupCode)
{
    if (segment < 1 || segment > 8 || groupCode < 0 || groupCode > 9)
        return;
    m_kinds[size_t(segment)] = wheels::subSegmentKinds(groupCode);
}

FillKind SubSegmentStyleTable::kind(int segment, int subSegment) const
{
    if (segment < 1 || segment > 8 || subSegment < 1 || subSegment > 3)
        return FillKind::Solid;
    // Segments keep their own number and sub-segments shift by one: (3, 1) reads m_kinds[3][0].
    return m_kinds[size_t(segment)][size_t(subSegment - 1)];
}

} // namespace rlv
