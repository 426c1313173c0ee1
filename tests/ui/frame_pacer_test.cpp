// The replay's pacing on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "ui/form/frame_pacer.h"

namespace tavrim::ui {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, WaitsOutTheIntervalButNeverDelaysASlowFrame) {
    Clock::time_point now{};
    std::vector<Clock::duration> waits;
    FramePacer pacer([&] { return now; },
                     [&](Clock::time_point until) {
                         waits.push_back(until - now);
                         now = until;
                     });
    struct Frame {
        Clock::duration drawing;  // time spent before the frame is shown
        Clock::duration wait;     // expected wait
    };
    const Frame frames[] = {
        {5ms, 0ms},    // the first frame is shown at once
        {10ms, 30ms},  // a fast frame waits for the rest of the 40 ms
        {0ms, 40ms},
        {55ms, 0ms},   // a slow frame is not delayed further
        {39ms, 1ms},
    };
    for (const Frame& f : frames) {
        now += f.drawing;
        waits.clear();
        pacer.WaitForNextFrame();
        const Clock::duration waited = waits.empty() ? Clock::duration{} : waits.front();
        EXPECT_EQ(waited, Clock::duration(f.wait));
    }

    pacer.Restart();
    waits.clear();
    pacer.WaitForNextFrame();
    EXPECT_TRUE(waits.empty()) << "after a restart the first frame is at once";

    pacer.SetEnabled(false);
    pacer.WaitForNextFrame();
    EXPECT_TRUE(waits.empty());
}

}  // namespace
}  // namespace tavrim::ui
