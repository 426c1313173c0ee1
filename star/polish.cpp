#include "star/polish.h"

#include <cstdint>

#include "star/stages.h"
#include "star/state.h"

namespace tavrim {

void ClosingResiduals(StarState& s, Real r[4]) {
    const std::int32_t noSolve = s.NoSolve;
    s.NoSolve = 1;
    struct Restore {
        StarState& s;
        std::int32_t v;
        ~Restore() { s.NoSolve = v; }
    } restore{s, noSolve};
    // Stage1 builds the whole figure; the deeper stages, run again on it,
    // rebuild their own parts from the same inputs and leave their residuals.
    // Stage1 last, so the figure is the one its run leaves (point 35, 40).
    Stage1(s);
    Stage4(s);
    r[3] = s.Resid;
    Stage3(s);
    r[2] = s.Resid;
    Stage2(s);
    r[1] = s.Resid;
    Stage1(s);
    r[0] = s.Resid;
}

}  // namespace tavrim
