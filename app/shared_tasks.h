// Independent tasks whose results are wanted one by one, in the order they
// were added, shared between a helper thread and the thread that waits for
// them: the helper takes the earliest task nobody has taken; the waiting
// thread does its own task when the helper has not taken it yet, and while
// the helper is busy with it does the next free one instead of idling. So
// two cores share the work, and every result is made by the same code on
// the same inputs as on one thread.
//
// A task must not touch anything the caller uses meanwhile (a pure function
// of copies); what it throws is kept with its result, and the caller decides
// what to do with it (the sweep and the certification run the failed task
// again on their own thread, so that the failure is exactly the one-thread
// failure).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tavrim {

class SharedTasks {
public:
    struct Task;
    using Ticket = std::shared_ptr<Task>;

    // Starts the helper thread with the caller's floating-point control word.
    // Throws std::system_error when no thread can be started.
    SharedTasks();
    // Tasks not yet taken are dropped; one the helper is doing is finished.
    ~SharedTasks();
    SharedTasks(const SharedTasks&) = delete;
    SharedTasks& operator=(const SharedTasks&) = delete;

    // Queues `work`; may be called from any thread.
    Ticket Add(std::function<void()> work);

    // Waits until the task is done (doing it, or others, on this thread
    // meanwhile); what it threw, or null.
    std::exception_ptr Finish(const Ticket& ticket);

    // Whether a second thread would help: false when the process may run on
    // one processor only (taskset, a container's cpuset), where a second
    // thread only adds switches between the two.
    static bool SecondCoreAvailable();

private:
    Ticket TakeFree();  // the earliest task nobody has taken, marked taken; null if none
    void Run(const Ticket& task);
    void Help(std::uint16_t controlWord);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Ticket> free_;  // added, not yet taken
    bool ending_ = false;
    std::thread helper_;
};

}  // namespace tavrim
