// The 10-byte x87 layout of an extended real, as the sweep file stores it:
// bytes 0..7 the 64-bit significand (explicit integer bit) little-endian,
// bytes 8..9 the sign-and-exponent word little-endian. Built with explicit
// bit operations so it does not depend on how the compiler lays out the type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "star/reals.h"

namespace tavrim {

constexpr std::size_t kExtendedSize = 10;
using ExtendedBytes = std::array<std::uint8_t, kExtendedSize>;

// Exact for every finite value, denormals and both zeros included.
void EncodeExtended(Real value, std::span<std::uint8_t, kExtendedSize> out);
ExtendedBytes EncodeExtended(Real value);

enum class ExtendedProblem {
    None,
    NotFinite,       // exponent 7FFF: an infinity or a NaN
    Unnormal,        // exponent nonzero with the integer bit clear
    PseudoDenormal,  // exponent zero with the integer bit set
};

// What, if anything, keeps ten bytes from being a canonical finite number.
ExtendedProblem CheckExtended(std::span<const std::uint8_t, kExtendedSize> bytes);

// A phrase completing "<value> ...", e.g. "is not a finite number".
const char* DescribeExtendedProblem(ExtendedProblem problem);

// The value of ten bytes; meaningful only when CheckExtended finds no problem.
Real DecodeExtended(std::span<const std::uint8_t, kExtendedSize> bytes);

}  // namespace tavrim
