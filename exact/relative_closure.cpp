#include "exact/relative_closure.h"

#include <cmath>

namespace tavrim::exact {

long double StarSize(long double R, bool planar) {
    if (planar) return 1.0L;
    // arcsin(1/R) without the cancellation of 1 - 1/R^2 near R = 1.
    return std::atan2(1.0L, std::sqrt((R - 1.0L) * (R + 1.0L)));
}

long double RelativeToStar(long double error, long double R, bool planar) { return error / StarSize(R, planar); }

}  // namespace tavrim::exact
