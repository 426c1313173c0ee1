/*
 * Stages 1 to 4 and StageBase run the method of the same name on the figure OnFigure80 hands to
 * the lambda; Stage5 counts its own run and starts the level 1 search.
 */
#include "star/stages.h"

#include "star/figure80.h"
#include "star/search.h"

namespace tavrim {

constinit thread_local unsigned long long g_stageRuns[6] = {};

void Stage1(StarState& s) {
    OnFigure80(s, [](auto& f) { f.Stage1(); });
}

void StageBase(StarState& s) {
    OnFigure80(s, [](auto& f) { f.StageBase(); });
}

void Stage4(StarState& s) {
    OnFigure80(s, [](auto& f) { f.Stage4(); });
}

void Stage2(StarState& s) {
    OnFigure80(s, [](auto& f) { f.Stage2(); });
}

void Stage3(StarState& s) {
    OnFigure80(s, [](auto& f) { f.Stage3(); });
}

void Stage5(StarState& s) {
    ++g_stageRuns[5];
    Solve(s, 1);
}

}  // namespace tavrim
