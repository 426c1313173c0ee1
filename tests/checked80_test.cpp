// The checked 80-bit real: the x87's own results, and the fault with the
// platform's message at the operation that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "num/checked80.h"
#include "num/number.h"

namespace tavrim {
namespace {

// Checked at compile time: Checked80 must meet the concept, or this file does not build.
static_assert(GeometryNumber<Checked80>);

// Only the 10 bytes of the 80-bit value are compared, because the rest of a long double is padding
// with no set content. Comparing bytes also tells +0 from -0, which == treats as equal.
bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(Checked80, ResultsAreTheUncheckedBitsSignedZerosIncluded) {
    // 0.1 has no exact binary form, so a result rounded to a shorter format on the way would show
    // up as different bits.
    const Real a = 0.1L, b = -3.0L;
    EXPECT_TRUE(SameBits((Checked80(a) + Checked80(b)).value(), a + b));
    EXPECT_TRUE(SameBits((Checked80(a) - Checked80(b)).value(), a - b));
    EXPECT_TRUE(SameBits((Checked80(a) * Checked80(b)).value(), a * b));
    EXPECT_TRUE(SameBits((Checked80(a) / Checked80(b)).value(), a / b));
    EXPECT_TRUE(SameBits((Checked80(a) / Checked80(2)).value(), a / 2.0L));
    EXPECT_TRUE(SameBits(Sqrt(Checked80(2)).value(), x87::fsqrt(2.0L)));
    EXPECT_TRUE(SameBits(Sin(Checked80(a)).value(), x87::fsin(a)));
    EXPECT_TRUE(SameBits(Cos(Checked80(a)).value(), x87::fcos(a)));
    EXPECT_TRUE(SameBits(ArcTan(Checked80(a)).value(), x87::fpatan(a, 1.0L)));
    // A sign change is a subtraction from zero: +0 stays +0, where a
    // negation would give -0.
    EXPECT_FALSE(std::signbit((Checked80(0) - Checked80(0)).value()));
    // These three follow the sign of zero through a product, a root and Abs; only Abs clears it.
    EXPECT_TRUE(std::signbit((Checked80(-0.0L) * Checked80(1)).value()));
    EXPECT_TRUE(std::signbit(Sqrt(Checked80(-0.0L)).value()));
    EXPECT_FALSE(std::signbit(Abs(Checked80(-0.0L)).value()));
}

struct FaultCase {
    const char* name;
    // The operation is stored rather than run when the table is built, so that its fault is raised
    // inside the try block below.
    std::function<Checked80()> operation;
    FpFaultKind kind;
    const char* message;
};

TEST(Checked80, EachFailingOperationRaisesItsFaultWithThePlatformsMessage) {
    const Checked80 big(std::numeric_limits<Real>::max());
    // The difference subtracts twice because 0 - big is still finite and only the second step
    // overflows. Dividing by 0.5 doubles the largest value. The root's operand, -1e-4000, is far
    // below the range of a double and would become zero there, hiding the fault. The x87 sine and
    // cosine accept only magnitudes below 2^63, so 2^63 itself is the first value refused.
    const FaultCase cases[] = {
        {"sum", [&] { return big + big; }, FpFaultKind::Overflow, "Floating point overflow"},
        {"difference", [&] { return Checked80(0) - big - big; }, FpFaultKind::Overflow, "Floating point overflow"},
        {"product", [&] { return big * Checked80(2); }, FpFaultKind::Overflow, "Floating point overflow"},
        {"quotient", [&] { return big / Checked80(0.5L); }, FpFaultKind::Overflow, "Floating point overflow"},
        {"x/0", [] { return Checked80(1) / Checked80(0); }, FpFaultKind::DivideByZero,
         "Floating point division by zero"},
        {"0/0", [] { return Checked80(0) / Checked80(0); }, FpFaultKind::Invalid, "Invalid floating point operation"},
        {"root of a negative", [] { return Sqrt(Checked80(-1e-4000L)); }, FpFaultKind::Invalid,
         "Invalid floating point operation"},
        {"sine beyond 2^63", [] { return Sin(Checked80(0x1p63L)); }, FpFaultKind::Invalid,
         "Invalid floating point operation"},
        {"cosine beyond 2^63", [] { return Cos(Checked80(-0x1p64L)); }, FpFaultKind::Invalid,
         "Invalid floating point operation"},
    };
    for (const FaultCase& c : cases) {
        try {
            c.operation();
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const FpFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind) << c.name;
            EXPECT_EQ(std::string(fault.what()), c.message) << c.name;
        }
    }
}

}  // namespace
}  // namespace tavrim
