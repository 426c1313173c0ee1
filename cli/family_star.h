// The Stars of a family (animate, export, sheet), each computed as `star
// --degrees D [--polish]` computes it, through the Star job; the walk
// along the sweep's path is remembered from one angle to the next.
#pragma once

#include "app/path_memory.h"
#include "app/star_job.h"
#include "app/workspace.h"
#include "star/reals.h"

namespace tavrim::cli {

class FamilyStars {
public:
    explicit FamilyStars(bool polish) : polish_(polish) {}
    // Leaves the Star in `ws`, and its raster when ws holds pixels. Throws as the job does
    // (FpFault, SearchLimit, ExactFailure).
    StarResult At(Workspace& ws, Real degrees);

private:
    bool polish_;
    PathMemory memory_;
};

}  // namespace tavrim::cli
