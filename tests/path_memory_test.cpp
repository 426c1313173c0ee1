// A Star reached from a remembered state of the sweep's path is the Star
// reached by walking the path from its start: the same bits, the same picture.
#include "app/path_memory.h"

#include <cstring>

#include "app/commands.h"
#include "draw/draw_star.h"
#include "star/search.h"
#include "test_support.h"

using namespace tavrim;

namespace {

// The 80 bits of every real and every integer of the record; the padding
// beside each real plays no part.
::testing::AssertionResult SameStar(const StarState& a, const StarState& b) {
    auto same = [](Real x, Real y) {
        const RealBits p = BitsOfReal(x), q = BitsOfReal(y);
        return p.signExponent == q.signExponent && p.significand == q.significand;
    };
    for (int i = 0; i <= kMaxIndex; ++i) {
        const Real* ra[] = {a.X, a.Y, a.B, a.Fi, a.Kxx, a.Kxy, a.Kyy};
        const Real* rb[] = {b.X, b.Y, b.B, b.Fi, b.Kxx, b.Kxy, b.Kyy};
        for (int f = 0; f < 7; ++f) {
            if (!same(ra[f][i], rb[f][i])) {
                return ::testing::AssertionFailure() << "array " << f << " index " << i << ": "
                                                     << static_cast<double>(ra[f][i]) << " vs "
                                                     << static_cast<double>(rb[f][i]);
            }
        }
    }
    if (!same(a.R, b.R) || !same(a.Accu, b.Accu) || !same(a.AccuMax, b.AccuMax) || !same(a.Resid, b.Resid))
        return ::testing::AssertionFailure() << "R, Accu, AccuMax or Resid differ";
    if (std::memcmp(a.LineEnd, b.LineEnd, sizeof a.LineEnd) != 0 ||
        std::memcmp(a.FillTab, b.FillTab, sizeof a.FillTab) != 0)
        return ::testing::AssertionFailure() << "tables differ";
    const std::int32_t ia[] = {a.Planar, a.Rc, a.NoSolve, a.Digits, a.Scale, a.CurE, a.CurT, a.CurE2};
    const std::int32_t ib[] = {b.Planar, b.Rc, b.NoSolve, b.Digits, b.Scale, b.CurE, b.CurT, b.CurE2};
    if (std::memcmp(ia, ib, sizeof ia) != 0) return ::testing::AssertionFailure() << "settings differ";
    return ::testing::AssertionSuccess();
}

Workspace Quiet(int scale = kDefaultDrawingScale) {
    Workspace ws(scale);
    ws.memo.sink = [](const std::string&) {};
    return ws;
}

}  // namespace

// One memory asked in an order that finds, in turn: nothing walked, a stop
// below, a stop exactly, the path's end, the planar Star and the angles
// below the first step.
TEST(PathMemoryTest, StarAtEqualsTheWalkFromTheStart) {
    PathMemory memory;
    Workspace cached = Quiet();
    for (Real degrees : {30.1L, 20.0L, 30.0L, 45.3L, 60.3L, 60.25L, 0.0L, 0.5L, 1.0L, 1.2L, 75.0625L, 89.0L}) {
        Workspace walked = Quiet();
        SearchStar(walked, degrees);
        memory.SearchStar(cached, degrees);
        EXPECT_TRUE(SameStar(walked.star, cached.star)) << degrees << " degrees";
        EXPECT_EQ(walked.canvas.Pixels(), cached.canvas.Pixels()) << degrees << " degrees";
        EXPECT_EQ(cached.place.command, "star");
    }
}

// The stops are the sweep's own Stars: walked step by step to its end,
// 0, 1, then every sweep angle up to the last, each solved as the sweep does.
TEST(PathMemoryTest, ExtendWalksTheSweepAnglesToTheFamilysEnd) {
    PathMemory memory;
    Workspace ws = Quiet();
    int steps = 0;
    while (memory.Extend(ws)) ++steps;
    const auto& stops = memory.Stops();
    ASSERT_GE(stops.size(), 300u);
    EXPECT_EQ(stops[0].degrees, 0.0L);
    EXPECT_NEAR(static_cast<double>(stops[1].degrees), 1.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(stops[2].degrees), 1.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(stops.back().degrees), 89.875, 1e-9);
    for (std::size_t k = 1; k < stops.size(); ++k) EXPECT_GT(stops[k].degrees, stops[k - 1].degrees);
    EXPECT_FALSE(memory.Extend(ws));  // nothing beyond the end

    // A stop in the middle is the Star SearchStar gives there before drawing.
    const PathStop& mid = stops[stops.size() / 2];
    Workspace walked = Quiet();
    SearchStar(walked, mid.degrees);
    Workspace again = Quiet();
    again.star = mid.star;
    again.ClearCanvas();
    DrawStar(again.star, again.canvas);
    EXPECT_TRUE(SameStar(walked.star, again.star));
}

// Only the remembered stops count, not what the workspace holds.
TEST(PathMemoryTest, TheWorkspacesOwnStarPlaysNoPart) {
    PathMemory memory;
    Workspace ws = Quiet();
    memory.SearchStar(ws, 10.0L);
    const std::size_t before = memory.Stops().size();
    ws.star.B[3] = 0.0L;  // whatever the workspace holds is not used again
    memory.SearchStar(ws, 5.25L);
    Workspace walked = Quiet();
    SearchStar(walked, 5.25L);
    EXPECT_TRUE(SameStar(walked.star, ws.star));
    EXPECT_EQ(memory.Stops().size(), before);
}
