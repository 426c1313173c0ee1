// Arbitrary bytes as a sweep file, through the whole replay: every record
// read, its ellipses recomputed and the Star drawn. A fault the window shows
// in its error box ends the replay and is fine; anything else (a crash, a
// sanitizer report, an exception of another kind, a hang) is a bug.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "star/search.h"

namespace {

class QuietFrontEnd : public tavrim::FrontEnd {
public:
    bool AskContinue() override { return false; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const tavrim::SweepFileError&) override { return false; }
};

// The replay reads a path; an anonymous in-memory file keeps the disk out of it.
int MemoryFile(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("sweep", MFD_CLOEXEC);
    if (fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) {
            std::perror("write");
            std::abort();
        }
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrim::CheckFpuControlWord();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = MemoryFile(data, size);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    tavrim::Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    QuietFrontEnd frontEnd;
    try {
        tavrim::Replay(ws, frontEnd, path);
    } catch (const tavrim::FpFault&) {
    } catch (const tavrim::SweepFileError&) {
    } catch (const tavrim::SearchLimit&) {
    }
    close(fd);
    return 0;
}
