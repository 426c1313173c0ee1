// The faces of an arrangement of polylines: the graph of all pieces between
// crossings, and the boundary walk of the face that contains a given point.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "star/reals.h"

namespace tavrim {

struct SvgPoint {
    Real x, y;
};
using SvgPolyline = std::vector<SvgPoint>;

// Distance of p from the segment a-b (from a when the segment has no length).
Real DistanceToSegment(SvgPoint p, SvgPoint a, SvgPoint b);

class Arrangement {
public:
    // Curves are open polylines, or closed ones whose last point repeats the
    // first. Points closer than `snap` become one vertex, so curves that
    // meet within that distance (at a corner, a tangency) are joined.
    Arrangement(const std::vector<SvgPolyline>& curves, Real snap);

    // The boundary of the bounded face containing p, counter-clockwise in a
    // y-up frame (closed: the first point is not repeated); empty when p
    // lies in the unbounded face.
    SvgPolyline FaceAround(SvgPoint p) const;

    // Distance from p to the nearest piece of any curve.
    Real DistanceToCurves(SvgPoint p) const;

    int Vertices() const { return static_cast<int>(points_.size()); }

private:
    int Vertex(SvgPoint p);

    Real snap_;
    std::vector<SvgPoint> points_;
    std::vector<std::vector<int>> around_;  // neighbours of each vertex, counter-clockwise
    std::unordered_map<std::uint64_t, std::vector<int>> grid_;  // vertices by snapping cell
};

}  // namespace tavrim
