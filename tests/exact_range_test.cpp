// The proof over a range of angles: what it claims on a range it covers,
// and that every way it can fall short is reported as a failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "exact/certify_range.h"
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
