// Where to start the fill of each cell on a drawing smaller than 200 pixels
// per unit, where seeds a whole number of pixels from their points can miss
// their cells.
#pragma once

#include <cstdint>
#include <vector>

#include "star/state.h"

namespace tavrim {

class Canvas;

struct PixelSeed {
    std::int64_t x, y;
    int group;  // 1 to 4, as in Fill
};

// For each of Fill's seeds of the Star `star` in its order, the cell of the exact figure that
// holds the seed as placed at 200 pixels per unit; then, for each region of
// `canvas` (drawn at `scale`, lines only) that has most of its pixels'
// centres in that cell, the region's pixel whose centre lies deepest in the
// cell. A cell without such a region is too thin to show at this scale and
// gets no seed.
std::vector<PixelSeed> FaceSeeds(const StarState& star, const Canvas& canvas, int scale);

}  // namespace tavrim
