// The start values of the free parameters: preset 1 starts every sweep,
// preset 3 (with R = 1.2 and NoSolve) serves the coordinate report.
#pragma once

#include "star/state.h"

namespace tavrim {

// Loads preset 1 or 3 into `s`; throws std::invalid_argument for any other.
void LoadPreset(StarState& s, int preset);

}  // namespace tavrim
