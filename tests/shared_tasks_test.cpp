// Tasks shared between a helper thread and the caller: every result is the
// task's own whichever thread made it, a failure stays with its task, and a
// task the helper has not started is done by the caller who waits for it.
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/shared_tasks.h"

using tavrim::SharedTasks;

TEST(SharedTasks, EachResultIsItsTasksAndFailuresStayWithTheirTask) {
    SharedTasks tasks;
    constexpr int kTasks = 200;
    std::vector<long> results(kTasks, -1);
    std::vector<SharedTasks::Ticket> tickets;
    for (int k = 0; k < kTasks; ++k) {
        tickets.push_back(tasks.Add([&results, k] {
            if (k % 17 == 5) throw std::runtime_error("task " + std::to_string(k));
            long sum = 0;
            for (int i = 0; i <= 20000 + k; ++i) sum += i % (k + 3);
            results[k] = sum;
        }));
    }
    for (int k = 0; k < kTasks; ++k) {
        const std::exception_ptr error = tasks.Finish(tickets[k]);
        if (k % 17 == 5) {
            ASSERT_TRUE(error) << k;
            try {
                std::rethrow_exception(error);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "task " + std::to_string(k));
            }
            EXPECT_EQ(results[k], -1);
            continue;
        }
        ASSERT_FALSE(error) << k;
        long sum = 0;
        for (int i = 0; i <= 20000 + k; ++i) sum += i % (k + 3);
        EXPECT_EQ(results[k], sum) << k;
    }
}

TEST(SharedTasks, TheCallerDoesATaskTheHelperHasNotStarted) {
    SharedTasks tasks;
    // The helper is held in the first task until the caller has done the second.
    std::atomic<bool> release{false};
    std::thread::id secondBy;
    const auto first = tasks.Add([&] {
        while (!release.load()) std::this_thread::yield();
    });
    const auto second = tasks.Add([&] { secondBy = std::this_thread::get_id(); });
    // Whether or not the helper has taken the first, the second is free:
    // waiting for it, the caller does it (waiting alone would never end).
    EXPECT_FALSE(tasks.Finish(second));
    EXPECT_EQ(secondBy, std::this_thread::get_id());
    release = true;
    EXPECT_FALSE(tasks.Finish(first));
}
