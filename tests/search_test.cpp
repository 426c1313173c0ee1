/*
 * Drives the one-parameter search with a scripted residual in place of a real stage, then runs the
 * real stages through ComputeStar and SolveAll. Search stores the start value and residual in
 * globals, and each FakeStage call logs the current trial and sets Resid from it. The tests then
 * check the trial list, the final parameter and the memo lines for jumps.
 */
#include "star/search.h"

#include <functional>
#include <vector>

#include "app/commands.h"
#include "star/stages.h"
#include "output/memo_lines.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

// A stand-in stage: the residual is a function of the trial, and every trial
// is recorded.
Real g_param = 0.0L;
std::vector<Real> g_trials;
std::function<Real(Real)> g_residual;

// A stage receives only the StarState, so the trial value and the residual function have to reach
// it through globals.
void FakeStage(StarState& s) {
    g_trials.push_back(g_param);
    s.Resid = g_residual(g_param);
}

class SearchTest : public StarTest {
protected:
    void SetUp() override {
        StarTest::SetUp();
        s.Accu = 1000.0L;
        s.Digits = 6;
        // The trial list is global and would otherwise carry over from the previous test.
        g_trials.clear();
    }
    void Search(Real start, std::function<Real(Real)> residual, unsigned level = 3) {
        g_param = start;
        g_residual = std::move(residual);
        JumpLogger jumps(s, ws.memo);
        // Declared after the logger it points to, so it is destroyed first.
        ScopedSearchEvents events(&jumps);
        SearchParameter(s, level, g_param, FakeStage);
    }
};

}  // namespace

TEST_F(SearchTest, StartValueZeroNeverMoves) {
    // The residual here is -0.5, so the search does not stop by converging: the second trial is 0
    // again.
    Search(0.0L, [](Real s) { return s - 0.5L; });
    EXPECT_EQ(g_trials, (std::vector<Real>{0.0L, 0.0L}));
    EXPECT_EQ(g_param, 0.0L);
}

TEST_F(SearchTest, FirstStepNearTheBoundIsHalfTheGap) {
    Search(0.995L, [](Real s) { return s - 0.5L; });
    ASSERT_GE(g_trials.size(), 2u);
    EXPECT_EQ(g_trials[1], 0.995L + (1.0L - 0.995L) / 2.0L);
    EXPECT_NEAR(g_trials[1], 0.9975L, 1e-18L);
    for (Real t : g_trials) EXPECT_LT(std::fabs(t), 1.0L);
    EXPECT_NEAR(g_param, 0.5L, 0.5L / 1000.0L);
}

TEST_F(SearchTest, SmallFirstResidualEndsAtOnce) {
    Search(0.4L, [](Real) { return 1e-6L; });
    EXPECT_EQ(g_trials.size(), 1u);
    EXPECT_EQ(g_param, 0.4L);
}

TEST_F(SearchTest, TrialsArePulledBackInside) {
    // From 0.9 a step of 0.2 would reach 1.1; half the gap to 1 is 0.05, giving 0.95.
    Real s = 0.9L + 0.2L, ds = 0.2L;
    KeepTrialInside(s, ds);
    EXPECT_NEAR(s, 0.95L, 1e-18L);
    EXPECT_NEAR(ds, 0.05L, 1e-18L);
    // A root beyond the bound: the search never tries outside (-1, 1).
    Search(0.9L, [](Real s) { return s - 1.5L; });
    for (Real t : g_trials) EXPECT_LT(std::fabs(t), 1.0L);
}

TEST_F(SearchTest, GrowingResidualsJump) {
    // Residuals 1 at the start, then growing 2, 3, 4, 5, 6 with the same sign,
    // then zero.
    const std::vector<Real> script = {1, 2, 3, 4, 5, 6, 0};
    std::size_t next = 0;
    // The residual depends on the call count, not on the trial; the index stays on the final 0.
    Search(0.5L, [&](Real) { return script[std::min(next++, script.size() - 1)]; });
    ASSERT_EQ(memo.size(), 2u);
    EXPECT_EQ(memo[0], "!!!jump!iter=3 s=0.499167 ds1=-0.000833333 f1=1 f2=5");
    EXPECT_EQ(memo[1], "!!!jump!iter=3 s=0.500119 ds1=0.00047619 f1=5 f2=6");
}

TEST_F(SearchTest, NoSolveRunsEachStageOnce) {
    s.NoSolve = 1;
    // The residual at 0.3 is -0.2, far from a root, so NoSolve alone ends the search.
    Search(0.3L, [](Real s) { return s - 0.5L; });
    EXPECT_EQ(g_trials.size(), 1u);
    EXPECT_EQ(g_param, 0.3L);
}

TEST_F(SearchTest, CyclingSearchStopsAtTheTrialCap) {
    // Straight from preset 1 at R = 1.2 the level-3 search never converges.
    try {
        ComputeStar(ws, 1, 1.2L);
        FAIL() << "the search ended";
    } catch (const SearchLimit& e) {
        EXPECT_EQ(e.level, 3u);
        EXPECT_NE(std::string(e.what()).find("level 3"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("s="), std::string::npos);
    }
    ASSERT_FALSE(memo.empty());
    EXPECT_EQ(memo.front().rfind("!!!jump!iter=", 0), 0u);
}

TEST_F(SearchTest, SolveAllMakesFivePasses) {
    ComputeStar(ws, 3, 1.2L);  // NoSolve: each pass runs every stage once
    EXPECT_EQ(s.Accu, 1e8L);
    EXPECT_EQ(s.AccuMax, 1e7L);
    // ComputeStar has already run the stages, so the counters restart here.
    for (auto& r : g_stageRuns) r = 0;
    s.Accu = 1000.0L;
    SolveAll(s);
    EXPECT_EQ(g_stageRuns[5], 5u);
    EXPECT_EQ(g_stageRuns[1], 5u);
    EXPECT_EQ(g_stageRuns[2], 5u);
    EXPECT_EQ(g_stageRuns[3], 5u);
    EXPECT_EQ(g_stageRuns[4], 5u);
    // Five passes from 1e3 to 1e8 fit a tenfold rise per pass, the last at AccuMax.
    EXPECT_EQ(s.Accu, 1e8L);
}
