// Constructions of the Star's points from lines and lines from points, in
// planar mode (straight lines y = Fi*x + B) and spherical mode (great circles
// seen as ellipses). Each stores its arguments into the current registers
// first, so that the ellipse model it calls sees them.
#pragma once

#include "star/state.h"

namespace tavrim {

void AxisCross(StarState& s, int t, int e);            // where line e meets the x axis
void LevelLine(StarState& s, int e, int t);            // level line e through point t
void RimPoint(StarState& s, int t, int e);             // right end of level line e on the outer circle
void LineThrough(StarState& s, int e, int t1, int t2); // line e through points t1 and t2
void Cross(StarState& s, int t, int e1, int e2);       // a meeting point of lines e1 and e2 (e1 = 0 or 34: the circle)
void CircleCross(StarState& s, int t, int e1, int e2); // meeting point of line e2 with the outer circle


// Each construction runs unchecked and is judged once by the x87's fault
// flags; one that faulted is run again with every operation checked, which
// names the fault and keeps what was written before it (star/figure80.h).
// Off, every operation is checked as it goes; per thread, for the tests and
// the benchmarks' counts of operations.
void SetFlagJudgedConstructions(bool on);
extern thread_local constinit bool g_flagJudged;

// Constructions run again with every operation checked, on this thread.
extern thread_local constinit unsigned long long g_checkedReruns;

}  // namespace tavrim
