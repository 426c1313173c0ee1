// The system's real type and the arithmetic every computation goes through.
//
// Reals are x87 80-bit extended numbers. sin, cos, arctan and sqrt are the
// x87 instructions themselves: the C library's versions differ in the last
// bit for some arguments, and the sweep's outcome depends on those bits.
//
// Floating-point faults (invalid operation, division by zero, overflow) are
// detected by explicit checks before or after the step that would cause them
// and thrown as FpFault with the platform's message; no trap handler and no
// out-of-range conversion is ever involved.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace tavrim {

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "Real must be the x87 80-bit extended type (64-bit significand)");
static_assert(std::numeric_limits<Real>::max_exponent == 16384,
              "Real must have a 15-bit exponent");

enum class FpFaultKind { Invalid, DivideByZero, Overflow };

// A floating-point fault; what() is exactly the platform's message.
class FpFault : public std::runtime_error {
public:
    explicit FpFault(FpFaultKind kind);
    FpFaultKind kind() const noexcept { return kind_; }

private:
    FpFaultKind kind_;
};

const char* FpFaultMessage(FpFaultKind kind) noexcept;

[[noreturn]] void RaiseFault(FpFaultKind kind);

// Only an overflow produces an infinity, and a NaN needs an infinity or one of
// the invalid operations that are checked explicitly below; so a value that is
// not finite is reported as the overflow that made it.
inline Real Fin(Real v) {
    if (!std::isfinite(v)) {
        RaiseFault(std::isnan(v) ? FpFaultKind::Invalid : FpFaultKind::Overflow);
    }
    return v;
}


namespace x87 {
inline Real fsqrt(Real x) {
    Real r;
    __asm__("fsqrt" : "=t"(r) : "0"(x));
    return r;
}
inline Real fsin(Real x) {
    Real r;
    __asm__("fsin" : "=t"(r) : "0"(x));
    return r;
}
inline Real fcos(Real x) {
    Real r;
    __asm__("fcos" : "=t"(r) : "0"(x));
    return r;
}
// arctan(y/x) by FPATAN (ST1 = y, ST0 = x).
inline Real fpatan(Real y, Real x) {
    Real r;
    __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

// The sticky exception flags of the status word that stand for a fault:
// invalid operation, division by zero and overflow (denormal, underflow and
// precision are raised by ordinary arithmetic and mean nothing here). The
// "memory" clobbers keep every store of the computation they judge on its
// side of the test.
inline constexpr std::uint16_t kFaultFlags = 0x01 | 0x04 | 0x08;
inline bool FaultFlagsRaised() {
    std::uint16_t sw;
    __asm__ volatile("fnstsw %0" : "=am"(sw) : : "memory");
    return (sw & kFaultFlags) != 0;
}
inline void ClearFlags() { __asm__ volatile("fnclex" : : : "memory"); }
// Raises the invalid-operation flag, for a fault the unit itself would not
// flag (an argument FSIN and FCOS cannot reduce).
inline void RaiseInvalidFlag() {
    Real r;
    __asm__ volatile("fsqrt" : "=t"(r) : "0"(-1.0L));
    (void)r;
}
}  // namespace x87

// Counts of the divisions, transcendental and root calls on this thread,
// for the benchmarks.
struct MathCounters {
    unsigned long long sin = 0, cos = 0, arctan = 0, sqrt = 0, div = 0;
};
extern thread_local constinit MathCounters g_mathCounters;

// Checked quotient: x/0 is a division by zero, 0/0 an invalid operation.
// A halving is a multiplication to the compiler, so it is not counted.
inline Real Div(Real a, Real b) {
    Fin(a);
    Fin(b);
    if (b == 0.0L) RaiseFault(a == 0.0L ? FpFaultKind::Invalid : FpFaultKind::DivideByZero);
    if (!(__builtin_constant_p(b) && b == 2.0L)) ++g_mathCounters.div;
    return Fin(a / b);
}

// Benchmark-only observer of the arguments of sin, cos and arctan (kind 0,
// 1, 2) on this thread, to count the distinct ones; null in every normal run.
using TrigArgHook = void (*)(int kind, Real x);
extern thread_local constinit TrigArgHook g_trigArgHook;

// FSIN and FCOS take arguments below 2^63 in size; beyond that the
// instruction leaves its operand unchanged, so such an argument is invalid.
inline void CheckTrigArgument(Real x) {
    Fin(x);
    if (!(std::fabs(x) < 9223372036854775808.0L)) RaiseFault(FpFaultKind::Invalid);
}

inline Real Sqrt(Real x) {
    Fin(x);
    if (x < 0.0L) RaiseFault(FpFaultKind::Invalid);
    ++g_mathCounters.sqrt;
    return x87::fsqrt(x);
}
inline Real Sin(Real x) {
    CheckTrigArgument(x);
    if (g_trigArgHook != nullptr) [[unlikely]] g_trigArgHook(0, x);
    ++g_mathCounters.sin;
    return x87::fsin(x);
}
inline Real Cos(Real x) {
    CheckTrigArgument(x);
    if (g_trigArgHook != nullptr) [[unlikely]] g_trigArgHook(1, x);
    ++g_mathCounters.cos;
    return x87::fcos(x);
}
inline Real ArcTan(Real x) {
    Fin(x);
    if (g_trigArgHook != nullptr) [[unlikely]] g_trigArgHook(2, x);
    ++g_mathCounters.arctan;
    return x87::fpatan(x, 1.0L);
}

// v cut toward zero to a signed 64-bit integer; a value outside that range
// (or not finite) is an invalid operation, as the x87 conversion reports it.
inline std::int64_t Trunc64(Real v) {
    if (std::isnan(v)) RaiseFault(FpFaultKind::Invalid);
    Real t = std::trunc(v);
    if (!(t >= -9223372036854775808.0L && t < 9223372036854775808.0L)) {
        RaiseFault(FpFaultKind::Invalid);
    }
    return static_cast<std::int64_t>(t);
}

// Builds the extended number with the given sign-and-exponent word and
// 64-bit significand (explicit integer bit), as the x87 stores it.
// Every bit pattern of a finite normal or denormal number is exact here.
Real RealFromBits(std::uint16_t signExponent, std::uint64_t significand);

struct RealBits {
    std::uint16_t signExponent;
    std::uint64_t significand;
};
// The inverse of RealFromBits for finite values; infinities and NaN get the
// x87 encodings (exponent 7FFF).
RealBits BitsOfReal(Real v);

// Checks once that the x87 control word gives 64-bit precision and
// round-to-nearest; throws std::runtime_error otherwise.
void CheckFpuControlWord();

// This thread's x87 control word, and setting it: a thread that computes on
// behalf of another takes over that thread's word before it checks it.
std::uint16_t FpuControlWord();
void SetFpuControlWord(std::uint16_t controlWord);

}  // namespace tavrim
