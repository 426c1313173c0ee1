// An animation of the Star over a range of angles: each Star computed as a
// single Star is (the sweep's path, continuation where the search does not
// reach), drawn in a style, and handed on as a frame.
#pragma once

#include <functional>
#include <vector>

#include "app/workspace.h"
#include "draw/vector_render.h"
#include "star/reals.h"

namespace tavrim {

// The angles from `from` to `to` (both included when the steps land on it)
// in steps of `step` > 0, each computed from its index so that no error
// accumulates: from + k·step for k = 0, 1, ... while it does not pass `to`
// by more than a billionth of a step.
std::vector<Real> AnglesByStep(Real from, Real to, Real step);
// `frames` >= 1 angles evenly from `from` to `to`, both included.
std::vector<Real> AnglesByCount(Real from, Real to, int frames);

struct AnimationRequest {
    std::vector<Real> degrees;  // the Stars in order
    int scale = 200;            // pixels per unit of the drawing
    bool vector = false;        // the anti-aliased vector picture; else the raster
    PrintStyle style;           // the vector picture's style; the raster takes its colours
};

// Computes the Star at `degrees` in the workspace and draws it on its canvas.
using StarReach = std::function<void(Workspace& ws, Real degrees)>;

struct AnimationFrame {
    int index = 0;  // 1-based
    Real degrees = 0.0L;
    int side = 0;   // the frame is side x side pixels
    const std::vector<unsigned char>* rgba = nullptr;  // 8-bit RGBA, row by row
    const Workspace* ws = nullptr;  // the Star and its raster
};

// The side of every frame of the request, in pixels.
int AnimationSide(const AnimationRequest& request);

// Makes the frames one after another; `stop` is asked before each Star.
// Returns the number of frames made.
int MakeAnimation(const AnimationRequest& request, const StarReach& reach,
                  const std::function<void(const AnimationFrame&)>& frame, const std::function<bool()>& stop);

}  // namespace tavrim
