// The number types under the exact geometry: MPFR reals, Arb balls, jets.
#include <gtest/gtest.h>

#include <utility>

#include "exact/ball.h"
#include "exact/jet.h"
#include "exact/mp_real.h"

namespace tavrim::testing {
namespace {

using namespace tavrim::exact;

TEST(ExactNumbers, DecimalsRoundTripAtTheDigitsAsked) {
    MpPrecision precision(200);
    EXPECT_EQ(MpReal::FromDecimal("0.05").ToDecimal(5), "5.0000e-2");
    EXPECT_EQ(MpReal::FromDecimal("-1234.5").ToDecimal(3), "-1.23e+3");
    EXPECT_EQ(MpReal(0).ToDecimal(10), "0");
    EXPECT_EQ((MpReal(1) / MpReal(3)).ToDecimal(50), "3.3333333333333333333333333333333333333333333333333e-1");
    EXPECT_THROW(MpReal::FromDecimal("0.05 "), std::invalid_argument);
}

// Values beyond the inline significand live on the heap; a moved-from value
// stays usable after the value it moved into is gone.
TEST(ExactNumbers, MovesKeepEveryValueItsOwn) {
    for (mpfr_prec_t bits : {128, 4096}) {
        MpPrecision precision(bits);
        MpReal a = MpReal(1) / MpReal(7);
        const std::string seventh = a.ToDecimal(30);
        MpReal b(std::move(a));
        {
            MpReal c(std::move(b));
            EXPECT_EQ(c.ToDecimal(30), seventh);
        }
        b = MpReal(2);  // the moved-from value is assigned anew
        a = MpReal(3);
        EXPECT_EQ((a + b).ToDecimal(5), "5.0000e+0");
        MpReal d = MpReal(1) / MpReal(7), e = MpReal(5);
        d = std::move(e);
        EXPECT_EQ(d.ToDecimal(3), "5.00e+0");
    }
}

TEST(ExactNumbers, BallsAnswerOnlyWhatTheyKnow) {
    BallPrecision precision(128);
    const Ball third = Ball(1) / Ball(3);
    EXPECT_TRUE(third < Ball(1));
    EXPECT_FALSE(third > Ball(1));
    // 3 * (1/3) is a ball about 1 that contains 1: no answer.
    const Ball nearOne = third * Ball(3);
    EXPECT_THROW((void)(nearOne < Ball(1)), Undecided);
    EXPECT_THROW(Sqrt(nearOne - Ball(1)), Undecided);
    EXPECT_THROW(Ball(1) / (nearOne - Ball(1)), Undecided);
    EXPECT_THROW(SignOf(nearOne - Ball(1)), Undecided);
    EXPECT_LT(nearOne.RadiusUpper(), 1e-35L);
    EXPECT_GT(nearOne.RadiusUpper(), 0.0L);
}

TEST(ExactNumbers, JetsCarryExactDerivatives) {
    MpPrecision precision(128);
    using J = Jet<MpReal>;
    const J x = J::Variable(MpReal(4), 0), y = J::Variable(MpReal(1), 1);
    const J f = Sqrt(x) * ArcTan(y) / (x - y);  // at (4, 1): 2 * (pi/4) / 3
    const MpReal pi = Pi(MpReal(0));
    EXPECT_LT(Abs(f.v - pi / MpReal(6)).ToLongDouble(), 1e-36L);
    // d/dx = atan y * (1/(2 sqrt x) (x - y) - sqrt x) / (x - y)^2 = (pi/4)(3/4 - 2)/9
    EXPECT_LT(Abs(f.d[0] - pi / MpReal(4) * (MpReal(3) / MpReal(4) - MpReal(2)) / MpReal(9)).ToLongDouble(), 1e-36L);
    // d/dy = sqrt x (1/(1+y^2) (x - y) + atan y) / (x - y)^2 = 2 (3/2 + pi/4)/9
    EXPECT_LT(Abs(f.d[1] - MpReal(2) * (MpReal(3) / MpReal(2) + pi / MpReal(4)) / MpReal(9)).ToLongDouble(), 1e-36L);
    EXPECT_EQ(f.d[2], MpReal(0));
}

}  // namespace
}  // namespace tavrim::testing
