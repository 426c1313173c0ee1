#include "cli/family_star.h"

namespace tavrim::cli {

StarResult FamilyStars::At(Workspace& ws, Real degrees) {
    StarRequest request;
    request.angle.value = degrees;  // no text: the 80-bit value itself
    request.scale = ws.DrawingScale();
    request.polish = polish_;
    return ComputeStarJob(ws, request, &memory_);
}

}  // namespace tavrim::cli
