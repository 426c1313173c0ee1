// Points and polylines of the vector pictures, in world coordinates (x
// right, y up, outer radius 1).
#pragma once

#include <vector>

#include "star/reals.h"

namespace tavrim {

struct SvgPoint {
    Real x, y;
};
using SvgPolyline = std::vector<SvgPoint>;

}  // namespace tavrim
