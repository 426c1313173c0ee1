// The exact place of a Star: planar, D degrees for a decimal D, the decimal
// radius R, or a radius stored as an 80-bit real (taken exactly as stored).
#pragma once

#include <string>

#include "exact/mp_real.h"

namespace tavrim::exact {

struct ExactAngle {
    enum class Kind { Planar, Degrees, Radius, StoredRadius };
    Kind kind = Kind::Planar;
    std::string decimal;        // Degrees, Radius: the number as asked
    long double stored = 0.0L;  // StoredRadius

    static ExactAngle PlanarStar() { return {}; }
    // Throw std::invalid_argument for a text that is not a decimal number,
    // for D outside [0, 90) and for R below 1. D = 0 and R = 1 are planar.
    static ExactAngle FromDegrees(const std::string& d);
    static ExactAngle FromRadius(const std::string& r);
    static ExactAngle FromStoredRadius(long double R);  // R <= 1 is planar

    bool IsPlanar() const { return kind == Kind::Planar; }
    // A readable name: "planar", "D degrees", "R = ..." .
    std::string Describe() const;
};

// R (for the planar Star: 0) and sin f = 1/R at the thread's working precision.
MpReal RadiusOf(const ExactAngle& a);
MpReal SineOf(const ExactAngle& a);
// The angle f in degrees, to about 20 digits (for reports and continuation).
long double DegreesOf(const ExactAngle& a);

}  // namespace tavrim::exact
