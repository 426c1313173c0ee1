// The proof over a range of angles: what it claims on a range it covers,
// and that every way it can fall short is reported as a failure.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "exact/certify_range.h"
#include "exact/exact_angle.h"
#include "exact/figure_system.h"
#include "exact/interruption.h"
#include "exact_support.h"

namespace tavrim::exact {
namespace {

RangeRequest Request(const std::string& from, const std::string& to) {
    RangeRequest q;
    q.from = from;
    q.to = to;
    q.start = testing::SolvedStar80("30").p;
    return q;
}

TEST(RangeProof, CoversASmallRangeWithJoinedPieces) {
    const RangeProof p = CertifyRange(Request("30", "30.0001"));
    ASSERT_TRUE(p.Proven()) << (p.failures.empty() ? "" : p.failures[0].reason);
    ASSERT_GT(p.pieces.size(), 1u);
    EXPECT_EQ(p.pieces.front().lo, "30");
    EXPECT_EQ(p.pieces.back().hi, "30.0001");
    for (std::size_t i = 1; i < p.pieces.size(); ++i) EXPECT_EQ(p.pieces[i].lo, p.pieces[i - 1].hi);
    EXPECT_GT(p.widestTube, 0.0L);
    EXPECT_LT(p.widestTube, 1e-5L);
    // Every piece's box holds the whole figure: one centre and one radius
    // per unknown of the construction.
    for (const RangePiece& piece : p.pieces) {
        EXPECT_EQ(piece.centre.size(), static_cast<std::size_t>(TheFigureSystem().Size()));
        EXPECT_EQ(piece.radius.size(), piece.centre.size());
    }
    const std::string json = RangeCertificateJson(p);
    EXPECT_NE(json.find("\"proven\": true"), std::string::npos);
    EXPECT_NE(json.find("\"radius\": [\"" + p.pieces[0].radius[0] + "\""), std::string::npos);
}

// Near 90 degrees a sign in LineThrough(6, 1, 27) is not decided even on the
// narrowest pieces; a cap on the pieces tested ends a range unproven too.
TEST(RangeProof, ReportsWhereItFailsAndClaimsNothingThere) {
    RangeRequest nearRim = Request("89.9", "89.99");
    nearRim.start = testing::SolvedStar80("89.875").p;
    RangeRequest capped = Request("30", "31");
    capped.maxTests = 2;
    for (const RangeRequest& q : {nearRim, capped}) {
        const RangeProof p = CertifyRange(q);
        EXPECT_FALSE(p.Proven());
        ASSERT_FALSE(p.failures.empty());
        EXPECT_EQ(p.failures.back().hi, q.to);
        EXPECT_FALSE(p.failures.front().reason.empty());
        EXPECT_NE(RangeCertificateJson(p).find("\"proven\": false"), std::string::npos);
    }
}

// The derivatives of a crossing, a line through two points and a rim point
// by the implicit function theorem, enclosed over a small box of inputs, hold
// the explicit formulas' derivatives at points of that box, for every such
// step of the figure, near the plane and near the rim.
TEST(RangeProof, ImplicitDerivativesHoldTheFormulasDerivatives) {
    const FigureSystem& sys = TheFigureSystem();
    for (const char* degrees : {"1", "30", "80"}) {
        SCOPED_TRACE(degrees);
        BallPrecision ballPrecision(256);
        MpPrecision mpPrecision(256);
        const ExactAngle angle = ExactAngle::FromDegrees(degrees);
        MpParameters p = ToMp(testing::SolvedStar80(degrees).p);
        ASSERT_TRUE(SolveClosing(angle, p, 256).converged);
        const Ball R(RadiusOf(angle));
        std::vector<Ball> z(static_cast<std::size_t>(sys.Size()));
        for (int k = 0; k < 4; ++k) z[static_cast<std::size_t>(k)] = Ball(p[static_cast<std::size_t>(k)]);
        const long double spread = 1e-7L;
        int steps = 0;
        for (const FigureStep& s : sys.steps) {
            Ball in[4], out[2];
            for (int i = 0; i < 4; ++i) in[i] = Value(s.in[i], z.data());
            EvaluateStep(s, in, R, out);
            for (int o = 0; o < s.outputs; ++o) z[static_cast<std::size_t>(s.out[o])] = out[o];
            if (s.kind == FigureStepKind::LevelLine) continue;
            ++steps;
            SCOPED_TRACE(s.name);
            // The inputs' box, and a box of outputs that holds every crossing
            // of it (the formula's derivatives stay below 200 here).
            Ball inBox[4], outBox[2] = {out[0], out[1]};
            for (int i = 0; i < 4; ++i) {
                inBox[i] = in[i];
                if (s.in[i].unknown >= 0) inBox[i].SetRadiusAtLeast(spread);
            }
            for (Ball& b : outBox) b.SetRadiusAtLeast(1e-4L);
            Ball enclosure[2][5];
            ASSERT_TRUE(ImplicitDerivatives(s, inBox, outBox, R, in, R, enclosure));
            for (int corner = 0; corner < 16; corner += 5) {
                Jet<Ball> at[4], made[2];
                for (int i = 0; i < 4; ++i) {
                    const Ball step = s.in[i].unknown >= 0 ? Ball((corner >> i & 1) ? spread : -spread) : Ball(0);
                    at[i] = Jet<Ball>::Variable(in[i] + step, i);
                }
                EvaluateStep(s, at, Jet<Ball>(R), made);
                // Constant inputs (the axis, the outer circle) have no
                // derivative in the system.
                for (int o = 0; o < 2; ++o)
                    for (int i = 0; i < 4; ++i)
                        if (s.in[i].unknown >= 0) {
                            EXPECT_TRUE(arb_contains(enclosure[o][i].get(), made[o].d[i].get()))
                            << "output " << o << ", input " << i << ": " << made[o].d[i].ToString(10) << " not in "
                            << enclosure[o][i].ToString(10);
                        }
            }
            // In R, at the centre.
            Jet<Ball> fixed[4], made[2];
            for (int i = 0; i < 4; ++i) fixed[i] = Jet<Ball>(in[i]);
            EvaluateStep(s, fixed, Jet<Ball>::Variable(R, 0), made);
            for (int o = 0; o < 2; ++o) EXPECT_TRUE(arb_contains(enclosure[o][4].get(), made[o].d[0].get()));
        }
        EXPECT_EQ(steps, 14 + 8 + 4);  // every crossing, line through two points and rim point
    }
}

// The trace names, for every test of a piece, the sizes that limit it.
TEST(RangeProof, TracesEachTestedPiece) {
    RangeRequest q = Request("30", "30.00001");
    std::vector<std::string> lines;
    q.trace = [&lines](const std::string& line) { lines.push_back(line); };
    const RangeProof p = CertifyRange(q);
    ASSERT_TRUE(p.Proven());
    ASSERT_GE(lines.size(), p.pieces.size());
    EXPECT_EQ(lines.front().rfind("piece 30 to ", 0), 0u) << lines.front();
    for (const char* part : {"|C G| ", "rad J ", "||I - C J|| ", "widest box ", "bits"})
        EXPECT_NE(lines.front().find(part), std::string::npos) << lines.front();
}

TEST(RangeProof, AStopRequestEndsItUnproven) {
    RangeRequest q = Request("30", "30.0001");
    q.stopRequested = [] { return true; };
    const RangeProof p = CertifyRange(q);
    EXPECT_TRUE(p.stopped);
    EXPECT_FALSE(p.Proven());
}

// A signal reaches the proof through the solves' stop request: the proof
// ends unproven and says from where nothing was proven.
TEST(RangeProof, AStopSignalEndsItWithTheRestNotProven) {
    struct Reset {
        ~Reset() { SetStopRequest(nullptr); }
    } reset;
    SetStopRequest([] { return true; });
    const RangeProof p = CertifyRange(Request("30", "30.0001"));
    EXPECT_TRUE(p.stopped);
    EXPECT_FALSE(p.Proven());
    ASSERT_FALSE(p.failures.empty());
    EXPECT_EQ(p.failures.back().lo, "30");
    EXPECT_EQ(p.failures.back().hi, "30.0001");
    EXPECT_EQ(p.failures.back().reason, "stopped before this was proven");
}

TEST(RangeProof, RefusesAnEmptyOrPlanarRange) {
    EXPECT_THROW(CertifyRange(Request("31", "30")), std::invalid_argument);
    EXPECT_THROW(CertifyRange(Request("30", "30")), std::invalid_argument);
    EXPECT_THROW(CertifyRange(Request("0", "1")), std::invalid_argument);
}

}  // namespace
}  // namespace tavrim::exact
