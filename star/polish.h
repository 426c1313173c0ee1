// Refines a solved Star beyond the tolerance of the specified search, until
// its four closing conditions hold to the last bits of the 80-bit reals.
#pragma once

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// The four closing residuals of the Star at the current parameters B[3],
// B[10], Y[2], Y[31], each stage run once without searching; r[k - 1] is the
// residual of level k. Leaves the figure built at those parameters exactly as
// the last run of Stage1 of a search would.
void ClosingResiduals(StarState& s, Real r[4]);

struct PolishOutcome {
    int iterations = 0;   // Newton steps taken and kept
    Real before = 0.0L;   // largest |residual| at the start
    Real after = 0.0L;    // and at the end
};

// Newton's method on the four residuals with a finite-difference Jacobian,
// from the current (solved) parameters, until a step (halved up to eight
// times) no longer makes the largest residual smaller; then, among the
// parameters within two units of the last place of that root, the one whose
// figure has the smallest closure error. Leaves the figure built there.
// Settings (Accu, NoSolve, ...) are left as found.
PolishOutcome PolishStar(StarState& s);

}  // namespace tavrim
