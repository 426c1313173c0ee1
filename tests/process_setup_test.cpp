// The process as its caller set it up: signals that came ignored stay
// ignored, and a standard output that came closed is not written into
// anything else, but a command whose output it lost says so.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using tavrim::testing::CliResult;
using tavrim::testing::SpawnCliIn;

namespace {

constexpr std::uintmax_t kRecord = 1300;
const fs::path kThree = fs::path(TAVRIM_TEST_DATA) / "fuzz-corpus" / "first-three";

// Waits for the program's own sign of progress: `path` holding two records.
void WaitForRecords(const fs::path& path, pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < until && kill(pid, 0) == 0) {
        if (fs::file_size(path, ec) >= 2 * kRecord && !ec) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << path << " did not grow";
}

class ProcessSetupTest : public tavrim::testing::CliDirTest {};

}  // namespace

// nohup, or a script's background job: the hang-up or interrupt that comes
// is ignored, as the caller asked, and the sweep runs to its end. Without
// that, the same signal stops it with whole records.
TEST_F(ProcessSetupTest, SignalsThatCameIgnoredStayIgnored) {
    const std::vector<std::string> sweep = {"sweep", "--stop-after", "82", "--file", "s.bin"};
    auto sendAfterTwoRecords = [&](int sig) {
        fs::remove(dir / "s.bin");  // the file to wait for is the new run's
        return [this, sig](pid_t pid) {
            WaitForRecords(dir / "s.bin", pid);
            kill(pid, sig);
        };
    };
    for (const int sig : {SIGHUP, SIGINT, SIGTERM}) {
        const CliResult ignored =
            SpawnCliIn(dir, sweep, [sig] { signal(sig, SIG_IGN); }, sendAfterTwoRecords(sig));
        EXPECT_EQ(ignored.status, 0) << sig << ": " << ignored.err;
        EXPECT_EQ(fs::file_size(dir / "s.bin"), 276 * kRecord) << sig;
        const CliResult caught = SpawnCliIn(dir, sweep, {}, sendAfterTwoRecords(sig));
        EXPECT_EQ(caught.status, 128 + sig) << sig << ": " << caught.err;
        EXPECT_LT(fs::file_size(dir / "s.bin"), 276 * kRecord) << sig;
        EXPECT_EQ(fs::file_size(dir / "s.bin") % kRecord, 0u) << sig;
    }
    const CliResult nohup = SpawnCliIn(dir, sweep, {}, sendAfterTwoRecords(SIGHUP), "nohup");
    EXPECT_EQ(nohup.status, 0) << nohup.err;
    EXPECT_EQ(fs::file_size(dir / "s.bin"), 276 * kRecord);
}

// Started without standard output: a command that had something to print
// there ends with status 3 and one line; one that had nothing ends as usual.
TEST_F(ProcessSetupTest, AClosedStandardOutputLosesOutputWithStatusThree) {
    fs::copy_file(kThree, dir / "x.bin");
    const std::vector<std::vector<std::string>> printing = {
        {"star", "--degrees", "30"},
        {"star", "--degrees", "30", "--json"},
        {"report"},
        {"replay", "--file", "x.bin"},
        {"check", "--file", "x.bin"},
        {"certify", "--file", "x.bin"},
    };
    for (const auto& args : printing) {
        const CliResult r = SpawnCliIn(dir, args, [] { close(1); });
        EXPECT_EQ(r.status, 3) << args.front() << ": " << r.err;
        EXPECT_EQ(r.err, "tavrim-cli: standard output: closed when the program started; what could not be "
                         "written was dropped\n")
            << args.front();
    }
    const CliResult quiet = SpawnCliIn(dir, {"export", "--file", "x.bin", "--csv", "x.csv"}, [] { close(1); });
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(fs::exists(dir / "x.csv"));
}

#endif  // TAVRIM_CLI
