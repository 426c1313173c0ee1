/*
 * Holds the two hooks in process-wide atomics, so every thread's computation calls the same ones.
 */
#include "exact/interruption.h"

#include <atomic>

namespace tavrim::exact {

namespace {
std::atomic<StopRequest> g_stopRequest{nullptr};
std::atomic<ProgressSink> g_progressSink{nullptr};
}  // namespace

void SetStopRequest(StopRequest request) { g_stopRequest.store(request); }
void SetProgressSink(ProgressSink sink) { g_progressSink.store(sink); }

void PollStop() {
    // One load into a local, so the null test and the call see the same pointer even if the hook
    // is replaced meanwhile.
    const StopRequest request = g_stopRequest.load(std::memory_order_relaxed);
    if (request != nullptr && request()) throw Stopped();
}

void ShowProgress(const std::string& what) {
    const ProgressSink sink = g_progressSink.load(std::memory_order_relaxed);
    if (sink != nullptr) sink(what);
}

}  // namespace tavrim::exact
