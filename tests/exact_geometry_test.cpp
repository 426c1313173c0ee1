// The generic geometry against the system's 80-bit construction.
#include <gtest/gtest.h>

#include <cmath>

#include "exact/exact_star.h"
#include "exact/star_geometry.h"
#include "exact_support.h"
#include "star/polish.h"

namespace tavrim::testing {
namespace {

using exact::MpPrecision;
using exact::MpReal;
using exact::StarGeometry;

class ExactGeometry : public ::testing::TestWithParam<const char*> {};

// At long double with the x87 instructions, the generic construction is the
// 80-bit construction itself: every point, line and residual of the solved
// Star is the same to the last bit.
TEST_P(ExactGeometry, LongDoubleCopyIsTheEightyBitConstructionBitForBit) {
    const Solved80& solved = SolvedStar80(GetParam());
    const StarState& s = solved.state;
    const bool planar = s.Planar == 1;
    StarGeometry<long double> g(planar ? 0.0L : s.R, planar, true);
    long double r[4];
    g.Close(solved.p.data(), r);
    for (int t : exact::FigurePoints(planar)) {
        if (t == 20) continue;  // its abscissa is whatever an earlier run left
        EXPECT_EQ(g.fig.X[t], s.X[t]) << "X of point " << t;
        EXPECT_EQ(g.fig.Y[t], s.Y[t]) << "Y of point " << t;
    }
    for (int e = 1; e <= 18; ++e) {
        EXPECT_EQ(g.fig.B[e], s.B[e]) << "B of line " << e;
        EXPECT_EQ(g.fig.Fi[e], s.Fi[e]) << "Fi of line " << e;
    }
    // The residuals of the 80-bit code at the same parameters.
    StarState copy = s;
    Real r80[4];
    ClosingResiduals(copy, r80);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r[k], r80[k]) << "residual of level " << (k + 1);
}

// At high precision the same construction differs from the 80-bit one only
// by the 80-bit rounding, which the nearly degenerate ellipses of small
// angles magnify; where they do not, by a few units of 1e-17.
TEST_P(ExactGeometry, HighPrecisionCopyDiffersOnlyByEightyBitRounding) {
    const Solved80& solved = SolvedStar80(GetParam());
    const StarState& s = solved.state;
    const bool planar = s.Planar == 1;
    const exact::ExactAngle angle = exact::ExactAngle::FromStoredRadius(planar ? 1.0L : s.R);
    MpPrecision precision(256);
    StarGeometry<MpReal> g(planar ? MpReal(0) : MpReal(s.R), planar, true);
    MpReal r[4];
    const exact::MpParameters p = exact::ToMp(solved.p);
    g.Close(p.data(), r);
    const long double bound = std::ldexp(1.0L, -64 + static_cast<int>(exact::CancellationBits(angle)));
    long double worst = 0.0L;
    for (int t : exact::FigurePoints(planar)) {
        if (t == 20) continue;
        worst = std::fmax(worst, std::fabs((g.fig.X[t] - MpReal(s.X[t])).ToLongDouble()));
        worst = std::fmax(worst, std::fabs((g.fig.Y[t] - MpReal(s.Y[t])).ToLongDouble()));
    }
    for (int e = 1; e <= 18; ++e) {
        worst = std::fmax(worst, std::fabs((g.fig.B[e] - MpReal(s.B[e])).ToLongDouble()));
        worst = std::fmax(worst, std::fabs((g.fig.Fi[e] - MpReal(s.Fi[e])).ToLongDouble()));
    }
    EXPECT_LE(worst, bound);
    const long double degrees = std::stold(GetParam());
    if (degrees == 0.0L || (degrees >= 45.0L && degrees <= 80.0L)) {
        EXPECT_LE(worst, 1e-17L * 16);
    }
}

INSTANTIATE_TEST_SUITE_P(SolvedStars, ExactGeometry, ::testing::ValuesIn(kExactAngles));

}  // namespace
}  // namespace tavrim::testing
