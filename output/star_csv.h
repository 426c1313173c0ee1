// A Star's raw state as a CSV table for spreadsheets, every real to 21
// significant digits (enough to give back the 80-bit value) with a full
// stop in any locale.
#pragma once

#include <string>

#include "star/state.h"

namespace tavrim {

// Header "kind,n,x,y,fi,b", then rows "point,n,x,y,," for points 1..41 and
// "line,n,,,fi,b" for lines 1..41, the same set as the JSON.
std::string StarCsv(const StarState& s);

}  // namespace tavrim
