// What the three follow-up screens draw at each activation, on the screen's
// kept picture in twips: the grey discs, the wheels of the view (A wheels
// styled by the A2 answers, B wheels by the group codes through the
// sub-segment style table), and the segment names around the first wheel.
// Each step draws over what is there; the drawing state carries from step
// to step as the steps leave it.
#pragma once

#include "followup/followup_grid.h"
#include "followup/followup_pages.h"
#include "followup/followup_store.h"
#include "wheels/wheel_model.h"

#include <functional>

namespace rlv {
class SubSegmentStyleTable;
}

namespace rlv::followup {

// The caption of measurement m: date, "  (", age, " jaar)", a line feed and
// who filled in the questionnaires.
QString captionText(const FollowUpStore& store, int m);

// The place of wheel position p of the grid.
wheels::WheelPlace wheelPlace(const FollowUpGrid& grid, int p);

// Line width 1, light grey solid fill; the eight discs of radius R.
void drawDiscs(platform::Surface& s, const FollowUpGrid& grid);
// The A wheel of measurement m: per segment the ring (its A2 answer: 0
// transparent, 1 cross hatch, 2 solid, another keeps the fill style in
// force), the grey inner part, the teal score wedge and the dotted guide
// circle; then the spokes.
void drawAWheel(platform::Surface& s, const wheels::WheelPlace& w, const FollowUpStore& store, int m);
// The B wheel of measurement m from the B tables: per segment the three
// sub-segments through the style table, the grey inner part, the teal
// wedge, both dotted guide circles and the spokes.
void drawBWheel(platform::Surface& s, const wheels::WheelPlace& w, const FollowUpStore& store, int m,
                SubSegmentStyleTable& styles);
// The line between the rows, across the whole area.
void drawSeparator(platform::Surface& s, const FollowUpGrid& grid);
// The ten names at arial 7 × xs, when schakelaar is exactly 1.
void drawSegmentNames(platform::Surface& s, const FollowUpGrid& grid, int schakelaar);

// One activation of a view: the B views rebuild the store's B tables first
// (for all eight measurements). After each wheel, wheelDrawn(position, m)
// tells which measurement the position shows.
void drawView(platform::Surface& s, FollowUpView view, const FollowUpGrid& grid, FollowUpStore& store, int schakelaar,
              const std::function<void(int position, int m)>& wheelDrawn = {});

} // namespace rlv::followup
