#include "cli/family_star.h"

#include <charconv>

namespace tavrim::cli {

StarResult FamilyStars::At(Workspace& ws, Real degrees) {
    StarRequest request;
    // The shortest decimal that reads back as this angle: the one a user
    // would type to `star --degrees`, so that the polish and the
    // continuation solve at the same exact angle as there.
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, degrees);
    if (ec == std::errc()) request.angle.text.assign(text, end);
    request.angle.value = degrees;
    request.scale = ws.DrawingScale();
    request.polish = polish_;
    return ComputeStarJob(ws, request, &memory_);
}

}  // namespace tavrim::cli
