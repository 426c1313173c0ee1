// The nested one-dimensional root search on the Star's four free parameters.
#pragma once

#include <stdexcept>
#include <string>

#include "star/reals.h"
#include "star/search_events.h"
#include "star/state.h"

namespace tavrim {

// A search that reached its cap of trials without meeting its tolerance.
class SearchLimit : public std::runtime_error {
public:
    SearchLimit(unsigned level, Real s, Real f1, Real f2);
    unsigned level;
    Real s, f1, f2;
};

// Trials one Solve call may make before it gives up. A full sweep needs far
// fewer (see the test that measures it); the cap only stops a search that
// cycles for ever.
inline constexpr unsigned long kTrialCap = 10000;

void Solve(StarState& s, unsigned level);  // level 1..4

// The search itself, on parameter P with the stage that leaves the residual
// of a trial in s.Resid. Solve(s, level) is this with the level's own
// parameter and stage; tests drive it with stages of their own. A jump is
// told to the thread's SearchEvents.
void SearchParameter(StarState& s, unsigned level, Real& P, void (*stage)(StarState&));

// Pulls a trial back inside (-1, 1): while |s| >= 1, halve ds and step back.
void KeepTrialInside(Real& s, Real& ds);
void SolveTop(StarState& s);
void SolveAll(StarState& s);  // the five accuracy passes

// Largest number of trials any one Solve call on this thread has made since
// the last reset.
extern thread_local constinit unsigned long g_maxTrials;

}  // namespace tavrim
