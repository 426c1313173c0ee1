#include "star/presets.h"

#include <stdexcept>
#include <string>

namespace tavrim {

void LoadPreset(StarState& s, int preset) {
    if (preset == 1) {
        s.B[3] = RealFromBits(0x3FFD, 0x999999999999999Aull);   // 0.3
        s.B[11] = RealFromBits(0x3FFD, 0x999999999999999Aull);  // 0.3
        s.B[10] = RealFromBits(0xBFFB, 0xCCCCCCCCCCCCCCCDull);  // -0.1
        s.Y[2] = RealFromBits(0x3FFE, 0xB333333333333333ull);   // 0.7
        s.Y[31] = RealFromBits(0xBFFE, 0xCCCCCCCCCCCCCCCDull);  // -0.8
        // A sweep after the coordinate report must search again: the
        // preset, not the history of the run, decides whether to search.
        s.NoSolve = 0;
    } else if (preset == 3) {
        s.B[3] = RealFromBits(0x3FFD, 0xCA57214F0520D131ull);   // 0.395196
        s.B[11] = 0.0L - s.B[3];
        s.B[10] = RealFromBits(0xBFFC, 0x892E62131A8EF77Full);  // -0.133966
        s.Y[2] = RealFromBits(0x3FFE, 0xDBA8B4BF8FCD67FDull);   // 0.858043
        s.Y[31] = RealFromBits(0xBFFE, 0xE509AED56B00FFDAull);  // -0.894679
        s.R = RealFromBits(0x3FFF, 0x999999999999999Aull);      // 1.2
        s.NoSolve = 1;
    } else {
        throw std::invalid_argument("ComputeStar: no preset " + std::to_string(preset));
    }
}

}  // namespace tavrim
