/*
 * Steps a Star along the sweep, the path holding only the angle while the StarState carries each
 * solution into the next solve.
 */
#include "app/sweep_path.h"

#include "star/constants.h"
#include "star/search.h"

namespace tavrim {

Real SweepDegrees(Real f) { return Fin(Div(f, kPi) * 180.0L); }

Real NextSweepAngle(Real f) {
    const Real d = SweepDegrees(f);
    if (d < 50.0L) return Fin(f + kHalfDegree);
    if (d < 70.0L) return Fin(f + kQuarterDegree);
    return Fin(f + kEighthDegree);
}

void SweepPath::MoveTo(StarState& s, Real f, Real R) {
    s.Accu = 1000.0L;
    s.AccuMax = 1e7L;
    angle_ = f;
    s.R = R;
}

// Path and Star have already moved when this returns false, so the last solved angle and R are
// gone.
bool SweepPath::Advance(StarState& s) {
    const Real f = NextSweepAngle(angle_);
    MoveTo(s, f, Div(1.0L, Sin(f)));
    return s.R > 1.0L && f < kPi2;
}

bool SweepPath::Step(StarState& s) {
    if (!Advance(s)) return false;
    SolveAll(s);
    return true;
}

}  // namespace tavrim
