// The exact Star that an 80-bit Star is measured against: solved from its
// parameters at its own R in MPFR (as the polish does), well beyond the
// 80-bit precision, and its own error bounded by a second solve at a higher
// precision. Where the Krawczyk test succeeds, the parameters' distance
// from the exact root is also proven.
#pragma once

#include <string>

#include "exact/drawn_figure.h"
#include "exact/exact_angle.h"
#include "exact/solve.h"

namespace tavrim::exact {

struct ExactReference {
    bool found = false;
    std::string reason;        // why not, when not found
    mpfr_prec_t bits = 0;      // precision of the figure below
    MpParameters p;            // the root
    DrawnFigure figure;        // the figure at the root, as drawn
    long double ownError = 0;  // bound on any value of `figure` against the exact Star
    bool proven = false;       // the Krawczyk test holds the root within `enclosure` of p
    long double enclosure = 0;
};

ExactReference SolveReference(const ExactAngle& angle, const Parameters80& start);

// |a - b| rounded up to a long double, computed without loss at any size.
long double DistanceUp(const MpReal& a, long double b);

}  // namespace tavrim::exact
