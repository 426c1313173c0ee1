// Where to start the fill of each cell on a drawing at another scale than
// 200 pixels per unit, where seeds a whole number of pixels from their points
// miss cells: below 200 cells shrink to a few pixels, above it an offset
// scaled up falls out of the thin bands near 90 degrees.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrim {

class Canvas;

struct PixelSeed {
    std::int64_t x, y;
    int group;  // 1 to 4, as in Fill
};

// A seed in each region of `lines` (the Star's lines drawn at `scale`, not
// yet filled) whose pixels, their centres looked up in `filled200` (the same
// Star drawn and filled at 200), are mostly red or mostly blue there, with
// that colour (group 1 red, 2 blue). Pixels that lie on a line at 200 have
// no say. Memory grows with the runs of the drawing, not its pixels.
std::vector<PixelSeed> SeedsAsAt200(const Canvas& lines, const Canvas& filled200, int scale);

}  // namespace tavrim
