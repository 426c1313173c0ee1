// The numbers of the Star's points and lines on the raster, in a built-in
// 3 x 5 digit font, so the raster needs no font files and looks the same on
// every machine.
#pragma once

#include <vector>

#include "draw/label_layout.h"
#include "star/state.h"

namespace tavrim {

class Canvas;

// Point numbers in black and line numbers in dark green, each on a small
// white box, at `scale` pixels per unit around pixel (scale, scale), laid
// out by LayOutLabels inside the canvas; a leader in the number's colour
// joins a point to a number moved away from it. `points` and `lines` choose
// which numbers.
void DrawLabels(Canvas& canvas, const StarState& st, int scale, bool points = true, bool lines = true);

// The size in pixels of one dot of the digits at `scale`.
int RasterLabelDot(int scale);

// The layout DrawLabels draws on a canvas of width x height pixels.
std::vector<PlacedLabel> RasterLabels(const StarState& st, int scale, int width, int height, bool points = true,
                                     bool lines = true);

}  // namespace tavrim
