/*
 * Converts a real to and from ten bytes by way of its significand and its sign-and-exponent word.
 * Decoding does no checking of its own, so bytes from outside go through CheckExtended first. For
 * 1.0 the bytes are seven zeros, then 80 FF 3F.
 */
#include "output/extended_codec.h"

namespace tavrim {

namespace {

constexpr std::uint64_t kIntegerBit = 0x8000000000000000ull;
constexpr std::uint16_t kExponentMask = 0x7FFF;

std::uint64_t SignificandOf(std::span<const std::uint8_t, kExtendedSize> bytes) {
    std::uint64_t significand = 0;
    // Runs from the highest byte down, so bytes[0] ends in the lowest eight bits.
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    return significand;
}

std::uint16_t SignExponentOf(std::span<const std::uint8_t, kExtendedSize> bytes) {
    return static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
}

}  // namespace

void EncodeExtended(Real value, std::span<std::uint8_t, kExtendedSize> out) {
    const RealBits bits = BitsOfReal(value);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(bits.significand >> (8 * i));
    out[8] = static_cast<std::uint8_t>(bits.signExponent & 0xFF);
    out[9] = static_cast<std::uint8_t>(bits.signExponent >> 8);
}

ExtendedBytes EncodeExtended(Real value) {
    ExtendedBytes bytes{};
    EncodeExtended(value, bytes);
    return bytes;
}

// The mask removes the sign, so negative values are judged like positive ones. The all-ones
// exponent is tested first, so it counts as NotFinite whatever the integer bit. Zero and true
// denormals have both exponent and integer bit clear and pass.
ExtendedProblem CheckExtended(std::span<const std::uint8_t, kExtendedSize> bytes) {
    const int exponent = SignExponentOf(bytes) & kExponentMask;
    const bool integerBit = (SignificandOf(bytes) & kIntegerBit) != 0;
    if (exponent == kExponentMask) return ExtendedProblem::NotFinite;
    if (exponent != 0 && !integerBit) return ExtendedProblem::Unnormal;
    if (exponent == 0 && integerBit) return ExtendedProblem::PseudoDenormal;
    return ExtendedProblem::None;
}

const char* DescribeExtendedProblem(ExtendedProblem problem) {
    switch (problem) {
        case ExtendedProblem::None: return "is a finite number";
        case ExtendedProblem::NotFinite: return "is not a finite number";
        case ExtendedProblem::Unnormal:
            return "is not canonical (unnormal: exponent set, integer bit clear)";
        case ExtendedProblem::PseudoDenormal:
            return "is not canonical (pseudo-denormal: exponent zero, integer bit set)";
    }
    // Reached only by a value outside the enumerators.
    return "is not a valid number";
}

Real DecodeExtended(std::span<const std::uint8_t, kExtendedSize> bytes) {
    return RealFromBits(SignExponentOf(bytes), SignificandOf(bytes));
}

}  // namespace tavrim
