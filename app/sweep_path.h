// The sweep's path: its sequence of angles and the step that takes a Star
// solved at one angle to the next, warm-started from that solution. The
// sweep, one Star reached along the sweep and the benchmarks all walk it.
//
// A path is a small value beside a StarState: a caller that keeps copies of
// both at some steps can later go on from any of them.
#pragma once

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// The sweep's angle after f (radians): 0.5 degree steps below 50 degrees,
// 0.25 below 70, then 0.125.
Real NextSweepAngle(Real f);

// f in degrees.
Real SweepDegrees(Real f);

class SweepPath {
public:
    // A path standing at angle f (radians); the sweep's loop starts at 1 degree.
    explicit SweepPath(Real f) : angle_(f) {}

    Real Angle() const { return angle_; }

    // Moves the Star to angle f with sphere radius R: the accuracy factor
    // back to 1000 and AccuMax 1e7, as before every step, then R. Nothing is
    // solved.
    void MoveTo(StarState& s, Real f, Real R);

    // Moves the Star to the sweep's next angle, R = 1/sin f. True when there
    // is a Star to compute there (R > 1 and f below pi/2); false at the end.
    bool Advance(StarState& s);

    // Advance, then the accuracy passes when there is a Star to compute.
    bool Step(StarState& s);

private:
    Real angle_;
};

}  // namespace tavrim
