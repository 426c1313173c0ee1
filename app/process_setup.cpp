#include "app/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>

namespace tavrim {

namespace {

bool g_stdoutClosed = false;

bool IsClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// The stream that stands for a standard output the program was started
// without: every write fails as a write to a closed descriptor does.
ssize_t RefuseWrite(void*, const char*, size_t) {
    errno = EBADF;
    return -1;
}

}  // namespace

void SetUpProcess() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    for (int fd = 0; fd <= 2; ++fd) {
        if (!IsClosed(fd)) continue;
        if (fd == STDOUT_FILENO) g_stdoutClosed = true;
        // open() returns the lowest free number: this one.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd) {
            if (opened >= 0) close(opened);
            _exit(3);  // nowhere to say it
        }
    }
    if (g_stdoutClosed) {
        cookie_io_functions_t io{};
        io.write = RefuseWrite;
        if (FILE* refusing = fopencookie(nullptr, "w", io)) {
            // Unbuffered: each write fails at once, with its reason.
            std::setvbuf(refusing, nullptr, _IONBF, 0);
            stdout = refusing;
        }
    }
}

bool StandardOutputWasClosed() { return g_stdoutClosed; }

void CatchStopSignals(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // A write to a full pipe must not fail with EINTR because of a stop.
    sa.sa_flags = SA_RESTART;
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction inherited {};
        if (sigaction(sig, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

}  // namespace tavrim
