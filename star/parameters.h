// The Star's four free parameters, in the order of the search levels: level
// k searches parameter k - 1. The one map between them and the figure, for
// the 80-bit StarState and the exact figures alike.
#pragma once

#include <array>

#include "star/state.h"

namespace tavrim {

enum FreeParameterIndex { kFreeB3 = 0, kFreeB10 = 1, kFreeY2 = 2, kFreeY31 = 3 };

// Free parameter k (0..3) of a figure that has the arrays B and Y: B[3],
// B[10], Y[2] or Y[31].
template <class Figure>
auto& FreeParameter(Figure& f, int k) {
    switch (k) {
        case kFreeB3: return f.B[3];
        case kFreeB10: return f.B[10];
        case kFreeY2: return f.Y[2];
        default: return f.Y[31];
    }
}

inline std::array<Real, 4> FreeParameters(const StarState& s) {
    return {FreeParameter(s, 0), FreeParameter(s, 1), FreeParameter(s, 2), FreeParameter(s, 3)};
}

inline void SetFreeParameters(StarState& s, const std::array<Real, 4>& p) {
    for (int k = 0; k < 4; ++k) FreeParameter(s, k) = p[k];
}

}  // namespace tavrim
