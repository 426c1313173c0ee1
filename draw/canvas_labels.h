// The numbers of the Star's points and lines on the raster, in a built-in
// 3 x 5 digit font, so the raster needs no font files and looks the same on
// every machine.
#pragma once

#include "star/state.h"

namespace tavrim {

class Canvas;

// Point numbers in black and line numbers in dark green, each on a small
// white box, at `scale` pixels per unit around pixel (scale, scale).
void DrawLabels(Canvas& canvas, const StarState& st, int scale);

}  // namespace tavrim
