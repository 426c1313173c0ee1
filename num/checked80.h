// The 80-bit real whose every operation stops at a floating-point fault:
// a sum, difference or product that overflows raises "Floating point
// overflow", a quotient by zero "Floating point division by zero" (0/0 an
// invalid operation), the root of a negative number and a sine or cosine of
// an argument the x87 cannot reduce "Invalid floating point operation". The
// fault is raised by the operation that fails, so that a construction
// stops at its failing step with what it wrote before kept, as it would
// with the exceptions of the unit left enabled.
//
// The value is an x87 80-bit real and every operation is the x87's own:
// a figure computed with it is the unchecked figure to the bit.
#pragma once

#include <cmath>

#include "num/real80.h"

namespace tavrim {

class Checked80 {
public:
    static constexpr bool kJudgedByFlags = false;
    Checked80() = default;  // uninitialised, as a Real would be
    constexpr Checked80(int i) : v_(static_cast<Real>(i)) {}
    constexpr explicit Checked80(Real v) : v_(v) {}

    constexpr Real value() const { return v_; }
    // The stored real itself, for a routine that writes its result in place.
    Real& Raw() { return v_; }

    friend Checked80 operator+(Checked80 a, Checked80 b) { return Checked80(Fin(a.v_ + b.v_)); }
    friend Checked80 operator-(Checked80 a, Checked80 b) { return Checked80(Fin(a.v_ - b.v_)); }
    friend Checked80 operator*(Checked80 a, Checked80 b) { return Checked80(Fin(a.v_ * b.v_)); }
    friend Checked80 operator/(Checked80 a, Checked80 b) {
        // A halving is not counted as a division (see Div).
        if (b.v_ == 2.0L) return Checked80(Fin(a.v_ / 2.0L));
        return Checked80(Div(a.v_, b.v_));
    }

    friend bool operator<(Checked80 a, Checked80 b) { return a.v_ < b.v_; }
    friend bool operator>(Checked80 a, Checked80 b) { return a.v_ > b.v_; }
    friend bool operator<=(Checked80 a, Checked80 b) { return a.v_ <= b.v_; }
    friend bool operator>=(Checked80 a, Checked80 b) { return a.v_ >= b.v_; }
    friend bool operator==(Checked80 a, Checked80 b) { return a.v_ == b.v_; }
    friend bool operator!=(Checked80 a, Checked80 b) { return a.v_ != b.v_; }

private:
    Real v_;
};

inline Real Abs(Real x) { return std::fabs(x); }

inline Checked80 Sqrt(Checked80 x) { return Checked80(Sqrt(x.value())); }
inline Checked80 Sin(Checked80 x) { return Checked80(Sin(x.value())); }
inline Checked80 Cos(Checked80 x) { return Checked80(Cos(x.value())); }
inline Checked80 ArcTan(Checked80 x) { return Checked80(ArcTan(x.value())); }
inline Checked80 Abs(Checked80 x) { return Checked80(std::fabs(x.value())); }

}  // namespace tavrim
