// Polishing a solved Star to machine precision (the exact root, rounded
// once), and nothing else changed.
#include <cmath>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/exact_polish.h"
#include "output/sweep_record.h"
#include "star/parameters.h"
#include "star/closure.h"
#include "star/polish.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

class PolishTest : public StarTest {};

}  // namespace

TEST_F(PolishTest, SolvedStarsCloseBelow1e16) {
    for (Real degrees : {0.0L, 30.0L, 60.0L, 85.0L}) {
        SearchStar(ws, degrees);
        const StarState solved = s;
        const Real before = MeasureClosure(s).worst;
        PolishExactly(s, ExactAngleOf(s, StarAngle{false, "", degrees}));
        Real r[4];
        ClosingResiduals(s, r);
        const Closure after = MeasureClosure(s);
        EXPECT_LT(after.worst, 1e-16L) << degrees << " degrees: point " << after.worstPoint << " line "
                                       << after.worstLine;
        EXPECT_GT(before, 1e-12L) << degrees;  // the search alone stops near 1e-8
        for (Real v : r) EXPECT_LT(std::fabs(v), 1e-16L) << degrees;
        // The same Star, refined: parameters within the search's tolerance,
        // settings untouched, the result line as before.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(FreeParameter(s, k), FreeParameter(solved, k), 1e-6L) << k;
        EXPECT_EQ(s.NoSolve, solved.NoSolve);
        EXPECT_EQ(s.Accu, solved.Accu);
        EXPECT_EQ(s.R, solved.R);
    }
}

TEST_F(PolishTest, ResidualsRebuildTheSearchedStarExactly) {
    // Evaluating the residuals at the searched parameters builds the very
    // figure the search left, so polishing starts from the specified Star.
    SearchStar(ws, 30.0L);
    const StarState solved = s;
    Real r[4];
    ClosingResiduals(s, r);
    const RecordBytes a = EncodeRecord(solved, 0.0L, 1);
    ClosingResiduals(s, r);
    EXPECT_EQ(EncodeRecord(s, 0.0L, 1), a);
    for (Real v : r) EXPECT_LT(std::fabs(v), 1e-7L);
}
