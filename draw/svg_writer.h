// The current Star as a vector picture: SVG 1.1 at the raster's scale
// (Scale pixels per unit, centre at (Scale, Scale)), with exact circles,
// straight strokes or elliptic arcs, and the coloured cells as filled paths
// computed from the geometry.
#pragma once

#include <string>

#include "draw/vector_render.h"
#include "star/state.h"

namespace tavrim {

// Reads the Star `st` (points, lines, R, Planar, Scale, LineEnd, FillTab) and
// changes nothing in it. With `labels`, the numbers of the points and lines
// are written on the picture as text.
std::string StarSvg(const StarState& st, bool labels = false);

// The same in the look of `style`: its cell colours (none: no cell), line
// width, background (none when transparent) and labels; its dpi and paper
// do not apply.
std::string StarSvg(const StarState& st, const PrintStyle& style);

}  // namespace tavrim
