#include "app/shared_tasks.h"

#include <sched.h>

#include "exact/thread_caches.h"
#include "star/reals.h"

namespace tavrim {

struct SharedTasks::Task {
    std::function<void()> work;
    bool taken = false;
    bool done = false;
    std::exception_ptr error;
};

SharedTasks::SharedTasks() {
    const std::uint16_t controlWord = FpuControlWord();
    helper_ = std::thread([this, controlWord] { Help(controlWord); });
}

SharedTasks::~SharedTasks() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
        free_.clear();
    }
    changed_.notify_all();
    helper_.join();
}

SharedTasks::Ticket SharedTasks::Add(std::function<void()> work) {
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(task);
    }
    // Only the helper sleeps on an empty queue; a waiting caller is woken
    // by the end of the task it waits for.
    changed_.notify_all();
    return task;
}

SharedTasks::Ticket SharedTasks::TakeFree() {
    if (free_.empty()) return nullptr;
    Ticket task = std::move(free_.front());
    free_.pop_front();
    task->taken = true;
    return task;
}

void SharedTasks::Run(const Ticket& task) {
    std::exception_ptr error;
    try {
        task->work();
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task->error = error;
        task->done = true;
        task->work = nullptr;  // its captured copies go now, not with the ticket
    }
    changed_.notify_all();
}

std::exception_ptr SharedTasks::Finish(const Ticket& ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ticket->done) {
        Ticket task;
        if (!ticket->taken) {
            // Not started: done here, out of turn in the queue.
            for (auto it = free_.begin(); it != free_.end(); ++it) {
                if (*it == ticket) {
                    free_.erase(it);
                    break;
                }
            }
            ticket->taken = true;
            task = ticket;
        } else {
            task = TakeFree();
        }
        if (task) {
            lock.unlock();
            Run(task);
            lock.lock();
        } else {
            changed_.wait(lock);
        }
    }
    return ticket->error;
}

void SharedTasks::Help(std::uint16_t controlWord) {
    // The 80-bit code needs the caller's precision and rounding here too.
    SetFpuControlWord(controlWord);
    for (;;) {
        Ticket task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return ending_ || !free_.empty(); });
            if (ending_) break;
            task = TakeFree();
        }
        Run(task);
    }
    exact::ReleaseThreadCaches();
}

bool SharedTasks::SecondCoreAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return true;
    return CPU_COUNT(&set) > 1;
}

}  // namespace tavrim
