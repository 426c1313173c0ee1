#include "star/state.h"

namespace tavrim {

void InitTables(StarState& s) {
    static constexpr std::int32_t kLineEnd[19] = {0,  3,  6,  10, 13, 16, 27, 30, 23, 32,
                                                  23, 27, 30, 32, 3,  16, 13, 6,  10};
    static constexpr std::int32_t kFillTab[9][5] = {
        {0, 3, 2, 2, 2},       // n, the number of point pairs
        {0, 1, 2, 4, 7},       // axis seed, filled just below it
        {0, 33, 31, 28, 24},   // axis seed, filled just above it
        {0, 3, 5, 8, 12},
        {0, 6, 9, 13, 16},
        {0, 10, 26, 23, 22},
        {0, 27, 29, 25, 22},
        {0, 30, 0, 0, 0},
        {0, 32, 0, 0, 0},
    };
    for (int e = 0; e < 19; ++e) s.LineEnd[e] = kLineEnd[e];
    for (int r = 0; r < 9; ++r)
        for (int g = 0; g < 5; ++g) s.FillTab[r][g] = kFillTab[r][g];
    s.Y[33] = -1.0L;
}

}  // namespace tavrim
