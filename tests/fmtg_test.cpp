/*
 * Pins the exact text FmtG gives for extended reals, and the separator read from the environment.
 * Tables of value and expected text run through FmtG6, which fixes the precision at six digits, or
 * through FmtG where the precision itself varies. The cases sit at the edges: the switch to an
 * exponent, exact halves, precisions out of range and the limits of long double. The tests share
 * no state but LC_ALL, which the last one changes and puts back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <string>

#include "output/log.h"
#include "star/state.h"

using namespace tavrim;

namespace {

class FmtGTest : public ::testing::Test {};

// The memo's six digits.
std::string FmtG6(Real value, char separator = '.') { return FmtG(value, 6, separator); }

struct Case {
    Real value;
    const char* text;
};

}  // namespace

TEST_F(FmtGTest, SixDigitExamples) {
    // The notation follows the rounded value: 999999.7 becomes 1000000 at six digits and so prints
    // as 1E6, while 100000 stays fixed. At the small end 0.0001 is still fixed and 0.00001 is not.
    // Trailing zeros and the sign of a zero are dropped.
    const Case cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.5L, "0.5"},
        {-0.75L, "-0.75"},
        {1.2L, "1.2"},
        {100000.0L, "100000"},
        {999999.7L, "1E6"},
        {1000000.0L, "1E6"},
        {123456789.0L, "1.23457E8"},
        {100000000.0L, "1E8"},
        {1e8L, "1E8"},
        {0.0001L, "0.0001"},
        {0.000123456L, "0.000123456"},
        {0.00001L, "1E-5"},
        {1e-5L, "1E-5"},
        {0.0000123456L, "1.23456E-5"},
        {0.0123456789L, "0.0123457"},
        {-0.0123457L, "-0.0123457"},
        {123456.0L, "123456"},
        {1234567.0L, "1.23457E6"},
        {12.0L, "12"},
        {0.001L, "0.001"},
        {-3.0e-9L, "-3E-9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FmtG6(c.value), c.text) << "value " << static_cast<double>(c.value);
    }
}

// Halves go away from zero, and the decision is taken on the exact binary
// value, not on the decimal literal it came from.
TEST_F(FmtGTest, RoundsTheExactValueHalfAwayFromZero) {
    // 1234565 is an exact half at six digits; rounding half to even would give 1.23456E6 instead.
    struct DigitCase {
        Real value;
        int digits;
        const char* text;
    } cases[] = {
        {1234565.0L, 6, "1.23457E6"},
        {-1234565.0L, 6, "-1.23457E6"},
        {123456.5L, 6, "123457"},
        {-123456.5L, 6, "-123457"},
        {0.125L, 2, "0.13"},
        {-0.125L, 2, "-0.13"},
        {2.675L, 3, "2.67"},   // stored just below 2.675
        {1.005L, 3, "1"},      // stored just below 1.005
        {1.15L, 2, "1.1"},     // stored just below 1.15
        {0.15L, 1, "0.15"},    // precision below 2 is taken as 2
        {1.0L / 3.0L, 19, "0.333333333333333"},  // above 18 is taken as 15
        {1.0L / 3.0L, 18, "0.333333333333333333"},
        {0.1L, 18, "0.1"},
        {0.1L, 21, "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FmtG(c.value, c.digits), c.text)
            << "value " << static_cast<double>(c.value) << " digits " << c.digits;
    }
}

TEST_F(FmtGTest, ExtremesOfTheExtendedRange) {
    EXPECT_EQ(FmtG6(LDBL_MAX), "1.18973E4932");
    EXPECT_EQ(FmtG6(-LDBL_MAX), "-1.18973E4932");
    // Six digits are 3.36210, and the last zero is dropped.
    EXPECT_EQ(FmtG6(LDBL_MIN), "3.3621E-4932");
    EXPECT_EQ(FmtG6(LDBL_TRUE_MIN), "3.6452E-4951");
    EXPECT_EQ(FmtG(LDBL_TRUE_MIN, 18), "3.6451995318824746E-4951");
}

TEST_F(FmtGTest, DecimalSeparatorIsTheOnlyLocaleDependence) {
    EXPECT_EQ(FmtG6(1.2L, ','), "1,2");
    EXPECT_EQ(FmtG6(0.0000123456L, ','), "1,23456E-5");
    EXPECT_EQ(FmtG6(1234567890.0L, ','), "1,23457E9");
    EXPECT_EQ(FmtG6(100000.0L, ','), "100000");
}

TEST_F(FmtGTest, SeparatorFromEnvironmentDefaultsToFullStop) {
    const char* saved = std::getenv("LC_ALL");
    // Copied, because setenv may invalidate the text getenv points to.
    const std::string savedValue = saved ? saved : "";
    for (const char* name : {"C", "no_such_locale.XYZ"}) {
        setenv("LC_ALL", name, 1);
        EXPECT_EQ(DecimalSeparatorFromEnvironment(), '.') << name;
    }
    // A variable that was unset must not come back as an empty one.
    if (saved) {
        setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}
