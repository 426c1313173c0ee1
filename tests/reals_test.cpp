/*
 * Checks the 80-bit extended type Real down to its bits: constants against sign-exponent and
 * significand pairs, a denormal through both conversions, x87 functions to ten digits, and
 * operations that must throw an FpFault with a fixed message. Expected values are literals and the
 * tests share no state, so they run in any order.
 */
#include <gtest/gtest.h>

#include "star/constants.h"
#include "star/reals.h"

using namespace tavrim;

TEST(Reals, ConstantsHaveTheirBits) {
    // The top bit of se is the sign and the other 15 bits are the exponent plus 16383; the
    // significand stores its leading 1. So -0.1, which is -1.6 * 2^-4, has se 0xBFFB, and kPi,
    // kPi2 and kPi4 differ in the exponent alone.
    struct Case {
        Real value;
        std::uint16_t se;
        std::uint64_t sig;
    } cases[] = {
        {kPi4, 0x3FFE, 0xC90FDAA22168C235ull},
        {kPi, 0x4000, 0xC90FDAA22168C235ull},
        {kPi2, 0x3FFF, 0xC90FDAA22168C235ull},
        {kOneDegree, 0x3FF9, 0x8EFA351294E9C8AEull},
        {kHalfDegree, 0x3FF8, 0x8EFA351294E9C8AEull},
        {kQuarterDegree, 0x3FF7, 0x8EFA351294E9C8AEull},
        {kEighthDegree, 0x3FF6, 0x8EFA351294E9C8AEull},
        {kQuestionRadius, 0x3FFF, 0x8147AE147AE147AEull},
        {1.0L, 0x3FFF, 0x8000000000000000ull},
        {-0.1L, 0xBFFB, 0xCCCCCCCCCCCCCCCDull},
        {0.3L, 0x3FFD, 0x999999999999999Aull},
    };
    for (const auto& c : cases) {
        const RealBits b = BitsOfReal(c.value);
        EXPECT_EQ(b.signExponent, c.se);
        EXPECT_EQ(b.significand, c.sig);
        EXPECT_EQ(RealFromBits(c.se, c.sig), c.value);
    }
    // The nearest extended numbers to the decimals: the literal agrees.
    EXPECT_EQ(kQuestionRadius, 1.01L);
    EXPECT_EQ(kPi, 3.14159265358979323846264338327950288L);
}

TEST(Reals, DenormalsRoundTrip) {
    // The smallest positive extended number, 2^-16445; a conversion that went through double would
    // turn it into zero.
    const Real tiny = RealFromBits(0x0000, 0x0000000000000001ull);
    EXPECT_GT(tiny, 0.0L);
    const RealBits b = BitsOfReal(tiny);
    EXPECT_EQ(b.signExponent, 0);
    EXPECT_EQ(b.significand, 1ull);
}

TEST(Reals, X87FunctionsAtTenDigits) {
    EXPECT_NEAR(Sin(kPi4), 0.7071067812L, 1e-10L);
    EXPECT_NEAR(Cos(kPi4), 0.7071067812L, 1e-10L);
    EXPECT_NEAR(ArcTan(1.0L), 0.7853981634L, 1e-10L);
    EXPECT_EQ(Sqrt(4.0L), 2.0L);
    EXPECT_NO_THROW(CheckFpuControlWord());
}

TEST(Reals, FaultsCarryThePlatformMessages) {
    // The product is a plain multiplication that yields infinity, and Fin turns that into the
    // fault.
    struct Case {
        const char* name;
        std::function<void()> op;
        const char* message;
    } cases[] = {
        {"x/0", [] { Div(1.0L, 0.0L); }, "Floating point division by zero"},
        {"0/0", [] { Div(0.0L, 0.0L); }, "Invalid floating point operation"},
        {"sqrt(-1)", [] { Sqrt(-1.0L); }, "Invalid floating point operation"},
        {"overflow", [] { Div(1e4000L, 1e-4000L); }, "Floating point overflow"},
        {"product", [] { Fin(1e4000L * 1e4000L); }, "Floating point overflow"},
        {"trunc", [] { Trunc64(1e19L); }, "Invalid floating point operation"},
        {"trunc-", [] { Trunc64(-1e19L); }, "Invalid floating point operation"},
        {"sin huge", [] { Sin(1e30L); }, "Invalid floating point operation"},
    };
    for (const auto& c : cases) {
        try {
            c.op();
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const FpFault& f) {
            EXPECT_STREQ(f.what(), c.message) << c.name;
        }
    }
    // -2^63 is itself an int64 value, so the lower bound belongs to the accepted range.
    EXPECT_EQ(Trunc64(-9223372036854775808.0L), INT64_MIN);
    EXPECT_EQ(Trunc64(-2.9L), -2);
    EXPECT_EQ(Sqrt(-0.0L), 0.0L);
}
