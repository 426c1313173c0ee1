/*
 * Forwards each construction to the StarFigure method of the same name through OnFigure80, which
 * reads g_flagJudged on each call to choose between the flag-judged figure and the fully checked
 * one.
 */
#include "star/constructions.h"

#include "star/figure80.h"

namespace tavrim {

constinit thread_local unsigned long long g_checkedReruns = 0;
constinit thread_local bool g_flagJudged = true;

// A thread started later begins with true again, whatever was set here.
void SetFlagJudgedConstructions(bool on) { g_flagJudged = on; }

void AxisCross(StarState& s, int t, int e) {
    OnFigure80(s, [=](auto& f) { f.AxisCross(t, e); });
}

void LevelLine(StarState& s, int e, int t) {
    OnFigure80(s, [=](auto& f) { f.LevelLine(e, t); });
}

void RimPoint(StarState& s, int t, int e) {
    OnFigure80(s, [=](auto& f) { f.RimPoint(t, e); });
}

void LineThrough(StarState& s, int e, int t1, int t2) {
    OnFigure80(s, [=](auto& f) { f.LineThrough(e, t1, t2); });
}

void Cross(StarState& s, int t, int e1, int e2) {
    OnFigure80(s, [=](auto& f) { f.Cross(t, e1, e2); });
}

void CircleCross(StarState& s, int t, int e1, int e2) {
    OnFigure80(s, [=](auto& f) { f.CircleCross(t, e1, e2); });
}

}  // namespace tavrim
