// The coloured cells of the vector pictures, from the exact figure. The
// raster at 200 pixels per unit seeds its flood fills a few pixels from
// the points of its fill table; the vector pictures take the same table as
// a rule that holds at every scale and angle: the cell of a seed is the
// face of the arrangement that touches the seed's point in the seed's
// direction from it (straight down or up along the axis for the centre
// column, down or up and toward the axis, 2 : 1, for the others). The faces
// are found on the right half and coloured on both, so the picture is
// symmetric by construction.
#pragma once

#include <vector>

#include "draw/figure_arrangement.h"
#include "draw/star_curves.h"
#include "star/state.h"

namespace tavrim {

// A seed of the fill table as a rule: the face at `point` in the direction
// SeedDirection(centre, above).
struct CellSeed {
    int point;
    bool centre, above;
    int group;  // 1 to 4: odd the first colour, even the second
};
std::vector<CellSeed> CellSeeds(const StarState& st);

// Each seeded cell once (a cell seeded again takes the later seed's colour,
// as the raster's fills do), right-half faces each followed by its mirror
// image; boundaries within `tolerance` of the curves, counter-clockwise.
std::vector<FilledCell> FigureCells(const StarState& st, const FigureArrangement& arrangement, Real tolerance);

// The direction of a seed from its point: `above` or below, on the axis
// (`centre`) or toward it.
Real SeedDirection(bool centre, bool above);

}  // namespace tavrim
