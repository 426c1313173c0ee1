// A stop asked for during the continuation ends it at its next step, with
// the stop, never with a Star; the polish of a reached Star likewise.
#include <gtest/gtest.h>

#include "app/star_angle.h"
#include "app/star_reach.h"
#include "app/workspace.h"
#include "exact/interruption.h"

namespace {

// Asks for a stop from the n-th poll on.
int g_polls = 0;
int g_stopFrom = 0;
bool StopFromNthPoll() { return ++g_polls >= g_stopFrom; }

struct StopHook {
    explicit StopHook(int from) {
        g_polls = 0;
        g_stopFrom = from;
        tavrim::exact::SetStopRequest(StopFromNthPoll);
    }
    ~StopHook() { tavrim::exact::SetStopRequest(nullptr); }
};

TEST(ExactStop, TheContinuationEndsAtItsNextStep) {
    for (const char* degrees : {"89.99999999", "0.05"}) {
        SCOPED_TRACE(degrees);
        const tavrim::ParsedAngle parsed = tavrim::ParseDegreesText(degrees);
        ASSERT_TRUE(parsed.ok) << parsed.problem;
        tavrim::Workspace ws;
        ws.memo.sink = [](const std::string&) {};
        const StopHook hook(3);
        EXPECT_THROW(tavrim::ReachStar(ws, parsed.angle), tavrim::exact::Stopped);
        EXPECT_EQ(g_polls, 3);  // stopped at the poll that saw the request, not later
    }
    // Without the request the same angle is reached.
    tavrim::Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    const tavrim::ParsedAngle parsed = tavrim::ParseDegreesText("0.05");
    EXPECT_FALSE(tavrim::ReachStar(ws, parsed.angle).note.empty());
}

}  // namespace
