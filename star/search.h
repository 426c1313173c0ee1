// The nested one-dimensional root search on the Star's four free parameters.
#pragma once

#include <stdexcept>
#include <string>

#include "star/reals.h"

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
inline constexpr unsigned long kTrialCap = 100000;

void Solve(unsigned level);  // level 1..4
void SolveTop();
void SolveAll();             // the five accuracy passes

// Largest number of trials any one Solve call has made since the last reset.
extern unsigned long g_maxTrials;

}  // namespace tavrim
