// The one linear solve (num/elimination.h) over the 80-bit real and the
// many-digit real: row exchanges where a small leading entry would ruin the
// answer, refusal of a singular or non-finite matrix, and several right-hand
// sides at once in rows of run-time length, as the proofs' inverses use it.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "exact/mp_real.h"
#include "num/elimination.h"

namespace tavrim {
namespace {

long double Value(long double x) { return x; }
long double Value(const exact::MpReal& x) { return x.ToLongDouble(); }

template <class T>
class EliminationTest : public ::testing::Test {
    // 64 bits, so that 1 + 1e-30 rounds to 1 in both number types.
    exact::MpPrecision precision_{64};
};

using NumberTypes = ::testing::Types<long double, exact::MpReal>;
TYPED_TEST_SUITE(EliminationTest, NumberTypes);

// Taken as it stands, the first row's 1e-30 would be the pivot: its huge
// multiple wipes out the second row and x1 comes out 0 instead of 1.
TYPED_TEST(EliminationTest, ExchangesRowsForTheLargestPivot) {
    using T = TypeParam;
    T a[2][3] = {{T(1e-30L), T(1.0L), T(1.0L)}, {T(1.0L), T(1.0L), T(2.0L)}};
    ASSERT_TRUE(Eliminate(a));
    EXPECT_NEAR(Value(a[0][2]), 1.0L, 1e-18L);
    EXPECT_NEAR(Value(a[1][2]), 1.0L, 1e-18L);
}

TYPED_TEST(EliminationTest, RefusesASingularOrNonFiniteMatrix) {
    using T = TypeParam;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* name;
        long double a[2][3];
    };
    const Case cases[] = {
        {"rows in proportion", {{1.0L, 2.0L, 1.0L}, {2.0L, 4.0L, 1.0L}}},
        {"a zero column", {{0.0L, 1.0L, 1.0L}, {0.0L, 3.0L, 1.0L}}},
        {"a NaN", {{nan, 1.0L, 1.0L}, {1.0L, 1.0L, 2.0L}}},
        {"an infinity", {{inf, 1.0L, 1.0L}, {1.0L, 1.0L, 2.0L}}},
    };
    for (const Case& c : cases) {
        T a[2][3];
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 3; ++k) a[i][k] = T(c.a[i][k]);
        EXPECT_FALSE(Eliminate(a)) << c.name;
    }
}

// [A | I] gives the inverse; A's zero leading entry needs a row exchange.
TYPED_TEST(EliminationTest, InvertsWithRowsOfRunTimeLength) {
    using T = TypeParam;
    const long double A[3][3] = {{0.0L, 2.0L, 1.0L}, {1.0L, 1.0L, 0.0L}, {0.0L, 3.0L, 4.0L}};
    std::vector<std::vector<T>> a(3, std::vector<T>(6, T(0)));
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) a[i][k] = T(A[i][k]);
        a[i][3 + i] = T(1);
    }
    ASSERT_TRUE(Eliminate(a));
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            long double product = 0.0L;
            for (int j = 0; j < 3; ++j) product += A[i][j] * Value(a[j][3 + k]);
            EXPECT_NEAR(product, i == k ? 1.0L : 0.0L, 1e-18L) << i << ", " << k;
        }
}

}  // namespace
}  // namespace tavrim
