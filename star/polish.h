// The four closing residuals of a Star at given parameters: what the exact
// polish (exact/, app/exact_polish.h) rebuilds a Star with once it has
// rounded the exact root to 80 bits.
#pragma once

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// The four closing residuals of the Star at the current parameters B[3],
// B[10], Y[2], Y[31], each stage run once without searching; r[k - 1] is the
// residual of level k. Leaves the figure built at those parameters exactly as
// the last run of Stage1 of a search would.
void ClosingResiduals(StarState& s, Real r[4]);

}  // namespace tavrim
