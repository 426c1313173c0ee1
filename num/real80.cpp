/*
 * Turns floating-point fault kinds into exceptions, converts 80-bit reals to and from their sign,
 * exponent and significand, and guards the x87 control word. What BitsOfReal writes, RealFromBits
 * reads back to the same value, except that a NaN keeps only its sign. The counters, the hook and
 * the control word belong to each thread, so a check covers the calling thread alone.
 */
#include "num/real80.h"

namespace tavrim {

constinit thread_local MathCounters g_mathCounters;
constinit thread_local TrigArgHook g_trigArgHook = nullptr;

const char* FpFaultMessage(FpFaultKind kind) noexcept {
    switch (kind) {
        case FpFaultKind::Invalid: return "Invalid floating point operation";
        case FpFaultKind::DivideByZero: return "Floating point division by zero";
        case FpFaultKind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

FpFault::FpFault(FpFaultKind kind) : std::runtime_error(FpFaultMessage(kind)), kind_(kind) {}

void RaiseFault(FpFaultKind kind) { throw FpFault(kind); }

Real RealFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    const bool negative = (signExponent & 0x8000u) != 0;
    const int exponent = signExponent & 0x7FFF;
    Real v;
    if (exponent == 0x7FFF) {
        // The shift drops the explicit integer bit; any fraction bit left means NaN.
        v = (significand << 1) == 0 ? std::numeric_limits<Real>::infinity()
                                    : std::numeric_limits<Real>::quiet_NaN();
    } else {
        // A denormal's exponent field 0 stands for the exponent of 1.
        const int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        v = std::ldexp(static_cast<Real>(significand), e);
    }
    return negative ? -v : v;
}

RealBits BitsOfReal(Real v) {
    RealBits bits{0, 0};
    if (std::signbit(v)) bits.signExponent = 0x8000u;
    if (std::isnan(v)) {
        bits.signExponent |= 0x7FFF;
        bits.significand = 0xC000000000000000ull;
        return bits;
    }
    if (std::isinf(v)) {
        bits.signExponent |= 0x7FFF;
        bits.significand = 0x8000000000000000ull;
        return bits;
    }
    if (v == 0.0L) return bits;
    int e = 0;
    const Real m = std::frexp(std::fabs(v), &e);  // |v| = m * 2^e, m in [0.5, 1)
    // frexp's m is half the x87 significand, hence e - 1: 1.0 gives m = 0.5, e = 1, field 16383.
    int field = e - 1 + 16383;
    Real scaled;
    if (field <= 0) {
        field = 0;
        // Denormals share one fixed scale; the smallest, 2^-16445, becomes significand 1.
        scaled = std::ldexp(std::fabs(v), 16382 + 63);
    } else {
        scaled = std::ldexp(m, 64);
    }
    bits.signExponent |= static_cast<std::uint16_t>(field);
    // Exact, since scaled is a whole number below 2^64.
    bits.significand = static_cast<std::uint64_t>(scaled);
    return bits;
}

std::uint16_t FpuControlWord() {
    std::uint16_t cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetFpuControlWord(std::uint16_t controlWord) { __asm__ volatile("fldcw %0" : : "m"(controlWord)); }

void CheckFpuControlWord() {
    const std::uint16_t cw = FpuControlWord();
    const unsigned precision = (cw >> 8) & 3u;
    const unsigned rounding = (cw >> 10) & 3u;
    // For example, 0x037F passes, while 0x027F has precision field 2 and throws.
    if (precision != 3u || rounding != 0u) {
        throw std::runtime_error("x87 control word is not 64-bit precision, round-to-nearest");
    }
}

}  // namespace tavrim
