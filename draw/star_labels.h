// Where the numbers of the Star's points and lines go on a labelled picture:
// the same places for the raster, the SVG and the print renderings.
#pragma once

#include <vector>

#include "draw/svg_faces.h"
#include "star/state.h"

namespace tavrim {

struct StarLabel {
    SvgPoint at;   // world point the label belongs to
    int number;    // point or line number
    bool line;     // a line's number (placed on its right stroke) or a point's
};

// The points the construction builds (1 to 33 but 17; on the right half,
// where the figure has them: FigurePoint) and the 18 drawn lines, each at the middle of its
// right stroke. Points that are not finite or lie off the drawing are left out.
std::vector<StarLabel> StarLabels(const StarState& st);

}  // namespace tavrim
