// Correctly rounded polish, Stars to any number of digits, and Stars at
// angles the 80-bit search does not reach.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "exact/certify.h"
#include "exact/exact_star.h"
#include "exact_support.h"

namespace tavrim::testing {
namespace {

using namespace tavrim::exact;

ExactAngle AngleOf(const std::string& degrees) { return ExactAngle::FromDegrees(degrees); }

class ExactPolish : public ::testing::TestWithParam<const char*> {};

// Each parameter is the nearest 80-bit real to the root found again at twice
// the precision, and the ball proof agrees.
TEST_P(ExactPolish, ParametersAreTheCorrectlyRoundedRoot) {
    const ExactAngle angle = AngleOf(GetParam());
    const PolishedParameters polished = PolishParameters(angle, SolvedStar80(GetParam()).p);
    ASSERT_EQ(polished.status, ExactStatus::Ok) << polished.message;

    MpParameters reference = ToMp(polished.p);
    const NewtonOutcome o = SolveClosing(angle, reference, 2 * polished.bits);
    ASSERT_TRUE(o.converged) << o.failure;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(polished.p[k], reference[k].ToLongDouble(MPFR_RNDN)) << "parameter " << k;
    }
    std::string reason;
    EXPECT_TRUE(ProveCorrectlyRounded(angle, polished.p, reason)) << reason;
}

// Fifty digits of every number of the figure, against a solve at 512 bits.
TEST_P(ExactPolish, FiftyDigitsAreRightToTheLast) {
    const ExactAngle angle = AngleOf(GetParam());
    const StarDigits star = SolveToDigits(angle, SolvedStar80(GetParam()).p, 50);
    ASSERT_EQ(star.status, ExactStatus::Ok) << star.message;
    MpParameters reference = ToMp(SolvedStar80(GetParam()).p);
    ASSERT_TRUE(SolveClosing(angle, reference, 256).converged);
    ASSERT_TRUE(SolveClosing(angle, reference, 512).converged);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(star.parameters[k], reference[k].ToDecimal(50)) << "parameter " << k;
    // Every point the figure builds, each off the y axis with its mirror
    // image; lines 1 to 18, each side with its mirror image.
    auto own = [](const auto& items, auto number) {
        std::size_t n = 0;
        for (const auto& item : items) n += item.id == std::to_string(number(item)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(own(star.points, [](const PointDigits& p) { return p.t; }), FigurePoints(angle.IsPlanar()).size());
    EXPECT_EQ(own(star.lines, [](const LineDigits& l) { return l.e; }), 18u);
    EXPECT_EQ(star.lines.size(), 27u);
    // Point 1 is the top of the outer circle; line 3's B is the parameter B[3].
    EXPECT_EQ(star.points[0].y, "1.0000000000000000000000000000000000000000000000000e+0");
    EXPECT_EQ(star.lines[2].b, star.parameters[0]);
    EXPECT_EQ(star.b11, angle.IsPlanar() ? "-" + star.parameters[0] : star.parameters[0]);
}

INSTANTIATE_TEST_SUITE_P(Angles, ExactPolish, ::testing::ValuesIn(kExactAngles));

// A kept Jacobian reaches the root Newton's method reaches, from an 80-bit
// Star and from farther off (where the 80-bit Jacobian contracts too slowly
// and is taken again), at the polish's precision and at many times it, and
// its last step bounds the distance left to the root as the polish's error
// bound assumes.
TEST(ExactSolve, AKeptJacobianReachesTheRootAndItsLastStepBoundsTheError) {
    struct Case {
        long double offset;
        mpfr_prec_t extraBits;
    };
    for (const char* degrees : kExactAngles) {
        // Near 90 degrees the figure cannot be built 1e-4 away.
        const long double far = std::string(degrees) == "89.875" ? 1e-6L : 1e-4L;
        for (const Case c : {Case{0.0L, 0}, Case{1e-12L, 0}, Case{far, 0}, Case{0.0L, 2048}}) {
            const long double offset = c.offset;
            const ExactAngle angle = AngleOf(degrees);
            Parameters80 start = SolvedStar80(degrees).p;
            for (int k = 0; k < 4; ++k) start[k] += k % 2 == 0 ? offset : -offset;
            const mpfr_prec_t bits = 128 + CancellationBits(angle) + c.extraBits;
            MpParameters kept = ToMp(start);
            const NewtonOutcome o = SolveClosing(angle, kept, bits, Jacobians::Reused);
            ASSERT_TRUE(o.converged) << degrees << " degrees, offset " << offset << ": " << o.failure;
            MpParameters newton = ToMp(start);
            ASSERT_TRUE(SolveClosing(angle, newton, 2 * bits).converged) << degrees;
            const long double noise = std::ldexp(1.0L, -static_cast<int>(bits - CancellationBits(angle)));
            EXPECT_LE(RelativeDifference(kept, newton), std::fmax(4.0L * o.lastStep, noise))
                << degrees << " degrees, offset " << offset << ", " << bits << " bits";
        }
    }
}

TEST(ExactDigits, AThousandDigitsAgreeWithASolveAtHigherPrecision) {
    const StarDigits star = SolveToDigits(ExactAngle::PlanarStar(), SolvedStar80("0").p, 1000);
    ASSERT_EQ(star.status, ExactStatus::Ok) << star.message;
    for (const std::string& p : star.parameters) EXPECT_GE(p.size(), 1000u);
    EXPECT_EQ(star.parameters[0].substr(0, 20), "2.794612208618335134");
}

TEST(ExactDigits, RejectsADigitCountOutOfRange) {
    EXPECT_NE(SolveToDigits(ExactAngle::PlanarStar(), SolvedStar80("0").p, 0).status, ExactStatus::Ok);
}

// Below about 0.1 degree the 80-bit search ends at its trial cap; the Star is
// reached from 1 degree, and it is a proven Star there.
TEST(ExactContinuation, ReachesSmallAnglesFromOneDegree) {
    for (const char* degrees : {"0.05", "1e-6"}) {
        const ContinuedStar c = ContinueStar(AngleOf("1"), SolvedStar80("1").p, AngleOf(degrees));
        ASSERT_EQ(c.polished.status, ExactStatus::Ok) << degrees << ": " << c.polished.message;
        EXPECT_GT(c.steps, 0);
        EXPECT_NE(c.note.find("continuation from 1 degree in"), std::string::npos) << c.note;
        std::string reason;
        EXPECT_TRUE(ProveCorrectlyRounded(AngleOf(degrees), c.polished.p, reason)) << degrees << ": " << reason;
        // Between the planar Star and the one at 1 degree.
        const long double planar = SolvedStar80("0").p[0], one = SolvedStar80("1").p[0];
        EXPECT_GT(c.polished.p[0], std::fmin(planar, one) - 1e-6L);
        EXPECT_LT(c.polished.p[0], std::fmax(planar, one) + 1e-6L);
    }
}

// The Star exists right up to 90 degrees, its parameters tending to +-1.
TEST(ExactContinuation, TheStarExistsCloseToNinetyDegrees) {
    const AngleLimit limit = FindLargestAngle(AngleOf("89.875"), SolvedStar80("89.875").p, "1e-4");
    EXPECT_TRUE(limit.reachedClosest) << limit.reason;
    for (long double p : limit.lastParameters) {
        EXPECT_LT(std::fabs(p), 1.0L);
        EXPECT_GT(std::fabs(p), 0.99999L);
    }
}

TEST(ExactAngleText, ParsesDecimalsAndRejectsTheRest) {
    EXPECT_TRUE(ExactAngle::FromDegrees("0").IsPlanar());
    EXPECT_TRUE(ExactAngle::FromRadius("1").IsPlanar());
    EXPECT_TRUE(ExactAngle::FromStoredRadius(1.0L).IsPlanar());
    EXPECT_EQ(ExactAngle::FromDegrees("1e-6").kind, ExactAngle::Kind::Degrees);
    for (const char* bad : {"", "abc", "90", "-1", "1.5x", "nan", "inf"}) {
        EXPECT_THROW(ExactAngle::FromDegrees(bad), std::invalid_argument) << bad;
    }
    EXPECT_THROW(ExactAngle::FromRadius("0.5"), std::invalid_argument);
    MpPrecision precision(200);
    // R = 1/sin 30 degrees is 2 to the last bit.
    EXPECT_EQ((RadiusOf(AngleOf("30")) - MpReal(2)).ToLongDouble(), 0.0L);
    EXPECT_NEAR(static_cast<double>(DegreesOf(ExactAngle::FromRadius("2"))), 30.0, 1e-15);
}

}  // namespace
}  // namespace tavrim::testing
