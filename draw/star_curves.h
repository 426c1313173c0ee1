// The Star's strokes and circles as exact curves and as fine polylines, the
// arrangement of those polylines, and the world points of the fill's seeds:
// the geometry shared by the vector picture and the raster's cell seeding.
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

// The 18 lines (both strokes of each) and the two circles, as polylines
// within 0.02 pixel of the curves at `scale` pixels per unit.
std::vector<SvgPolyline> StarCurves(const StarState& st, Real scale);

// The faces of StarCurves(st, scale).
Arrangement StarArrangement(const StarState& st, Real scale);

// The raster fill's seeds, in its order, as the world points at their
// pixels' centres when drawn at `scale` with seeds 2 and 4 pixels from their
// points; group 1 to 4 (odd red, even blue).
struct FillSeed {
    SvgPoint p;
    int group;
};
std::vector<FillSeed> FillSeedPoints(const StarState& st, int scale);

// The coloured cells of the vector pictures: for each fill seed at
// max(scale, 200) (below 200 the raster seeds its cells where the seeds lie
// at 200), the face of `arrangement` around it, in the seeds' order.
struct FilledCell {
    SvgPolyline face;  // counter-clockwise, y up, not closed
    int group;         // 1 to 4: odd the first colour, even the second
};
std::vector<FilledCell> StarCells(const StarState& st, const Arrangement& arrangement, int scale);

}  // namespace tavrim
