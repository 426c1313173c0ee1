// The Star's strokes as exact curves and the world points of the fill's
// seeds: the geometry shared by the vector picture and the raster's tests.
#pragma once

#include <vector>

#include "draw/svg_faces.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// A drawn line's right stroke, from its apex to its end: the ellipse of a
// spherical line or the segment of a planar one.
struct Stroke {
    SvgPoint apex, end;
    bool arc = false;
    Real F = 0.0L, b = 0.0L, theta0 = 0.0L, sweep = 0.0L;  // arc: angle, semi-axis, parameter span
    Real R = 0.0L;  // the sphere's radius, the arc's other semi-axis
    SvgPoint At(Real theta) const;
    Real ThetaOf(SvgPoint p) const;
};

// Drawn line e (1 to 18) of the Star.
Stroke StrokeOf(const StarState& st, int e);

// The raster fill's seeds, in its order, as the world points at their
// pixels' centres when drawn at `scale` with seeds 2 and 4 pixels from their
// points; group 1 to 4 (odd red, even blue).
struct FillSeed {
    SvgPoint p;
    int group;
};
std::vector<FillSeed> FillSeedPoints(const StarState& st, int scale);

// A coloured cell of the vector pictures (draw/figure_cells).
struct FilledCell {
    SvgPolyline face;  // counter-clockwise, y up, not closed
    int group;         // 1 to 4: odd the first colour, even the second
};

}  // namespace tavrim
