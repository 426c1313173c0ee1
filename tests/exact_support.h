// Solved 80-bit Stars for the tests of the exact geometry, computed once per
// angle by the system's own search along the sweep's path.
#pragma once

#include <map>
#include <string>

#include "exact/exact_angle.h"
#include "exact/solve.h"
#include "app/commands.h"
#include "app/workspace.h"
#include "star/parameters.h"
#include "star/state.h"

namespace tavrim::testing {

struct Solved80 {
    StarState state;
    exact::Parameters80 p;  // B[3], B[10], Y[2], Y[31]
};

// The Star the 80-bit code solves at `degrees` (a decimal; "0" is planar).
inline const Solved80& SolvedStar80(const std::string& degrees) {
    static std::map<std::string, Solved80> cache;
    auto it = cache.find(degrees);
    if (it != cache.end()) return it->second;
    Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    SearchStar(ws, std::stold(degrees));
    const StarState& st = ws.star;
    Solved80 s{st, FreeParameters(st)};
    return cache.emplace(degrees, s).first->second;
}

// The angles at which the exact Stars are checked; "0" is the planar Star.
inline const char* const kExactAngles[] = {"0", "1", "10", "30", "45", "60", "80", "89.875"};

}  // namespace tavrim::testing
