#include "cli/exact_progress.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "cli/cli_frontend.h"
#include "exact/interruption.h"

namespace tavrim::cli {

namespace {

using Clock = std::chrono::steady_clock;

// Only the main thread shows progress (a helper thread's proofs go unseen),
// so plain statics suffice.
std::thread::id g_mainThread;
bool g_onTerminal = false;
bool g_lineShown = false;
Clock::time_point g_firstNews{};
bool g_haveNews = false;

bool StopAsked() { return StopSignal() != 0; }

void Show(const std::string& what) {
    if (!g_onTerminal || std::this_thread::get_id() != g_mainThread) return;
    const Clock::time_point now = Clock::now();
    if (!g_haveNews) {
        g_haveNews = true;
        g_firstNews = now;
    }
    // Short runs stay quiet; a long one says what it does.
    if (now - g_firstNews < std::chrono::seconds(1)) return;
    std::fprintf(stderr, "\r\033[K%s", what.c_str());
    std::fflush(stderr);
    g_lineShown = true;
}

}  // namespace

void InstallExactHooks() {
    g_mainThread = std::this_thread::get_id();
    g_onTerminal = isatty(STDERR_FILENO) == 1;
    exact::SetStopRequest(StopAsked);
    exact::SetProgressSink(Show);
}

void EndExactProgress() {
    if (!g_lineShown) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    g_lineShown = false;
}

}  // namespace tavrim::cli
