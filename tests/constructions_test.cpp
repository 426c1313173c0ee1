/*
 * Checks the steps that construct a Star's points and lines, one at a time, on small inputs whose
 * results can be worked out by hand. Each test picks the planar or the spherical case, writes
 * points and lines straight into the shared state `s`, calls a construction with the number of the
 * point or line it is to fill, and reads the result back from `s`. On the sphere lines are
 * ellipses about the origin, and the numbers passed in also decide which of several solutions is
 * taken. The last tests turn to input without a solution, where a fault must come and the state
 * must keep its earlier values.
 */
#include "star/constructions.h"

#include "star/ellipse.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

// Planar() or Spherical() comes first in a test, because the constructions read Planar and R to
// choose their formulas.
class ConstructionsTest : public StarTest {
protected:
    void Planar() { s.Planar = 1; s.Rc = 1; }
    void Spherical(Real R = 2.0L) {
        s.Planar = 0;
        s.R = R;
        s.Rc = 1;
    }
    void Point(int t, Real x, Real y) {
        s.X[t] = x;
        s.Y[t] = y;
    }
    // Sets the two defining values only; the conic coefficients Kxx, Kxy and Kyy stay as they
    // were.
    void Line(int e, Real fi, Real b) {
        s.Fi[e] = fi;
        s.B[e] = b;
    }
    // Conic value of point t on line e's ellipse (1 on the ellipse).
    Real OnEllipse(int e, int t) {
        // EllipseCoeffs works on the line named by CurE, so this check changes CurE and the line's
        // stored coefficients as a side effect.
        s.CurE = e;
        EllipseCoeffs(s);
        const Real x = s.X[t], y = s.Y[t];
        return s.Kxx[e] * x * x + s.Kxy[e] * x * y + s.Kyy[e] * y * y;
    }
};

// Expected values below are written out to about ten digits, so a tighter bound would fail on
// their rounding.
constexpr Real kTen = 1e-9L;  // ten significant digits

}  // namespace

TEST_F(ConstructionsTest, PlanarConstructions) {
    Planar();
    // A planar line is y = Fi x + B, so y = 2x - 1 crosses the axis at x = 0.5. Such values are
    // exact in binary, which allows EXPECT_EQ.
    Line(1, 2.0L, -1.0L);
    AxisCross(s, 40, 1);
    EXPECT_EQ(s.X[40], 0.5L);
    EXPECT_EQ(s.Y[40], 0.0L);

    Point(5, 0.3L, 0.4L);
    s.Fi[2] = 0.0L;
    LevelLine(s, 2, 5);
    EXPECT_EQ(s.B[2], 0.4L);
    // The construction also leaves the line and point it worked on in CurE and CurT.
    EXPECT_EQ(s.CurE, 2);
    EXPECT_EQ(s.CurT, 5);

    // At height b the unit circle has x = sqrt(1 - b * b): 0.8 for 0.6, and the positive root for
    // -0.6 too.
    struct Rim {
        Real b, x, y;
    } rims[] = {{0.6L, 0.8L, 0.6L}, {-0.6L, 0.8L, -0.6L}};
    for (const auto& r : rims) {
        s.B[3] = r.b;
        RimPoint(s, 10, 3);
        EXPECT_NEAR(s.X[10], r.x, 1e-18L);
        EXPECT_EQ(s.Y[10], r.y);
    }

    Point(1, 0.0L, 1.0L);
    Point(2, 1.0L, 0.0L);
    LineThrough(s, 6, 1, 2);
    EXPECT_EQ(s.Fi[6], -1.0L);
    EXPECT_EQ(s.B[6], 1.0L);

    Line(6, 1.0L, 0.0L);
    Line(7, -1.0L, 2.0L);
    Cross(s, 12, 6, 7);
    EXPECT_EQ(s.X[12], 1.0L);
    EXPECT_EQ(s.Y[12], 1.0L);

    // Of the two meeting points the one further right is wanted: y = -x + 0.5 gives 2x² - x - 0.75
    // = 0, and x = (1 + sqrt(7)) / 4 = 0.9114 is taken.
    struct Circle {
        Real fi, b, x, y;
    } circles[] = {{0.0L, 0.0L, 1.0L, 0.0L},
                   {1.0L, 0.0L, 0.7071067812L, 0.7071067812L},
                   {-1.0L, 0.5L, 0.9114378278L, -0.4114378278L}};
    for (const auto& c : circles) {
        Line(9, c.fi, c.b);
        CircleCross(s, 40, 34, 9);
        EXPECT_NEAR(s.X[40], c.x, kTen);
        EXPECT_NEAR(s.Y[40], c.y, kTen);
    }
}

TEST_F(ConstructionsTest, SphericalLevelLineAndRimPoint) {
    Spherical();
    Point(15, 1.0L, 0.5L);
    LevelLine(s, 5, 15);
    // The level ellipse has semi-axes R = 2 and B. Through (1, 0.5) it needs 1/4 + 0.25/B² = 1, so
    // B = 0.5 / sqrt(0.75) = 0.57735, Kxx = 1/R² = 0.25 and Kyy = 1/B² = 3.
    EXPECT_NEAR(s.B[5], 0.5773502692L, kTen);
    EXPECT_NEAR(s.Kxx[5], 0.25L, 1e-18L);
    EXPECT_EQ(s.Kxy[5], 0.0L);
    EXPECT_NEAR(s.Kyy[5], 3.0L, 1e-17L);
    EXPECT_EQ(s.Fi[5], 0.0L);

    for (int e : {3, 11}) {
        s.B[e] = 0.5L;
        RimPoint(s, 10, e);
        EXPECT_NEAR(s.X[10], 0.8944271910L, kTen);
        EXPECT_NEAR(s.Y[10], e < 10 ? 0.4472135955L : -0.4472135955L, kTen);
    }
}

TEST_F(ConstructionsTest, SphericalLineThroughAnApexAndAPoint) {
    Spherical();
    struct Case {
        int line;
        Real apexY, px, py, fi;
    } cases[] = {
        {6, 0.8L, 0.5L, -0.3L, -1.155830658L},
        {6, -0.8L, 0.5L, -0.3L, -1.155830658L},  // the apex's sign does not matter
        {16, -0.8L, 0.5L, 0.3L, 1.155830658L},
        {16, 0.8L, 0.5L, 0.3L, 1.155830658L},
    };
    for (const auto& c : cases) {
        Point(1, 0.0L, c.apexY);
        Point(27, c.px, c.py);
        LineThrough(s, c.line, 1, 27);
        EXPECT_NEAR(s.Fi[c.line], c.fi, kTen) << c.line;
        EXPECT_NEAR(s.B[c.line], 0.3465815180L, kTen) << c.line;
        // The ellipse passes through both points (the apex up to its sign).
        EXPECT_NEAR(OnEllipse(c.line, 27), 1.0L, 1e-17L);
        Point(40, 0.0L, c.line < 10 ? 0.8L : -0.8L);
        EXPECT_NEAR(OnEllipse(c.line, 40), 1.0L, 1e-17L);
        EXPECT_EQ(s.CurE, c.line);
    }
}

// Two ellipses about the origin meet in two pairs of opposite points. The same two lines give the
// steep pair for point 9 and the flat one for point 5; the cases for 25 and 22 are their mirror
// images in the x axis.
TEST_F(ConstructionsTest, SphericalCrossChoosesThePairByPointNumber) {
    Spherical();
    struct Case {
        int point;
        Real fi1, b1, fi2, b2, x, y;
    } cases[] = {
        {9, -0.93L, 0.65L, 1.13L, 0.38L, 0.06194209228L, 0.9331739859L},
        {5, -0.93L, 0.65L, 1.13L, 0.38L, 0.5617575496L, 0.3333726163L},
        {25, 0.93L, 0.65L, -1.13L, 0.38L, 0.06194209228L, -0.9331739859L},
        {22, 0.93L, 0.65L, -1.13L, 0.38L, 0.5617575496L, -0.3333726163L},
    };
    for (const auto& c : cases) {
        Line(7, c.fi1, c.b1);
        Line(17, c.fi2, c.b2);
        Cross(s, c.point, 7, 17);
        EXPECT_NEAR(s.X[c.point], c.x, kTen) << c.point;
        EXPECT_NEAR(s.Y[c.point], c.y, kTen) << c.point;
        // Of the two opposite points in a pair, the one with x not negative is stored.
        EXPECT_GE(s.X[c.point], 0.0L);
    }
}

TEST_F(ConstructionsTest, SphericalCrossWithTheCircle) {
    Spherical();
    Line(9, 0.9L, 0.4L);
    // A marker value that the real coefficient would replace if Cross wrote its conics into the
    // state.
    s.Kxx[9] = 5.0L;
    CircleCross(s, 40, 0, 9);
    // The ellipse with semi-axes 2 and 0.4 meets the unit circle at an angle d from its long axis,
    // where sin² d = 0.75 / (6.25 - 0.25) = 0.125, so d = 0.3614. The point lies at 0.9 - 0.3614 =
    // 0.5386 radians, and its cosine is 0.8584.
    EXPECT_NEAR(s.X[40], 0.8584107672L, kTen);
    EXPECT_NEAR(s.Y[40], 0.5129629175L, kTen);
    const Real x = s.X[40];
    CircleCross(s, 40, 34, 9);
    EXPECT_EQ(s.X[40], x);
    EXPECT_NEAR(s.Y[40], -0.5129629175L, kTen);
    EXPECT_EQ(s.B[34], 1.0L);
    EXPECT_EQ(s.R, 2.0L);
    EXPECT_EQ(s.Kxx[9], 5.0L);  // Cross keeps its conics to itself
}

TEST_F(ConstructionsTest, CrossKeepsTheAbscissaWhenTheOrdinateIsZero) {
    Spherical();
    // Two mirror images about the x axis meet on it.
    Line(6, -0.8L, 0.5L);
    Line(18, 0.8L, 0.5L);
    // A marker: with an ordinate of exactly zero Cross writes Y and leaves X alone, so whoever
    // needs the abscissa must have set it before.
    s.X[20] = 0.123L;
    Cross(s, 20, 6, 18);
    EXPECT_EQ(s.Y[20], 0.0L);
    EXPECT_EQ(s.X[20], 0.123L);
}

TEST_F(ConstructionsTest, FailuresKeepEarlierFieldsAndR) {
    // kDivZero goes with a zero divisor, kInvalid with a root of a negative number. For RimPoint
    // on the sphere the divisor is 1/B² - 1/R²: zero at B = R = 2, negative at B = 3. LevelLine at
    // x = 2.5 meets 1 - 6.25/4 = -0.5625.
    struct Case {
        const char* name;
        bool planar;
        std::function<void()> setup;
        std::function<void()> op;
        const char* message;
    } cases[] = {
        {"AxisCross of a level line", true, [&] { Line(1, 0.0L, 0.5L); }, [&] { AxisCross(s, 40, 1); }, kDivZero},
        {"planar RimPoint misses", true, [&] { s.B[3] = 1.5L; }, [&] { RimPoint(s, 10, 3); }, kInvalid},
        {"planar vertical LineThrough", true, [&] { Point(1, 0.5L, 1.0L); Point(2, 0.5L, 0.0L); },
         [&] { LineThrough(s, 6, 1, 2); }, kDivZero},
        {"planar parallel Cross", true, [&] { Line(6, 1.0L, 0.0L); Line(7, 1.0L, 1.0L); },
         [&] { Cross(s, 12, 6, 7); }, kDivZero},
        {"planar CircleCross misses", true, [&] { Line(9, 0.0L, 2.0L); }, [&] { CircleCross(s, 40, 34, 9); }, kInvalid},
        {"spherical LevelLine beyond R", false, [&] { Point(15, 2.5L, 0.5L); }, [&] { LevelLine(s, 5, 15); }, kInvalid},
        {"spherical LevelLine at y = 0", false, [&] { Point(15, 1.0L, 0.0L); }, [&] { LevelLine(s, 5, 15); }, kInvalid},
        {"spherical RimPoint B = 0", false, [&] { s.B[3] = 0.0L; }, [&] { RimPoint(s, 10, 3); }, kDivZero},
        {"spherical RimPoint B = R", false, [&] { s.B[3] = 2.0L; }, [&] { RimPoint(s, 10, 3); }, kDivZero},
        {"spherical RimPoint misses", false, [&] { s.B[3] = 3.0L; }, [&] { RimPoint(s, 10, 3); }, kInvalid},
        {"spherical Cross of two level lines", false, [&] { Line(3, 0.0L, 0.5L); Line(11, 0.0L, 0.4L); },
         [&] { Cross(s, 9, 3, 11); }, kDivZero},
        {"spherical Cross of the circle and a level line", false, [&] { Line(3, 0.0L, 0.5L); },
         [&] { Cross(s, 40, 0, 3); }, kDivZero},
        {"spherical Cross with a zero semi-axis", false, [&] { Line(6, 0.5L, 0.0L); Line(17, 1.0L, 0.4L); },
         [&] { Cross(s, 9, 6, 17); }, kDivZero},
        {"spherical LineThrough, point beyond the sphere", false,
         [&] { Point(1, 0.0L, 0.8L); Point(27, 2.5L, -0.3L); }, [&] { LineThrough(s, 6, 1, 27); }, kInvalid},
    };
    for (const auto& c : cases) {
        // A fresh state per case keeps lines set by an earlier case from deciding the outcome of
        // this one.
        s = StarState{};
        s.Planar = c.planar ? 1 : 0;
        s.R = 2.0L;
        s.Rc = 1;
        for (int k = 1; k <= 50; ++k) s.X[k] = s.Y[k] = 0.25L;
        c.setup();
        // Read after setup, which may itself change points, so that only a write by the failing
        // construction shows up as a difference.
        const Real x40 = s.X[40], x10 = s.X[10];
        ExpectFault(c.op, c.message, c.name);
        EXPECT_EQ(s.R, 2.0L) << c.name;
        EXPECT_EQ(s.X[40], x40) << c.name;
        EXPECT_EQ(s.X[10], x10) << c.name;
    }
}

TEST_F(ConstructionsTest, CrossOfDisjointCurvesWritesNothing) {
    Spherical();
    // The unit circle lies wholly inside an ellipse with semi-axes 2 and 1.5.
    Line(9, 0.9L, 1.5L);
    // Two different values, so that a write to either coordinate before the fault would be
    // noticed.
    s.X[40] = 0.7L;
    s.Y[40] = 0.6L;
    ExpectFault([&] { Cross(s, 40, 0, 9); }, kInvalid, "no meeting point");
    EXPECT_EQ(s.X[40], 0.7L);
    EXPECT_EQ(s.Y[40], 0.6L);
    EXPECT_EQ(s.R, 2.0L);
}
