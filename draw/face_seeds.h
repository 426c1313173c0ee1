// Where to start the fill of each cell on a drawing smaller than 200 pixels
// per unit, where seeds a whole number of pixels from their points can miss
// their cells.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrim {

class Canvas;

struct PixelSeed {
    std::int64_t x, y;
    int group;  // 1 to 4, as in Fill
};

// For each of Fill's seeds in its order, the cell of the exact figure that
// holds the seed as placed at 200 pixels per unit, and in that cell the pixel
// of `canvas` (drawn at `scale`, lines only) that is not black and whose
// centre lies deepest inside the cell. Cells with no such pixel are too small
// to show at this scale and get no seed.
std::vector<PixelSeed> FaceSeeds(const Canvas& canvas, int scale);

}  // namespace tavrim
