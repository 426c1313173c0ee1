// Proofs of exact Stars with balls and the Krawczyk test.
#include <gtest/gtest.h>

#include <cmath>

#include "exact/certify.h"
#include "exact/exact_star.h"
#include "exact/relative_closure.h"
#include "exact_support.h"

namespace tavrim::testing {
namespace {

using namespace tavrim::exact;

class ExactCertify : public ::testing::TestWithParam<const char*> {};

TEST_P(ExactCertify, ProvesTheStarInATinyBoxAtFiftyDigits) {
    const Certificate c = CertifyStar(ExactAngle::FromDegrees(GetParam()), SolvedStar80(GetParam()).p, 50);
    ASSERT_TRUE(c.certified) << c.reason;
    EXPECT_GT(c.boxRadius, 0.0L);
    EXPECT_LT(c.boxRadius, 1e-40L);
    EXPECT_LT(c.enclosure, c.boxRadius);
}

// The stored 80-bit Star, taken at its own 80-bit R: the bound covers the
// search's tolerance and is no looser than needed.
TEST_P(ExactCertify, BoundsTheDistanceOfAStoredStarFromTheExactOne) {
    const Solved80& s = SolvedStar80(GetParam());
    const long double R = s.state.Planar == 1 ? 1.0L : s.state.R;
    const RecordCertificate rc = CertifyRecord(R, s.p);
    ASSERT_TRUE(rc.certificate.certified) << rc.certificate.reason;
    EXPECT_GT(rc.distance, 0.0L);
    EXPECT_LT(rc.distance, 1e-6L);  // the search's tolerance is |parameter|/1e7
    const PolishedParameters polished = PolishParameters(ExactAngle::FromStoredRadius(R), s.p);
    ASSERT_EQ(polished.status, ExactStatus::Ok);
    const RecordCertificate rp = CertifyRecord(R, polished.p);
    ASSERT_TRUE(rp.certificate.certified) << rp.certificate.reason;
    EXPECT_LT(rp.distance, 3e-20L);  // half a unit in the last place, at most
}

INSTANTIATE_TEST_SUITE_P(Angles, ExactCertify, ::testing::ValuesIn(kExactAngles));

// The sweep's Star at 87.625 degrees lies where a crossing is nearly tangent
// in its last bits; it is still proven, with a centre of more digits.
TEST(ExactCertifyRecords, ProvesTheSweepStarNearTheTangency) {
    const Solved80& s = SolvedStar80("87.625");
    const RecordCertificate rc = CertifyRecord(s.state.R, s.p);
    EXPECT_TRUE(rc.certificate.certified) << rc.certificate.reason;
}

// Close to 90 degrees the 80-bit figure's Jacobian is too rough to
// precondition the test; the proof then takes the exact inverse.
TEST(ExactCertifyRecords, ProvesTheStarWhereThe80BitInverseIsTooRough) {
    const ExactAngle near90 = ExactAngle::FromDegrees("89.9999999");
    const ContinuedStar star = ContinueStar(ExactAngle::FromDegrees("89.875"), SolvedStar80("89.875").p, near90);
    ASSERT_EQ(star.polished.status, ExactStatus::Ok) << star.polished.message;
    const Certificate c = CertifyStar(near90, star.polished.p, 30);
    EXPECT_TRUE(c.certified) << c.reason;
}

// No root near the centre: no proof, and an honest reason, never a bound.
TEST(ExactCertifyRecords, SaysWhyWhereThereIsNothingToProve) {
    MpPrecision precision(200);
    const MpParameters nowhere = ToMp({0.5L, 0.5L, 0.5L, 0.5L});
    const Certificate c = CertifyRoot(ExactAngle::FromDegrees("30"), nowhere);
    EXPECT_FALSE(c.certified);
    EXPECT_EQ(c.boxRadius, 0.0L);
    EXPECT_FALSE(c.reason.empty());

    const RecordCertificate rc = CertifyRecord(2.0L, {0.5L, 0.5L, 0.5L, 0.5L});
    EXPECT_FALSE(rc.certificate.certified);
    EXPECT_FALSE(rc.certificate.reason.empty());
    EXPECT_EQ(rc.distance, 0.0L);
}

TEST(ExactCertifyRecords, ANeighbouringRealIsNotCorrectlyRounded) {
    const Solved80& s = SolvedStar80("30");
    const ExactAngle angle = ExactAngle::FromDegrees("30");
    PolishedParameters polished = PolishParameters(angle, s.p);
    ASSERT_EQ(polished.status, ExactStatus::Ok);
    polished.p[2] = std::nextafter(polished.p[2], 2.0L);
    std::string reason;
    EXPECT_FALSE(ProveCorrectlyRounded(angle, polished.p, reason));
    EXPECT_NE(reason.find("parameter 3"), std::string::npos) << reason;
}

TEST(RelativeClosure, DividesByTheStarsAngularRadius) {
    EXPECT_EQ(StarSize(1.0L, true), 1.0L);
    EXPECT_EQ(RelativeToStar(1e-18L, 1.0L, true), 1e-18L);
    // R = 2: f = 30 degrees.
    const long double sixthPi = 3.14159265358979323846264338327950288L / 6.0L;
    EXPECT_LE(std::fabs(StarSize(2.0L, false) - sixthPi), 1e-18L);
    EXPECT_LE(std::fabs(RelativeToStar(1e-18L, 2.0L, false) * sixthPi - 1e-18L), 1e-33L);
    // A tiny Star on a huge sphere: f is 1/R to first order.
    EXPECT_LE(std::fabs(StarSize(1e8L, false) * 1e8L - 1.0L), 1e-15L);
}

}  // namespace
}  // namespace tavrim::testing
