// The construction stages: the fixed sequence that builds the Star from its
// four free parameters and leaves each level's closing residual in Resid.
#pragma once

#include "star/state.h"

namespace tavrim {

void StageBase(StarState& s);  // the part of level 1 before level 2; runs Solve(4)
void Stage1(StarState& s);     // level 1, B[3]: line 14 touches the inner circle
void Stage2(StarState& s);     // level 2, B[10]: lines 9, 10 and 16 through one point
void Stage3(StarState& s);     // level 3, Y[2]: lines 1 and 14 meet on the outer circle
void Stage4(StarState& s);     // level 4, Y[31]: lines 9 and 13 meet on the outer circle
void Stage5(StarState& s);     // the whole search: Solve(1)

// Runs of each stage on this thread since the last reset (index 1..5), for
// the benchmarks.
extern thread_local constinit unsigned long long g_stageRuns[6];

}  // namespace tavrim
