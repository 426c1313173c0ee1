// Constants given as extended-precision bit patterns, built exactly from
// those bits (sign-and-exponent word, 64-bit significand).
#pragma once

#include "star/reals.h"

namespace tavrim {

inline const Real kPi4 = RealFromBits(0x3FFE, 0xC90FDAA22168C235ull);       // pi/4
inline const Real kPi = RealFromBits(0x4000, 0xC90FDAA22168C235ull);        // pi
inline const Real kPi2 = RealFromBits(0x3FFF, 0xC90FDAA22168C235ull);       // pi/2
inline const Real kOneDegree = RealFromBits(0x3FF9, 0x8EFA351294E9C8AEull); // pi/180
inline const Real kHalfDegree = RealFromBits(0x3FF8, 0x8EFA351294E9C8AEull);
inline const Real kQuarterDegree = RealFromBits(0x3FF7, 0x8EFA351294E9C8AEull);
inline const Real kEighthDegree = RealFromBits(0x3FF6, 0x8EFA351294E9C8AEull);
inline const Real kQuestionRadius = RealFromBits(0x3FFF, 0x8147AE147AE147AEull);  // 1.01

}  // namespace tavrim
