// The proof over a range of angles: what it claims on a range it covers,
// and that every way it can fall short is reported as a failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "exact/certify_range.h"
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

TEST(RangeProof, CoversATinyRangeWithJoinedPieces) {
    const RangeProof p = CertifyRange(Request("30", "30.000000000000000000000000000000000001"));
    ASSERT_TRUE(p.Proven()) << (p.failures.empty() ? "" : p.failures[0].reason);
    ASSERT_GT(p.pieces.size(), 1u);
    EXPECT_EQ(p.pieces.front().lo, "30");
    EXPECT_EQ(p.pieces.back().hi, "30.000000000000000000000000000000000001");
    for (std::size_t i = 1; i < p.pieces.size(); ++i) EXPECT_EQ(p.pieces[i].lo, p.pieces[i - 1].hi);
    EXPECT_GT(p.widestTube, 0.0L);
    EXPECT_LT(p.widestTube, 1e-20L);
    const std::string json = RangeCertificateJson(p);
    EXPECT_NE(json.find("\"proven\": true"), std::string::npos);
    EXPECT_NE(json.find("\"radius\": [\"" + p.pieces[0].radius[0] + "\""), std::string::npos);
}

TEST(RangeProof, ReportsWhereItFailsAndClaimsNothingThere) {
    const RangeProof p = CertifyRange(Request("30", "31"));
    EXPECT_FALSE(p.Proven());
    ASSERT_FALSE(p.failures.empty());
    EXPECT_EQ(p.failures.front().lo, "30");
    EXPECT_EQ(p.failures.back().hi, "31");
    EXPECT_FALSE(p.failures.front().reason.empty());
    EXPECT_NE(RangeCertificateJson(p).find("\"proven\": false"), std::string::npos);
}

TEST(RangeProof, AStopRequestEndsItUnproven) {
    RangeRequest q = Request("30", "30.000000000000000000000000000000000001");
    q.stopRequested = [] { return true; };
    const RangeProof p = CertifyRange(q);
    EXPECT_TRUE(p.stopped);
    EXPECT_FALSE(p.Proven());
}

TEST(RangeProof, RefusesAnEmptyOrPlanarRange) {
    EXPECT_THROW(CertifyRange(Request("31", "30")), std::invalid_argument);
    EXPECT_THROW(CertifyRange(Request("30", "30")), std::invalid_argument);
    EXPECT_THROW(CertifyRange(Request("0", "1")), std::invalid_argument);
}

}  // namespace
}  // namespace tavrim::exact
