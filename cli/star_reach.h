// The Star at one angle as `star --degrees D [--polish]` computes and draws
// it, for the commands that compute a family of Stars (animate, export).
// The one place they ask for a Star.
#pragma once

#include "app/workspace.h"
#include "star/reals.h"

namespace tavrim::cli {

// Leaves the Star and its raster in `ws`; the note of a Star reached by
// continuation is not kept. Throws as `star` does (FpFault, SearchLimit,
// ExactFailure).
void ReachAsStarDoes(Workspace& ws, Real degrees, bool polish);

}  // namespace tavrim::cli
