#include "app/sweep_ahead.h"

#include <stdexcept>

#include "output/memo_lines.h"
#include "star/search.h"
#include "star/search_events.h"

namespace tavrim {

namespace {

// Keeps a step's jump lines until the caller writes them to the memo.
class JumpLines : public SearchEvents {
public:
    JumpLines(const StarState& star, char separator) : star_(star), separator_(separator) {}
    std::vector<std::string>* into = nullptr;
    void Jump(unsigned level, Real s, Real ds, Real f1, Real f2) override {
        into->push_back(JumpLine(level, s, ds, f1, f2, star_.Digits, separator_));
    }

private:
    const StarState& star_;
    char separator_;
};

}  // namespace

StarsAhead::StarsAhead(const StarState& start, const SweepPath& path, char separator, SweepSolver solver,
                       int depth, SharedTasks* records, RecordMaker makeRecord)
    : start_(start),
      path_(path),
      separator_(separator),
      solver_(std::move(solver)),
      depth_(depth < 1 ? 1 : static_cast<std::size_t>(depth)),
      records_(makeRecord ? records : nullptr),
      makeRecord_(std::move(makeRecord)) {
    const std::uint16_t controlWord = FpuControlWord();
    worker_ = std::thread([this, controlWord] { Run(controlWord); });
}

StarsAhead::~StarsAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

AheadStep StarsAhead::Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
    if (ready_.empty()) {
        AheadStep none;
        none.error = std::make_exception_ptr(std::logic_error("no step after the end of the sweep"));
        return none;
    }
    AheadStep step = std::move(ready_.front());
    ready_.pop_front();
    // The worker waits for the queue to drain to half; waking it sooner
    // would only put it back to sleep.
    const bool room = ready_.size() <= depth_ / 2;
    lock.unlock();
    if (room) changed_.notify_all();
    return step;
}

void StarsAhead::Run(std::uint16_t controlWord) {
    StarState star = start_;
    SweepPath path = path_;
    JumpLines lines(star, separator_);
    ScopedSearchEvents events(&lines);
    std::exception_ptr setupError;
    try {
        // The computation needs the caller's precision and rounding here too.
        SetFpuControlWord(controlWord);
        CheckFpuControlWord();
    } catch (...) {
        setupError = std::current_exception();
    }
    for (;;) {
        AheadStep step;
        if (setupError) {
            step.error = setupError;
        } else {
            lines.into = &step.memoLines;
            g_maxTrials = 0;
            try {
                step.advanced = path.Advance(star);
                if (step.advanced) solver_(star);
            } catch (...) {
                step.error = std::current_exception();
            }
            step.maxTrials = g_maxTrials;
        }
        step.star = star;
        step.path = path;
        const bool last = !step.advanced || step.error;
        if (records_ && !last) {
            step.record = std::make_shared<StarState>();
            step.recordTask = records_->Add([record = step.record, solved = star, make = makeRecord_] {
                *record = make(solved);
            });
        }

        std::unique_lock<std::mutex> lock(mutex_);
        // A full queue is left to drain to half before the worker goes on:
        // when the two threads share one processor they then take turns in
        // runs of several Stars instead of one each, and the drawing's
        // canvas and the computation's data push each other out of the
        // caches less often.
        if (ready_.size() >= depth_) {
            changed_.wait(lock, [this] { return cancelled_ || ready_.size() <= depth_ / 2; });
        }
        if (cancelled_) break;
        ready_.push_back(std::move(step));
        if (last) finished_ = true;
        lock.unlock();
        changed_.notify_all();
        if (last) break;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

}  // namespace tavrim
