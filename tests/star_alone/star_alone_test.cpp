// The Star computed with star/ alone, and two Stars computed at the same
// time on two threads, each exactly as when computed alone.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "star/constants.h"
#include "star/presets.h"
#include "star/search.h"
#include "star/state.h"

namespace tavrim {
namespace {

// Preset 1 solved at sphere radius R, as the first Stars of a sweep are.
StarState Solved(Real R) {
    StarState s;
    s.Digits = 6;
    s.Scale = 200;
    s.Rc = 1;
    s.Accu = 1000.0L;
    s.AccuMax = 1e7L;
    s.R = R;
    LoadPreset(s, 1);
    s.Planar = s.R > 1.0L ? 0 : 1;
    SolveAll(s);
    return s;
}

// The same value to the bit.
bool SameBits(Real a, Real b) {
    const RealBits x = BitsOfReal(a), y = BitsOfReal(b);
    return x.signExponent == y.signExponent && x.significand == y.significand;
}

void ExpectSameStar(const StarState& a, const StarState& b) {
    for (int i = 1; i <= kMaxIndex; ++i) {
        EXPECT_TRUE(SameBits(a.X[i], b.X[i])) << "X[" << i << "]";
        EXPECT_TRUE(SameBits(a.Y[i], b.Y[i])) << "Y[" << i << "]";
        EXPECT_TRUE(SameBits(a.B[i], b.B[i])) << "B[" << i << "]";
        EXPECT_TRUE(SameBits(a.Fi[i], b.Fi[i])) << "Fi[" << i << "]";
    }
    EXPECT_EQ(a.Accu, b.Accu);
}

TEST(StarAlone, ARecordStartsZeroFilled) {
    const StarState s;
    EXPECT_EQ(s.X[40], 0.0L);
    EXPECT_EQ(s.B[34], 0.0L);
    EXPECT_EQ(s.CurE, 0);
    EXPECT_EQ(s.NoSolve, 0);
}

TEST(StarAlone, PlanarStarFromPresetOne) {
    const StarState s = Solved(1.0L);
    EXPECT_NEAR(static_cast<double>(s.B[3]), 0.279461, 1e-6);
    EXPECT_NEAR(static_cast<double>(s.Y[31]), -0.84012, 1e-5);
    EXPECT_EQ(s.Accu, 1e8L);
}

TEST(StarAlone, TwoStarsAtOnceEachAsAlone) {
    const Real oneDegree = Div(1.0L, Sin(kOneDegree));
    const StarState planar = Solved(1.0L);
    const StarState spherical = Solved(oneDegree);

    StarState a, b;
    std::thread other([&] { b = Solved(oneDegree); });
    a = Solved(1.0L);
    other.join();
    ExpectSameStar(a, planar);
    ExpectSameStar(b, spherical);
}

}  // namespace
}  // namespace tavrim
