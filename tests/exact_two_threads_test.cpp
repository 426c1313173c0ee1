// The exact commands that share their records between two threads
// (sweep --polish and certify --file) against the same commands confined to
// one processor, where they run on one thread: the same file, the same
// standard output and error, the same status, whether every record succeeds,
// one is not certified, or a record cannot be read.
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using tavrim::testing::CliResult;
using tavrim::testing::SpawnCliIn;

namespace {

constexpr std::size_t kRecord = 1300;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Confines the child to the first processor it may use.
void OneProcessor() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) _exit(125);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        break;
    }
    if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(125);
}

// A stop signal at its default, as a user's terminal has it, whatever the
// test was started with.
void DefaultStopSignal() { signal(SIGTERM, SIG_DFL); }

std::size_t LinesIn(const fs::path& path) {
    const std::string text = Slurp(path);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Waits until `ready()` holds, the process `pid` has ended, or a minute has
// passed. It wakes on the program's own writes into `dir` (inotify) and on
// its end (a pidfd), never on a clock.
void WaitForWrites(const fs::path& dir, pid_t pid, const std::function<bool()>& ready) {
    const int watch = inotify_init1(IN_CLOEXEC);
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (watch >= 0) inotify_add_watch(watch, dir.c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ready() && kill(pid, 0) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd fds[2] = {{watch, POLLIN, 0}, {ended, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(left)) <= 0 || (fds[1].revents & POLLIN) != 0) break;
        char events[4096];
        if ((fds[0].revents & POLLIN) != 0 && read(watch, events, sizeof events) < 0) break;
    }
    if (ended >= 0) close(ended);
    if (watch >= 0) close(watch);
}

// What a stopped run printed is what the whole run on one thread printed up
// to the stop: whole lines, then at most the start of the next.
void ExpectPrefixOf(const std::string& part, const std::string& whole) {
    ASSERT_LE(part.size(), whole.size());
    EXPECT_EQ(part, whole.substr(0, part.size()));
}

bool TwoProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
}

class ExactTwoThreadsTest : public tavrim::testing::CliDirTest {
protected:
    void SetUp() override {
        CliDirTest::SetUp();
        if (!TwoProcessors()) GTEST_SKIP() << "the test itself runs on one processor";
    }
    // The command on one processor, then as it runs normally; `output`, when
    // given, is the file it writes, compared too.
    void ExpectSameOnBoth(const std::vector<std::string>& args, const std::string& output = {}) {
        const CliResult one = SpawnCliIn(dir, args, OneProcessor);
        const std::string oneFile = output.empty() ? "" : Slurp(dir / output);
        if (!output.empty()) fs::remove(dir / output);
        const CliResult two = SpawnCliIn(dir, args);
        std::string what;
        for (const std::string& a : args) what += " " + a;
        EXPECT_EQ(two.status, one.status) << what << ": " << two.err;
        EXPECT_EQ(two.out, one.out) << what;
        EXPECT_EQ(two.err, one.err) << what;
        if (!output.empty()) {
            const std::string twoFile = Slurp(dir / output);
            EXPECT_EQ(twoFile.size(), oneFile.size()) << what;
            EXPECT_TRUE(twoFile == oneFile) << what << ": the files differ";
        }
    }
};

}  // namespace

TEST_F(ExactTwoThreadsTest, PolishedSweepIsTheOneThreadSweep) {
    ExpectSameOnBoth({"sweep", "--polish", "--file", "polished.bin"}, "polished.bin");
}

TEST_F(ExactTwoThreadsTest, CertifyFileIsTheOneThreadCertification) {
    const std::string three = Slurp(fs::path(TAVRIM_TEST_DATA) / "fuzz-corpus" / "first-three");
    ASSERT_EQ(three.size(), 3 * kRecord);
    // More records than are read ahead: the spherical two again and again.
    std::string many = three;
    for (int k = 0; k < 4; ++k) many += three.substr(kRecord);
    Spit(dir / "many.bin", many);
    // Record 6's B[3] moved far from its Star: not certified, the rest goes on.
    std::string far = many;
    const long double moved = 0.25L;
    std::memcpy(far.data() + 5 * kRecord + 40 + 40 * 2, &moved, 10);
    Spit(dir / "far.bin", far);
    // Record 8's R not a number: the seven before are certified and printed,
    // then the command fails at record 8.
    std::string bad = many;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    std::memcpy(bad.data() + 7 * kRecord, &nan, 10);
    Spit(dir / "bad.bin", bad);
    for (const char* file : {"many.bin", "far.bin", "bad.bin"}) {
        SCOPED_TRACE(file);
        ExpectSameOnBoth({"certify", "--file", file});
    }
    // The cases show what they claim.
    const CliResult far1 = SpawnCliIn(dir, {"certify", "--file", "far.bin"});
    EXPECT_EQ(far1.status, 1);
    EXPECT_NE(far1.out.find("   6 "), std::string::npos);
    EXPECT_NE(far1.out.find("11 records, 10 certified, 1 not"), std::string::npos) << far1.out;
    const CliResult bad1 = SpawnCliIn(dir, {"certify", "--file", "bad.bin"});
    EXPECT_EQ(bad1.status, 3);
    EXPECT_NE(bad1.out.find("   7 "), std::string::npos) << bad1.out;
    EXPECT_EQ(bad1.out.find("   8 "), std::string::npos) << bad1.out;
}

// SIGTERM in the middle of the proofs (after two records are printed) ends
// the command as on one thread: what it printed is the start of the
// one-thread output, and it says it was stopped.
TEST_F(ExactTwoThreadsTest, StoppedCertificationEndsAsOnOneThread) {
    const std::string three = Slurp(fs::path(TAVRIM_TEST_DATA) / "fuzz-corpus" / "first-three");
    std::string many = three;
    for (int k = 0; k < 30; ++k) many += three.substr(kRecord);
    Spit(dir / "many.bin", many);
    const CliResult whole = SpawnCliIn(dir, {"certify", "--file", "many.bin"}, OneProcessor);
    ASSERT_EQ(whole.status, 0) << whole.err;
    fs::remove(dir / "stdout.txt");  // its lines are the whole run's until the next run starts
    const CliResult stopped = SpawnCliIn(dir, {"certify", "--file", "many.bin"}, DefaultStopSignal, [&](pid_t pid) {
        WaitForWrites(dir, pid, [&] { return LinesIn(dir / "stdout.txt") >= 2; });
        kill(pid, SIGTERM);
    });
    ASSERT_EQ(stopped.status, 128 + SIGTERM) << "ended before the stop: " << stopped.out;
    EXPECT_EQ(stopped.err, "tavrim-cli certify: stopped by signal 15; nothing written\n");
    EXPECT_GE(LinesIn(dir / "stdout.txt"), 2u);
    ExpectPrefixOf(stopped.out, whole.out);
}

// The same for the polished sweep: whole records, the first ones of the
// one-thread sweep's file, and its memo lines up to the stop.
TEST_F(ExactTwoThreadsTest, StoppedPolishedSweepEndsAsOnOneThread) {
    const CliResult whole = SpawnCliIn(dir, {"sweep", "--polish", "--file", "one.bin"}, OneProcessor);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string wholeFile = Slurp(dir / "one.bin");
    const CliResult stopped =
        SpawnCliIn(dir, {"sweep", "--polish", "--file", "two.bin"}, DefaultStopSignal, [&](pid_t pid) {
            auto size = [&] {
                std::error_code ec;
                const std::uintmax_t n = fs::file_size(dir / "two.bin", ec);
                return ec ? 0 : n;
            };
            WaitForWrites(dir, pid, [&] { return size() >= 20 * kRecord; });
            kill(pid, SIGTERM);
        });
    ASSERT_EQ(stopped.status, 128 + SIGTERM) << "ended before the stop: " << stopped.err;
    const std::string file = Slurp(dir / "two.bin");
    EXPECT_EQ(file.size() % kRecord, 0u);
    EXPECT_GE(file.size(), 20 * kRecord);
    ExpectPrefixOf(file, wholeFile);
    ExpectPrefixOf(stopped.out, whole.out);
    // Stopped between records or inside a polish, it tells what the file holds.
    EXPECT_EQ(stopped.err, "tavrim-cli sweep: stopped by signal 15; " + std::to_string(file.size() / kRecord) +
                               " whole records kept in two.bin\n");
}

#endif  // TAVRIM_CLI
