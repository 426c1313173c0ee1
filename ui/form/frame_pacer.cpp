/*
 * Spaces frames by sleeping until 40 ms after the previous one was let through.
 */
#include "ui/form/frame_pacer.h"

#include <thread>

namespace tavrim::ui {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FramePacer::FramePacer(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::WaitForNextFrame() {
    if (!enabled_) return;
    if (previous_) {
        const Clock::time_point due = *previous_ + kInterval;
        if (now_() < due) sleepUntil_(due);
    }
    // Read again after any sleep, so a late frame moves the next due time back and no burst
    // follows.
    previous_ = now_();
}

}  // namespace tavrim::ui
