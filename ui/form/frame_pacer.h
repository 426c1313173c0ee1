// Keeps the replay watchable: at most one frame per interval (25 a second).
// A frame that took longer than the interval to draw is shown at once.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace tavrim::ui {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{40};

    // The clock and the wait are the monotonic clock's unless a test gives its own.
    FramePacer();
    FramePacer(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    // Forgets the previous frame: the next one is shown at once.
    void Restart() { previous_.reset(); }

    // Waits until the interval has passed since the previous frame.
    void WaitForNextFrame();

private:
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    bool enabled_ = true;
    std::optional<Clock::time_point> previous_;
};

}  // namespace tavrim::ui
