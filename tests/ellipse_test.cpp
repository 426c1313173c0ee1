#include "star/ellipse.h"

#include "star/constants.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

class EllipseTest : public StarTest {
protected:
    // R = 2, spherical, line 6 (or 16) with the given Fi and B.
    void SetLine(int e, Real fi, Real b) {
        s.Planar = 0;
        s.R = 2.0L;
        s.Fi[e] = fi;
        s.B[e] = b;
        s.CurE = e;
        EllipseCoeffs(s);
    }
};

const Real kPi6 = kPi / 6.0L;

}  // namespace

TEST_F(EllipseTest, SgnAndArcSin) {
    EXPECT_EQ(Sgn(-2.5L), -1);
    EXPECT_EQ(Sgn(0.0L), 0);
    EXPECT_EQ(Sgn(-0.0L), 0);
    EXPECT_EQ(Sgn(0.001L), 1);
    EXPECT_NEAR(ArcSin(0.5L), 0.5235987756L, 1e-10L);
    EXPECT_EQ(ArcSin(0.0L), 0.0L);
    ExpectFault([&] { ArcSin(1.0L); }, kDivZero, "ArcSin(1)");
    ExpectFault([&] { ArcSin(-1.0L); }, kDivZero, "ArcSin(-1)");
    ExpectFault([&] { ArcSin(1.5L); }, kInvalid, "ArcSin(1.5)");
}

TEST_F(EllipseTest, CoefficientsAndPointsOnTheEllipse) {
    SetLine(6, kPi6, 0.5L);
    EXPECT_NEAR(s.Kxx[6], 1.1875L, 1e-10L);
    EXPECT_NEAR(s.Kxy[6], -3.247595264L, 1e-9L);
    EXPECT_NEAR(s.Kyy[6], 3.0625L, 1e-10L);

    struct Case {
        int line;
        Real x;
        Real y;
    } cases[] = {{6, 0.5L, 0.8127183018L}, {16, 0.5L, -0.2824986668L}};
    for (const auto& c : cases) {
        SetLine(c.line, kPi6, 0.5L);
        s.CurT = 40;
        s.X[40] = c.x;
        EllipseY(s);
        EXPECT_NEAR(s.Y[40], c.y, 1e-9L) << "line " << c.line;
        EXPECT_EQ(s.X[40], c.x);
    }

    SetLine(6, kPi6, 0.5L);
    s.CurT = 40;
    s.Y[40] = 0.2L;
    EllipseX(s);
    EXPECT_NEAR(s.X[40], 1.175556876L, 1e-9L);
    // Fitting B through the point EllipseX found gives the ellipse back.
    s.B[6] = 0.0L;
    FitB(s);
    EXPECT_NEAR(s.B[6], 0.5L, 1e-17L);
    // Through the ten-digit point the fit is off by the lost digits.
    s.X[40] = 1.175556876L;
    FitB(s);
    EXPECT_NEAR(s.B[6], 0.4999999997L, 1e-10L);
}

TEST_F(EllipseTest, LevelEllipse) {
    for (int e : {3, 11}) {
        SetLine(e, 0.0L, 0.5L);
        EXPECT_EQ(s.Kxx[e], 0.25L);
        EXPECT_EQ(s.Kxy[e], 0.0L);
        EXPECT_EQ(s.Kyy[e], 4.0L);
        s.CurT = 40;
        s.X[40] = 1.0L;
        EllipseY(s);
        EXPECT_NEAR(s.Y[40], e < 10 ? 0.4330127019L : -0.4330127019L, 1e-10L);
        s.Y[40] = 0.25L;
        EllipseX(s);
        EXPECT_NEAR(s.X[40], 1.732050808L, 1e-9L);
    }
}

TEST_F(EllipseTest, PlanarModeLeavesCoefficients) {
    s.Planar = 1;
    s.Kxx[5] = 7.0L;
    s.CurE = 5;
    EllipseCoeffs(s);
    EXPECT_EQ(s.Kxx[5], 7.0L);
}

TEST_F(EllipseTest, FailuresStopAtTheFailingStep) {
    // B = 0: the first quotient sin(0)/0 is 0/0 for a level line, x/0 otherwise.
    s.Planar = 0;
    s.R = 2.0L;
    s.CurE = 3;
    s.Kxx[3] = 9.0L;
    ExpectFault([&] { EllipseCoeffs(s); }, kInvalid, "level line with B = 0");
    EXPECT_EQ(s.Kxx[3], 9.0L);
    s.Fi[3] = 0.5L;
    ExpectFault([&] { EllipseCoeffs(s); }, kDivZero, "tilted line with B = 0");

    // FitB: a point at the end of the long axis (d = 0), and beyond it.
    s.CurE = 6;
    s.Fi[6] = 0.0L;
    s.B[6] = 0.25L;
    s.CurT = 40;
    s.X[40] = 2.0L;
    s.Y[40] = 0.5L;
    ExpectFault([&] { FitB(s); }, kDivZero, "d = 0");
    s.X[40] = 3.0L;
    ExpectFault([&] { FitB(s); }, kInvalid, "d < 0");
    EXPECT_EQ(s.B[6], 0.25L);

    // EllipseX/EllipseY: lines that miss the ellipse.
    SetLine(6, 0.0L, 0.5L);
    s.CurT = 40;
    s.X[40] = 0.7L;
    s.Y[40] = 0.6L;
    ExpectFault([&] { EllipseX(s); }, kInvalid, "EllipseX misses");
    s.X[40] = 2.5L;
    ExpectFault([&] { EllipseY(s); }, kInvalid, "EllipseY misses");
    EXPECT_EQ(s.Y[40], 0.6L);
    EXPECT_EQ(s.R, 2.0L);
}
