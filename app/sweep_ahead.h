// The sweep's next Stars, computed on a second thread while the calling
// thread draws and stores the ones before them.
//
// The worker walks the sweep's path on its own copy of the Star: each step
// moves the copy to the next angle and solves it, and a copy of the result
// waits in a short queue together with the jump lines its searches wrote.
// The caller takes the steps one by one, in order, and writes their lines
// to the memo itself, so that everything a front end sees still comes from
// the calling thread in the order of the one-thread sweep. Destroying the
// object stops the worker and throws away whatever it computed ahead.
//
// The drawing writes only the record's registers, point 40 and the ellipse
// coefficients, and a step writes each of those before it reads it; so a
// step from the solved Star gives the same bits as a step from the drawn one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/shared_tasks.h"
#include "app/sweep_path.h"
#include "star/state.h"

namespace tavrim {

// The accuracy passes of one step (SolveAll unless a test puts in its own).
using SweepSolver = std::function<void(StarState&)>;

// The Star stored for a solved one when it is not that Star itself (the
// command line's polish): a pure function of a copy.
using RecordMaker = std::function<StarState(const StarState&)>;

struct AheadStep {
    bool advanced = false;       // false: the path ended here, nothing was solved
    StarState star;              // the Star after the step
    SweepPath path{0.0L};        // the path standing at the step's angle
    std::vector<std::string> memoLines;  // the step's jump lines, in order
    std::exception_ptr error;    // the step failed; star and lines are partial
    unsigned long maxTrials = 0; // largest trial count of the step's searches
    // With a RecordMaker: its Star for this step, made by the shared tasks
    // (valid once Finish(recordTask) has returned no error).
    std::shared_ptr<StarState> record;
    SharedTasks::Ticket recordTask;
};

class StarsAhead {
public:
    // Starts the worker from the solved Star `start` standing on `path`;
    // jump lines are written with `separator`. The worker runs at most
    // `depth` steps ahead of the caller. With `records` and `makeRecord`,
    // each solved step's record is queued there as soon as it is solved.
    StarsAhead(const StarState& start, const SweepPath& path, char separator, SweepSolver solver,
               int depth = 4, SharedTasks* records = nullptr, RecordMaker makeRecord = {});
    ~StarsAhead();
    StarsAhead(const StarsAhead&) = delete;
    StarsAhead& operator=(const StarsAhead&) = delete;

    // The next step, waiting for it if need be. After a step that did not
    // advance or that failed, there are no more.
    AheadStep Next();

private:
    void Run(std::uint16_t controlWord);

    StarState start_;
    SweepPath path_;
    char separator_;
    SweepSolver solver_;
    std::size_t depth_;
    SharedTasks* records_;
    RecordMaker makeRecord_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<AheadStep> ready_;
    bool cancelled_ = false;
    bool finished_ = false;  // the worker has ended
    std::thread worker_;
};

}  // namespace tavrim
