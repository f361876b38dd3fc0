// Where the follow-up screens put their eight wheels: a pure function of the
// drawing area in twips. Upper row (positions 1..4) at 3 dy, lower row
// (5..8) at 10 dy; columns at dx, 3 dx, 5 dx, 7 dx. The radii follow the
// width and the rows the height, both taken from a frame of the design
// aspect 12000 : 7395; an area wider than that is drawn in the widest frame
// of the aspect, centred, so that the wheels keep their places against each
// other and their captions.
#pragma once

#include <QPoint>
#include <QString>

namespace rlv::followup {

struct FollowUpGrid {
    int W = 0;      // the drawing area in twips
    int H = 0;
    int frameW = 0; // the width the values are computed from (W, or less when wider than the aspect)
    int left = 0;   // the frame's left edge in the area
    double xs = 0;  // frameW / 12000: the scale of the segment names' design coordinates
    double ys = 0;  // H / 7395
    int R = 0;      // outer radius, frameW × 0.1
    int r = 0;      // inner radius, frameW × 0.08
    int dx = 0;     // frameW / 8
    int dy = 0;     // H / 16
    double d = 0;   // R × 0.5 × √2: where the diagonal spokes end

    // Centre of wheel position p = 1..8.
    QPoint centre(int p) const;
    // Top-left corner of the caption under position p.
    QPoint captionPlace(int p) const;
    // The separator line's height (between the rows).
    int separatorY() const { return 10 * dy - R - 50; }
    // Where a segment name of the given design coordinates goes.
    double nameX(int designX) const { return left + designX * xs; }
    double nameY(int designY) const { return designY * ys; }
};

FollowUpGrid followUpGrid(int widthTwips, int heightTwips);

// Caption sizes in twips.
constexpr int captionWidth = 2115;
constexpr int captionHeight = 450;

} // namespace rlv::followup
