/*
 * Computes the places of the eight wheels from the drawing area alone, rounding half to even to
 * whole twips where the fields are integers.
 */
#include "followup/followup_grid.h"

#include "platform/basics.h"

#include <cmath>

namespace rlv::followup {

using platform::roundHalfEven;

namespace {

int whole(double twips)
{
    return int(roundHalfEven(twips));
}

} // namespace

QPoint FollowUpGrid::centre(int p) const
{
    // Position 6 gives column 1, so its centre lies at left + 3 dx in the lower row.
    const int column = (p - 1) % 4;
    return QPoint(left + (2 * column + 1) * dx, (p <= 4 ? 3 : 10) * dy);
}

QPoint FollowUpGrid::captionPlace(int p) const
{
    const QPoint c = centre(p);
    return QPoint(c.x() - 1100, c.y() + R + 50);
}

FollowUpGrid followUpGrid(int W, int H)
{
    FollowUpGrid g;
    g.W = W;
    g.H = H;
    // Wider than 12000 : 7395 (compared without rounding): the widest frame
    // of that aspect, centred.
    g.frameW = (double(W) * 7395.0 > double(H) * 12000.0) ? whole(H * 12000.0 / 7395.0) : W;
    // An area of 16000 by 7395 gets a frame 12000 wide and so a left edge of 2000; when the full
    // width is used, this is 0.
    g.left = (W - g.frameW) / 2;
    g.xs = g.frameW / 12000.0;
    g.ys = H / 7395.0;
    g.R = whole(g.frameW * 0.1);
    g.r = whole(g.frameW * 0.08);
    g.dx = whole(g.frameW / 8.0);
    g.dy = whole(H / 16.0);
    g.d = g.R * 0.5 * std::sqrt(2.0);
    return g;
}

} // namespace rlv::followup
