// The construction stages: the fixed sequence that builds the Star from its
// four free parameters and leaves each level's closing residual in Resid.
#pragma once

namespace tavrim {

void StageBase();  // the part of level 1 before level 2; runs Solve(4)
void Stage1();     // level 1, B[3]: line 14 touches the inner circle
void Stage2();     // level 2, B[10]: lines 9, 10 and 16 through one point
void Stage3();     // level 3, Y[2]: lines 1 and 14 meet on the outer circle
void Stage4();     // level 4, Y[31]: lines 9 and 13 meet on the outer circle
void Stage5();     // the whole search: Solve(1)

// Runs of each stage since the last reset (index 1..5), for the benchmarks.
extern unsigned long long g_stageRuns[6];

}  // namespace tavrim
