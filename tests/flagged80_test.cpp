// The 80-bit real judged by the flags: for every operation on finite
// operands, the checked real faults exactly when the bare operation raises
// a fault flag, and where neither does the results are the same bits.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "num/checked80.h"
#include "num/flagged80.h"
#include "num/number.h"

namespace tavrim {
namespace {

static_assert(GeometryNumber<Flagged80>);

bool SameBits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

template <class N>
using Operation = std::function<N(N, N)>;

struct Op {
    const char* name;
    Operation<Checked80> checked;
    Operation<Flagged80> flagged;
};

TEST(Flagged80, AFaultFlagIsRaisedExactlyWhereTheCheckedRealFaults) {
    const Real max = std::numeric_limits<Real>::max();
    const Real tiny = std::numeric_limits<Real>::denorm_min();
    const Op ops[] = {
        {"+", [](auto a, auto b) { return a + b; }, [](auto a, auto b) { return a + b; }},
        {"-", [](auto a, auto b) { return a - b; }, [](auto a, auto b) { return a - b; }},
        {"*", [](auto a, auto b) { return a * b; }, [](auto a, auto b) { return a * b; }},
        {"/", [](auto a, auto b) { return a / b; }, [](auto a, auto b) { return a / b; }},
        {"sqrt a", [](auto a, auto) { return Sqrt(a); }, [](auto a, auto) { return Sqrt(a); }},
        {"sin a", [](auto a, auto) { return Sin(a); }, [](auto a, auto) { return Sin(a); }},
        {"cos a", [](auto a, auto) { return Cos(a); }, [](auto a, auto) { return Cos(a); }},
        {"arctan a", [](auto a, auto) { return ArcTan(a); }, [](auto a, auto) { return ArcTan(a); }},
    };
    // Overflows, quotients by zero, 0/0, negative roots, an argument beyond
    // FSIN's range, and results that underflow or are inexact (flags that
    // are no fault).
    const Real operands[][2] = {
        {0.1L, -3.0L}, {max, max},     {max, -max}, {1.0L, 0.0L},  {0.0L, 0.0L},  {-0.0L, 0.0L},
        {-2.0L, 2.0L}, {tiny, 0.5L},   {tiny, tiny}, {0x1p63L, 1.0L}, {-0x1p70L, 3.0L}, {1e-4000L, 1e-4000L},
        {max, 0.5L},   {3.0L, 1e4000L}, {-0.0L, -0.0L},
    };
    for (const Op& op : ops) {
        for (const auto& v : operands) {
            bool checkedFaults = false;
            Real checked = 0.0L;
            try {
                checked = op.checked(Checked80(v[0]), Checked80(v[1])).value();
            } catch (const FpFault&) {
                checkedFaults = true;
            }
            x87::ClearFlags();
            const Real flagged = op.flagged(Flagged80(v[0]), Flagged80(v[1])).value();
            const bool raised = x87::FaultFlagsRaised();
            x87::ClearFlags();
            EXPECT_EQ(raised, checkedFaults) << op.name << " of " << static_cast<double>(v[0]) << ", "
                                             << static_cast<double>(v[1]);
            if (!checkedFaults) {
                EXPECT_TRUE(SameBits(flagged, checked)) << op.name;
            }
        }
    }
}

TEST(Flagged80, NotFiniteIsTheExponentAllOnes) {
    EXPECT_TRUE(NotFinite(std::numeric_limits<Real>::infinity()));
    EXPECT_TRUE(NotFinite(-std::numeric_limits<Real>::infinity()));
    EXPECT_TRUE(NotFinite(std::numeric_limits<Real>::quiet_NaN()));
    EXPECT_FALSE(NotFinite(std::numeric_limits<Real>::max()));
    EXPECT_FALSE(NotFinite(std::numeric_limits<Real>::denorm_min()));
    EXPECT_FALSE(NotFinite(-0.0L));
}

}  // namespace
}  // namespace tavrim
