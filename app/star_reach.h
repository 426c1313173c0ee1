// A Star at any angle the command line accepts: by the search along the
// sweep's path where it reaches the angle, else by Newton continuation.
#pragma once

#include <string>

#include "app/star_angle.h"
#include "app/workspace.h"
#include "star/reals.h"

namespace tavrim {

class PathMemory;

// The Star asked for, solved and drawn in ws: by the search along the
// sweep's path when it reaches the angle (its result unchanged), otherwise
// (below 1 degree or above 89.875 degrees, where the search gives up or
// faults) by Newton continuation from the sweep's Star at 1 or 89.875
// degrees, polished and rebuilt in 80 bits. `note` then says so. With
// `memory`, angles in degrees are reached from its remembered stops (the
// same Stars, bit for bit). Throws FpFault or SearchLimit where the search
// fails elsewhere, ExactFailure where continuation fails too.
struct ReachedStar {
    Real degrees = 0.0L;
    std::string note;  // empty when the search reached the angle
};
ReachedStar ReachStar(Workspace& ws, const StarAngle& angle, PathMemory* memory = nullptr);

}  // namespace tavrim
