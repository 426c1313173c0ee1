/*
 * Turns a list of angles into square RGBA frames, handed to a callback one at a time.
 * MakeAnimation keeps one Workspace and one pixel buffer for the whole run. For each angle `reach`
 * updates the Workspace, the picture is made from it, and the callback sees both before the next
 * angle overwrites them.
 */
#include "app/animation.h"

#include <cmath>

#include "app/animation_writers.h"
#include "draw/picture_style.h"

namespace tavrim {

std::vector<Real> AnglesByStep(Real from, Real to, Real step) {
    std::vector<Real> angles;
    for (long k = 0;; ++k) {
        const Real d = from + static_cast<Real>(k) * step;
        if (d > to + step * 1e-9L) break;
        angles.push_back(d);
    }
    return angles;
}

std::vector<Real> AnglesByCount(Real from, Real to, int frames) {
    std::vector<Real> angles;
    for (int k = 0; k < frames; ++k) {
        // Four frames have three gaps, so 0 to 90 gives 0, 30, 60, 90; a single frame would divide
        // by zero and takes `from`.
        angles.push_back(frames == 1 ? from : from + (to - from) * static_cast<Real>(k) / static_cast<Real>(frames - 1));
    }
    return angles;
}

int AnimationSide(const AnimationRequest& request) {
    return request.vector ? PrintSide(request.scale, request.style) : 2 * request.scale;
}

int MakeAnimation(const AnimationRequest& request, const StarReach& reach,
                  const std::function<void(const AnimationFrame&)>& frame, const std::function<bool()>& stop) {
    // The vector frames need no raster.
    Workspace ws(request.scale, request.vector ? CanvasPixels::None : CanvasPixels::Held);
    ws.memo.sink = [](const std::string&) {};  // the path's own lines are not the result
    std::vector<unsigned char> rgba;
    const int side = AnimationSide(request);
    int made = 0;
    for (const Real degrees : request.degrees) {
        if (stop && stop()) break;
        reach(ws, degrees);
        if (request.vector) {
            rgba = StarPrintRgba(ws.star, request.scale, request.style);
        } else {
            RasterFrameRgba(ws.canvas, side, request.style, rgba);
        }
        ++made;
        // The frame only points at the local buffer and Workspace, so a callback that wants the
        // pixels later must copy them.
        frame(AnimationFrame{made, degrees, side, &rgba, &ws});
    }
    return made;
}

}  // namespace tavrim
