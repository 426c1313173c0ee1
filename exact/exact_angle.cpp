/*
 * Turns a requested angle or radius into a tagged value and derives R, the sine and the degrees
 * from it on demand. The factories check the number at 128 bits but keep the decimal text itself,
 * so RadiusOf and SineOf can parse it afresh at whatever working precision the caller has set.
 * Planar input collapses to one kind, which the conversions handle apart because it has no finite
 * R.
 */
#include "exact/exact_angle.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tavrim::exact {

namespace {
MpReal DegreesToRadians(const MpReal& d) { return d * Pi(d) / MpReal(180); }
}  // namespace

ExactAngle ExactAngle::FromDegrees(const std::string& d) {
    MpPrecision precision(128);
    const MpReal v = MpReal::FromDecimal(d);
    if (v < MpReal(0) || v >= MpReal(90)) {
        throw std::invalid_argument("degrees must be at least 0 and below 90: " + d);
    }
    if (v == MpReal(0)) return PlanarStar();
    return ExactAngle{Kind::Degrees, d, 0.0L};
}

ExactAngle ExactAngle::FromRadius(const std::string& r) {
    MpPrecision precision(128);
    const MpReal v = MpReal::FromDecimal(r);
    if (v < MpReal(1)) throw std::invalid_argument("the radius must be at least 1: " + r);
    if (v == MpReal(1)) return PlanarStar();
    return ExactAngle{Kind::Radius, r, 0.0L};
}

ExactAngle ExactAngle::FromStoredRadius(long double R) {
    // Must precede the comparison below: a NaN fails R <= 1 and would be stored as a radius.
    if (!std::isfinite(R)) throw std::invalid_argument("the radius is not finite");
    if (R <= 1.0L) return PlanarStar();
    return ExactAngle{Kind::StoredRadius, "", R};
}

std::string ExactAngle::Describe() const {
    switch (kind) {
        case Kind::Planar: return "planar";
        case Kind::Degrees: return decimal + (decimal == "1" ? " degree" : " degrees");
        case Kind::Radius: return "R = " + decimal;
        case Kind::StoredRadius: {
            char buf[64];
            // 21 significant digits are enough to tell any two 80-bit values apart.
            std::snprintf(buf, sizeof buf, "R = %.21Lg", stored);
            return buf;
        }
    }
    return "";
}

MpReal RadiusOf(const ExactAngle& a) {
    switch (a.kind) {
        // Zero is a marker, not a length; test IsPlanar before dividing by it.
        case ExactAngle::Kind::Planar: return MpReal(0);
        case ExactAngle::Kind::Degrees: {
            // A few guard bits: R is rounded once more at the working precision.
            MpReal guarded;
            {
                MpPrecision precision(MpReal::WorkingPrecision() + 32);
                guarded = MpReal(1) / Sin(DegreesToRadians(MpReal::FromDecimal(a.decimal)));
            }
            // The outer precision is back in force here, so the addition does the final rounding.
            // For D = 30 the sine is 0.5 and R is 2.
            return MpReal(0) + guarded;
        }
        case ExactAngle::Kind::Radius: return MpReal::FromDecimal(a.decimal);
        case ExactAngle::Kind::StoredRadius: return MpReal(a.stored);
    }
    return MpReal(0);
}

MpReal SineOf(const ExactAngle& a) {
    if (a.IsPlanar()) return MpReal(0);
    if (a.kind == ExactAngle::Kind::Degrees) {
        return Sin(DegreesToRadians(MpReal::FromDecimal(a.decimal)));
    }
    return MpReal(1) / RadiusOf(a);
}

long double DegreesOf(const ExactAngle& a) {
    MpPrecision precision(128);
    if (a.IsPlanar()) return 0.0L;
    if (a.kind == ExactAngle::Kind::Degrees) return MpReal::FromDecimal(a.decimal).ToLongDouble();
    // For R = 2, s = 0.5 and the quotient below is about 0.268, whose arctangent is 15 degrees,
    // doubled to 30. The divisor is at least 1.
    MpReal s = SineOf(a);
    // arcsin s = 2 arctan(s / (1 + sqrt(1 - s^2)))
    MpReal f = MpReal(2) * ArcTan(s / (MpReal(1) + Sqrt(MpReal(1) - s * s)));
    return (f * MpReal(180) / Pi(f)).ToLongDouble();
}

}  // namespace tavrim::exact
