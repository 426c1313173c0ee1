// How exactly the current Star closes: for every point where three lines
// meet, every corner on the outer circle and the two apexes set by the free
// parameters (points 2 and 31), the distance of the point from each line
// through it, and how far line 14 misses touching the inner circle.
//
// Planar mode measures Euclidean distances in units of the outer radius.
// Spherical mode lifts the point onto the upper hemisphere of the sphere of
// radius R and measures angles on the sphere, in radians.
#pragma once

#include <vector>

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

inline constexpr int kOuterCircle = 0;  // as a "line" of a point: the outer circle

struct ClosurePoint {
    int point;
    std::vector<int> lines;    // lines through the point; kOuterCircle for the circle
    std::vector<Real> errors;  // distance from each of them
    Real worst;                // the largest of errors
    int worstLine;
};

struct Closure {
    std::vector<ClosurePoint> points;
    Real tangency;  // line 14 against the inner circle of radius B[5]
    Real worst;     // the largest error of all, tangency included
    int worstPoint; // 0 when the tangency is the worst
    int worstLine;  // 14 when the tangency is the worst
};

// The points measured and the lines that pass through each.
struct Incidence {
    int point;
    std::vector<int> lines;
};
const std::vector<Incidence>& ClosureIncidences();

// Measures the Star `s`; reads only X, Y, B, Fi, R and Planar.
Closure MeasureClosure(const StarState& s);

// Distance of point t from line e (or from the outer circle, e = kOuterCircle).
Real PointLineError(const StarState& s, int t, int e);
Real TangencyError(const StarState& s);

}  // namespace tavrim
