// The 80-bit real with the x87's bare operations and no test after any of
// them: a computation in it is judged as a whole by the unit's sticky flags
// (x87::FaultFlagsRaised). Every fault Checked80 raises at an operation on
// finite operands (an overflow, a quotient by zero, 0/0, the root of a
// negative number) raises the matching flag here instead, and a finite
// computation that leaves them clear is the checked computation to the bit.
// The one fault the unit does not flag, a sine or cosine of an argument
// FSIN and FCOS cannot reduce, raises the invalid-operation flag by hand.
// Operands that are not finite raise no flag: whoever judges by the flags
// makes sure of its inputs (star/figure80.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "num/real80.h"

namespace tavrim {

class Flagged80 {
public:
    static constexpr bool kJudgedByFlags = true;
    Flagged80() = default;  // uninitialised, as a Real would be
    constexpr Flagged80(int i) : v_(static_cast<Real>(i)) {}
    constexpr explicit Flagged80(Real v) : v_(v) {}

    constexpr Real value() const { return v_; }
    // The stored real itself, for a routine that writes its result in place.
    Real& Raw() { return v_; }

    friend Flagged80 operator+(Flagged80 a, Flagged80 b) { return Flagged80(a.v_ + b.v_); }
    friend Flagged80 operator-(Flagged80 a, Flagged80 b) { return Flagged80(a.v_ - b.v_); }
    friend Flagged80 operator*(Flagged80 a, Flagged80 b) { return Flagged80(a.v_ * b.v_); }
    friend Flagged80 operator/(Flagged80 a, Flagged80 b) { return Flagged80(a.v_ / b.v_); }

    friend bool operator<(Flagged80 a, Flagged80 b) { return a.v_ < b.v_; }
    friend bool operator>(Flagged80 a, Flagged80 b) { return a.v_ > b.v_; }
    friend bool operator<=(Flagged80 a, Flagged80 b) { return a.v_ <= b.v_; }
    friend bool operator>=(Flagged80 a, Flagged80 b) { return a.v_ >= b.v_; }
    friend bool operator==(Flagged80 a, Flagged80 b) { return a.v_ == b.v_; }
    friend bool operator!=(Flagged80 a, Flagged80 b) { return a.v_ != b.v_; }

private:
    Real v_;
};

inline Flagged80 Sqrt(Flagged80 x) { return Flagged80(x87::fsqrt(x.value())); }
inline Flagged80 Sin(Flagged80 x) {
    if (!(std::fabs(x.value()) < 9223372036854775808.0L)) x87::RaiseInvalidFlag();
    return Flagged80(x87::fsin(x.value()));
}
inline Flagged80 Cos(Flagged80 x) {
    if (!(std::fabs(x.value()) < 9223372036854775808.0L)) x87::RaiseInvalidFlag();
    return Flagged80(x87::fcos(x.value()));
}
inline Flagged80 ArcTan(Flagged80 x) { return Flagged80(x87::fpatan(x.value(), 1.0L)); }
inline Flagged80 Abs(Flagged80 x) { return Flagged80(std::fabs(x.value())); }

// True when v is an infinity or a NaN: the exponent field all ones, read
// from the stored bytes without the floating-point unit.
inline bool NotFinite(const Real& v) {
    std::uint16_t signExponent;
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return (signExponent & 0x7FFF) == 0x7FFF;
}

}  // namespace tavrim
