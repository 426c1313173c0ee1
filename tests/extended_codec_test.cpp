/*
 * Checks the ten-byte form of a long double from three sides: fixed byte tables, a comparison with
 * the machine's own memory, and patterns the checker must refuse. The first two encode a value,
 * check the bytes and decode them again, so a mistake shared by encoder and decoder still shows
 * against the outside bytes. The refused patterns are put together from raw bits, without the
 * encoder.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "output/extended_codec.h"
#include "star/constants.h"

using namespace tavrim;

namespace {

// Lowest byte first: the significand fills bytes 0 to 7, sign and exponent bytes 8 and 9.
// Bytes(0x8001, 0) gives eight zero bytes, then 01 80. Nothing is validated, so invalid patterns
// can be built too.
ExtendedBytes Bytes(std::uint16_t signExponent, std::uint64_t significand) {
    ExtendedBytes b{};
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    b[8] = static_cast<std::uint8_t>(signExponent);
    b[9] = static_cast<std::uint8_t>(signExponent >> 8);
    return b;
}

}  // namespace

TEST(ExtendedCodec, PinnedEncodings) {
    struct Case {
        Real value;
        ExtendedBytes bytes;
    } cases[] = {
        {1.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F}},
        {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
        {kOneDegree, {0xAE, 0xC8, 0xE9, 0x94, 0x12, 0x35, 0xFA, 0x8E, 0xF9, 0x3F}},
        {-2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {LDBL_TRUE_MIN, {0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        {LDBL_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeExtended(c.value), c.bytes) << static_cast<double>(c.value);
        EXPECT_EQ(CheckExtended(c.bytes), ExtendedProblem::None);
        const Real back = DecodeExtended(c.bytes);
        EXPECT_EQ(back, c.value);
        // -0.0L equals 0.0L, so the comparison above would miss a lost sign of zero.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    }
}

// On x86 the in-memory type holds the same ten bytes, which makes it an
// independent oracle for the explicit bit operations.
TEST(ExtendedCodec, RoundTripsEveryKindOfFiniteValue) {
    const Real values[] = {
        1.0L, -1.0L, 0.1L, -0.3L, kPi, 1.0L / 3.0L, 57.2986884985499L, 1e-300L, 1e300L,
        LDBL_MAX, -LDBL_MAX, LDBL_MIN, -LDBL_MIN, LDBL_TRUE_MIN, -LDBL_TRUE_MIN,
        RealFromBits(0x0000, 0x4000000000000001ull),  // denormal, top and bottom bits
        RealFromBits(0x0000, 0x7FFFFFFFFFFFFFFFull),
        RealFromBits(0x3FFF, 0xFFFFFFFFFFFFFFFFull),
    };
    for (const Real v : values) {
        const ExtendedBytes bytes = EncodeExtended(v);
        ExtendedBytes memory{};
        // Copies only the encoded bytes: a long double takes more room than that on x86, and its
        // padding has no defined value.
        std::memcpy(memory.data(), &v, kExtendedSize);
        EXPECT_EQ(bytes, memory) << static_cast<double>(v);
        EXPECT_EQ(CheckExtended(bytes), ExtendedProblem::None);
        EXPECT_EQ(DecodeExtended(bytes), v);
    }
}

TEST(ExtendedCodec, CheckNamesWhatIsWrong) {
    struct Case {
        ExtendedBytes bytes;
        // The sign bit plays no part: 0x8001 has exponent 1, and with the significand's top bit
        // clear it is Unnormal. Exponent 0 with that bit set is PseudoDenormal, while exponent 1
        // with the same significand is accepted.
        ExtendedProblem problem;
    } cases[] = {
        {Bytes(0x7FFF, 0x8000000000000000ull), ExtendedProblem::NotFinite},  // +inf
        {Bytes(0xFFFF, 0x8000000000000000ull), ExtendedProblem::NotFinite},  // -inf
        {Bytes(0x7FFF, 0xC000000000000000ull), ExtendedProblem::NotFinite},  // quiet NaN
        {Bytes(0x7FFF, 0x0000000000000000ull), ExtendedProblem::NotFinite},  // pseudo-infinity
        {Bytes(0x3FFF, 0x4000000000000000ull), ExtendedProblem::Unnormal},
        {Bytes(0x8001, 0x0000000000000000ull), ExtendedProblem::Unnormal},   // pseudo-zero
        {Bytes(0x0000, 0x8000000000000000ull), ExtendedProblem::PseudoDenormal},
        {Bytes(0x8000, 0xFFFFFFFFFFFFFFFFull), ExtendedProblem::PseudoDenormal},
        {Bytes(0x0001, 0x8000000000000000ull), ExtendedProblem::None},       // smallest normal
    };
    for (const auto& c : cases) EXPECT_EQ(CheckExtended(c.bytes), c.problem);
    EXPECT_STREQ(DescribeExtendedProblem(ExtendedProblem::NotFinite), "is not a finite number");
}
