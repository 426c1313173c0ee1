// The solved Star checked by its own geometry, independently of the
// residuals the stages compute.
#include <cmath>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "star/constants.h"
#include "star/parameters.h"
#include "star/stages.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

// Which lines pass through each point of the built figure.
const std::vector<std::pair<int, std::vector<int>>> kIncidences = {
    {2, {1, 7}},       {3, {1, 14}},      {4, {2, 8}},       {5, {2, 6, 14}},  {6, {2, 17}},
    {7, {3, 9}},       {8, {3, 7, 14}},   {9, {3, 6, 17}},   {10, {3, 18}},    {11, {4}},
    {12, {4, 8, 14}},  {13, {4, 7, 16}},  {14, {5}},         {15, {5, 9, 14}}, {16, {5, 15}},
    {18, {8, 16}},     {19, {7, 17}},     {20, {6, 18}},     {21, {10, 14}},   {22, {9, 10, 16}},
    {23, {8, 10, 17}}, {24, {11, 15}},    {25, {9, 11, 17}}, {26, {7, 11, 18}}, {27, {6, 11}},
    {28, {12, 16}},    {29, {9, 12, 18}}, {30, {7, 12}},     {31, {13, 17}},   {32, {9, 13}},
    {1, {6}},          {33, {18}},
};
const int kOnCircle[] = {1, 3, 10, 27, 32, 33};

Real PlanarDistance(const StarState& s, int t, int e) {
    return std::fabs(s.Fi[e] * s.X[t] + s.B[e] - s.Y[t]) / std::sqrt(s.Fi[e] * s.Fi[e] + 1.0L);
}

// Distance of point t from line e's ellipse, to first order: the conic's
// miss divided by its gradient, from Fi and B alone.
Real SphericalMiss(const StarState& s, int t, int e) {
    const Real c = std::cos(s.Fi[e]), sn = std::sin(s.Fi[e]);
    const Real x = s.X[t], y = s.Y[t];
    const Real u = (x * c + y * sn) / s.R, v = (-x * sn + y * c) / s.B[e];
    const Real gu = 2.0L * u / s.R, gv = 2.0L * v / s.B[e];
    return (u * u + v * v - 1.0L) / std::hypot(gu, gv);
}

class StagesTest : public StarTest {};

// The solved Star at R = 1.2 to six digits, set up to be built without search.
void QuotedStarAtR12(StarState& s) {
    s.Planar = 0;
    s.R = 1.2L;
    s.Rc = 1;
    s.Accu = 1000.0L;
    s.NoSolve = 1;
    SetFreeParameters(s, {0.465904L, -0.181351L, 0.920661L, -0.94182L});
}

}  // namespace

TEST_F(StagesTest, PlanarStarFromPreset1Closes) {
    ComputeStar(ws, 1, 1.0L);
    EXPECT_EQ(s.Planar, 1);
    EXPECT_NEAR(s.B[3], 0.279461L, 1e-6L);
    EXPECT_NEAR(s.B[10], -0.101410L, 1e-6L);
    EXPECT_NEAR(s.Y[2], 0.793460L, 1e-6L);
    EXPECT_NEAR(s.Y[31], -0.840120L, 1e-6L);
    EXPECT_EQ(memo.back(), "b3=0.279461, b11=-0.279461, b10=-0.10141, y2=0.79346, y31=-0.84012");

    // Constructed incidences hold to the precision of the arithmetic; the
    // four that close the figure hold to the search's last tolerance.
    const std::vector<std::pair<int, int>> closing = {{3, 14}, {22, 16}, {32, 9}};
    for (const auto& [t, lines] : kIncidences) {
        for (int e : lines) {
            bool isClosing = false;
            for (auto c : closing) isClosing |= (c.first == t && c.second == e);
            const Real tol = isClosing ? 1e-7L : 1e-15L;
            EXPECT_LT(PlanarDistance(s, t, e), tol) << "point " << t << " line " << e;
        }
    }
    for (int t : kOnCircle) {
        EXPECT_NEAR(std::hypot(s.X[t], s.Y[t]), 1.0L, 1e-15L) << "point " << t;
    }
    // Closing conditions, each to |parameter|/1e7.
    EXPECT_LT(PlanarDistance(s, 22, 16), std::fabs(s.B[10]) / 1e7L);  // 9, 10, 16 meet
    EXPECT_LT(PlanarDistance(s, 3, 14), std::fabs(s.Y[2]) / 1e7L);    // 1 and 14 on the circle
    EXPECT_LT(PlanarDistance(s, 32, 9), std::fabs(s.Y[31]) / 1e7L);   // 9 and 13 on the circle
    const Real dist14 = std::fabs(s.B[14]) / std::sqrt(s.Fi[14] * s.Fi[14] + 1.0L);
    EXPECT_LT(std::fabs(dist14 - s.B[5]), std::fabs(s.B[3]) / 1e7L);  // 14 touches the inner circle
}

TEST_F(StagesTest, PlanarSignRules) {
    ComputeStar(ws, 1, 1.0L);
    EXPECT_EQ(s.B[11], -s.B[3]);
    EXPECT_EQ(s.Y[7], s.B[3]);
    EXPECT_EQ(s.Y[24], -s.B[3]);
    for (int t : {8, 9, 10}) EXPECT_NEAR(s.Y[t], s.B[3], 1e-18L) << t;
    for (int t : {25, 26, 27}) EXPECT_NEAR(s.Y[t], -s.B[3], 1e-18L) << t;
    EXPECT_EQ(s.B[6], 1.0L);
    EXPECT_EQ(s.B[18], -1.0L);
    EXPECT_EQ(s.Fi[18], -s.Fi[6]);
    EXPECT_EQ(s.Y[20], 0.0L);
    for (int t : {35, 36, 37, 38}) EXPECT_EQ(s.Y[t], 0.0L) << t;
    // Point 16 is the crossing of line 5 nearer the axis.
    EXPECT_EQ(s.Y[16], s.B[5]);
    EXPECT_LE(s.X[16], s.X[40]);
}

TEST_F(StagesTest, SphericalStarAtR12FromQuotedValues) {
    QuotedStarAtR12(s);
    Stage1(s);  // builds the whole figure once
    Stage4(s);
    EXPECT_LT(std::fabs(s.Resid), 1e-6L) << "level 4";
    Stage3(s);
    EXPECT_LT(std::fabs(s.Resid), 1e-6L) << "level 3";
    Stage2(s);
    EXPECT_LT(std::fabs(s.Resid), 1e-6L) << "level 2";
    Stage1(s);
    EXPECT_LT(std::fabs(s.Resid), 1e-6L) << "level 1";
    EXPECT_EQ(s.B[11], s.B[3]);
    EXPECT_EQ(s.Y[7], s.B[3]);
    EXPECT_EQ(s.Y[24], -s.B[3]);
    EXPECT_EQ(s.B[6], s.B[18]);
    EXPECT_EQ(s.Fi[6], -s.Fi[18]);
}

TEST_F(StagesTest, SphericalMirroredB10ChangesOnlyPoint21) {
    QuotedStarAtR12(s);
    s.X[20] = 0.5L;
    Stage1(s);
    const StarState before = s;
    s.B[10] = 0.181351L;
    Stage1(s);
    for (int k = 1; k <= 50; ++k) {
        if (k != 10) {
            EXPECT_EQ(s.B[k], before.B[k]) << "B " << k;
        }
        EXPECT_EQ(s.Fi[k], before.Fi[k]) << "Fi " << k;
        EXPECT_EQ(s.X[k], before.X[k]) << "X " << k;
        if (k != 21) {
            EXPECT_EQ(s.Y[k], before.Y[k]) << "Y " << k;
        }
    }
    EXPECT_EQ(s.Y[21], -before.Y[21]);
    EXPECT_EQ(s.Resid, before.Resid);
    // Point 20 lies on the x axis and keeps the abscissa it had.
    EXPECT_EQ(s.Y[20], 0.0L);
    EXPECT_EQ(s.X[20], 0.5L);
}

TEST_F(StagesTest, SphericalStarAtOneDegreeCloses) {
    ComputeStar(ws, 1, 1.0L);
    const Real R = Div(1.0L, Sin(kOneDegree));
    ComputeStar(ws, 1, R);
    EXPECT_EQ(s.Planar, 0);
    for (const auto& [t, lines] : kIncidences) {
        // Points 19 and 20 are off their lines in spherical mode, and point
        // 16 takes its ordinate from one crossing and its abscissa from another.
        if (t == 19 || t == 20 || t == 16) continue;
        for (int e : lines) {
            const bool closing = (t == 3 && e == 14) || (t == 22 && e == 16) || (t == 32 && e == 9);
            if (closing) continue;  // checked against the tolerance below
            EXPECT_LT(std::fabs(SphericalMiss(s, t, e)), 1e-9L) << "point " << t << " line " << e;
        }
    }
    for (int t : kOnCircle) {
        EXPECT_NEAR(std::hypot(s.X[t], s.Y[t]), 1.0L, 1e-15L) << "point " << t;
    }
    EXPECT_LT(std::fabs(SphericalMiss(s, 22, 16)), std::fabs(s.B[10]) / 1e7L);
    EXPECT_LT(std::fabs(SphericalMiss(s, 3, 14)), std::fabs(s.Y[2]) / 1e7L);
    EXPECT_LT(std::fabs(SphericalMiss(s, 32, 9)), std::fabs(s.Y[31]) / 1e7L);
    // Line 14's least distance from the centre, from its conic's larger
    // eigenvalue, equals the inner circle's radius.
    const Real a = s.Kxx[14], h = s.Kxy[14] / 2.0L, c = s.Kyy[14];
    const Real lambda = (a + c) / 2.0L + std::sqrt((a - c) * (a - c) / 4.0L + h * h);
    EXPECT_LT(std::fabs(1.0L / std::sqrt(lambda) - s.B[5]), std::fabs(s.B[3]) / 1e7L);
}
