// The exact Stars as the front ends use them: the polish that rounds the
// exact root once to 80 bits, and the angle asked as an exact decimal.
#pragma once

#include <stdexcept>
#include <string>

#include "app/star_angle.h"
#include "exact/exact_angle.h"
#include "exact/solve.h"
#include "star/state.h"

namespace tavrim {

// An exact computation that found no answer (no root, digits that did not
// settle, an angle text that is no decimal number).
class ExactFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sets the four parameters and builds the figure from them in 80 bits, as
// the last pass of a search leaves it.
void Rebuild(StarState& s, const exact::Parameters80& p);

// The exact angle asked for: the decimal typed, or the 80-bit value given.
// Throws ExactFailure for a text that is no decimal in range.
exact::ExactAngle ExactAngleOf(const StarAngle& angle);
// ExactAngleOf, or the planar Star when `s` is planar.
exact::ExactAngle ExactAngleOf(const StarState& s, const StarAngle& angle);

// Replaces B[3], B[10], Y[2], Y[31] by the exact root at `angle`, each
// rounded once to the nearest 80-bit real, and rebuilds every point and line
// from them by the 80-bit construction. Settings are left as found; the
// caller draws.
void PolishExactly(StarState& s, const exact::ExactAngle& angle);

// A copy of a sweep's Star polished at its stored R, rebuilt and drawn (on
// a canvas of its own, without pixels) so that it is what the drawing leaves.
StarState ExactlyPolished(const StarState& s);

}  // namespace tavrim
