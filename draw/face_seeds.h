// Where to start the fill of each cell on a drawing at another scale than
// 200 pixels per unit, where seeds a whole number of pixels from their points
// can miss their cells.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrim {

class Canvas;
struct StarStateRecord;

struct PixelSeed {
    std::int64_t x, y;
    int group;  // 1 to 4, as in Fill
};

// For a drawing smaller than 200 pixels per unit: a seed in each region of
// `lines` (the Star's lines drawn at `scale`, not yet filled) whose pixels,
// their centres looked up in `filled200` (the same Star drawn and filled at
// 200), are mostly red or mostly blue there, with that colour (group 1 red,
// 2 blue). Pixels that lie on a line at 200 have no say.
std::vector<PixelSeed> SeedsAsAt200(const Canvas& lines, const Canvas& filled200, int scale);

// For a drawing larger than 200 pixels per unit, where every such cell is
// larger than at 200: for each of Fill's seeds, the pixel of `canvas` (lines
// only) deepest inside the cell of the exact figure that holds the seed as
// placed at 200, or one within a few pixels of it that is not on a line.
std::vector<PixelSeed> LargeScaleSeeds(const StarStateRecord& st, const Canvas& canvas, int scale);

}  // namespace tavrim
