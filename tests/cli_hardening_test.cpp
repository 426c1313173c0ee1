// tavrim-cli misused as a hostile user would: outputs that are inputs,
// standard streams that fail or are missing, signals and file-size limits,
// files that are no sweep, odd numbers and paths, failed writes. Each ends
// with whole data, nothing destroyed, one line and a status that says so.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using tavrim::testing::CliResult;
using tavrim::testing::SpawnCliIn;

namespace {

const fs::path kData = TAVRIM_TEST_DATA;
const fs::path kThree = kData / "fuzz-corpus" / "first-three";  // planar, 1 and 1.5 degrees
constexpr std::size_t kRecord = 1300;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The text after "tavrim-cli <command>: ", the part a replay and a check share.
std::string Reason(const std::string& err) {
    const std::size_t colon = err.find(": ");
    return colon == std::string::npos ? err : err.substr(colon + 2);
}

// A temporary file left behind by a write: ".<name>.XXXXXX".
bool TemporaryFilesIn(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind(".", 0) == 0) return true;
    }
    return false;
}

// tavrim-cli run by fork and exec, `setup` shaping the child's descriptors
// and limits (only system calls in it: it runs between fork and exec).
struct ChildRun {
    int status = -1;  // exit status, or -1 when killed by a signal
    int signal = 0;
    std::string out, err;
};

ChildRun RunChild(const fs::path& dir, std::vector<std::string> args, const std::function<void()>& setup = {},
             const std::function<void(pid_t)>& whileRunning = {}) {
    const CliResult run = SpawnCliIn(
        dir, std::move(args),
        [&setup] {
            signal(SIGPIPE, SIG_DFL);
            signal(SIGXFSZ, SIG_DFL);
            if (setup) setup();
        },
        whileRunning);
    ChildRun r;
    r.signal = run.signal;
    r.status = run.signal != 0 ? -1 : run.status;
    r.out = run.out;
    r.err = run.err;
    return r;
}

std::function<void()> FileSizeLimit(rlim_t bytes) {
    return [bytes] {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
}

// Standard output opened on `name` (in the command's folder) with `flags`.
std::function<void()> StdoutTo(const char* name, int flags) {
    return [name, flags] {
        const int fd = open(name, O_WRONLY | O_CREAT | flags, 0644);
        if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
        close(fd);
    };
}

class CliHardeningTest : public tavrim::testing::CliDirTest {
protected:
    void SetUp() override {
        CliDirTest::SetUp();
        fs::copy_file(kThree, dir / "x.bin");
    }
    std::string Three() const { return Slurp(kThree); }
};

}  // namespace

// An output that is also an input, or another output, by any name: refused
// with status 2 before anything is written, every file as it was.
TEST_F(CliHardeningTest, AnOutputThatIsAnInputOrAnotherOutputIsRefused) {
    fs::create_hard_link(dir / "x.bin", dir / "hard.bin");
    fs::create_symlink("x.bin", dir / "soft.bin");
    fs::create_symlink("new.bin", dir / "dangling.gif");
    fs::create_directories(dir / "frames");
    fs::copy_file(kThree, dir / "frames" / "frame-0002.png");
    fs::create_directories(dir / "sub");
    const char* cases[] = {
        "replay --file x.bin --gif x.bin",
        "replay --file x.bin --gif hard.bin",
        "replay --file soft.bin --gif x.bin",
        "replay --file ./sub/../x.bin --gif x.bin",
        "replay --file frames/frame-0002.png --frames frames",
        "replay --file x.bin --frames new --gif new/frame-0001.png",
        "sweep --file s.bin --gif s.bin",
        "sweep --file new.bin --gif dangling.gif",
        "sweep --file x.bin --gif x.bin",
        "star --degrees 0 --png p.out --csv sub/../p.out",
        "star --degrees 0 --svg x.bin --png soft.bin",
    };
    for (const char* args : cases) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.err;
        EXPECT_EQ(LineCount(r.err), 1) << args << ": " << r.err;
        EXPECT_TRUE(Has(r.err, "the same file as") || Has(r.err, "overwritten by the frames")) << args << ": " << r.err;
        EXPECT_EQ(Slurp(dir / "x.bin"), Three()) << args;
        EXPECT_EQ(Slurp(dir / "frames" / "frame-0002.png"), Three()) << args;
        EXPECT_FALSE(fs::exists(dir / "s.bin") || fs::exists(dir / "new.bin") || fs::exists(dir / "p.out") ||
                     fs::exists(dir / "new"))
            << args;
    }
    // Standard output counts as an output.
    const ChildRun appended = RunChild(dir, {"replay", "--file", "x.bin"}, StdoutTo("x.bin", O_APPEND));
    EXPECT_EQ(appended.status, 2);
    EXPECT_EQ(Slurp(dir / "x.bin"), Three());
    const ChildRun picture = RunChild(dir, {"star", "--degrees", "0", "--png", "out.png"}, StdoutTo("out.png", O_TRUNC));
    EXPECT_EQ(picture.status, 2);
    EXPECT_EQ(fs::file_size(dir / "out.png"), 0u);
    // Standard output and error may share a log.
    const ChildRun shared = RunChild(dir, {"replay", "--file", "x.bin", "--gif", "a.gif"}, [] { dup2(1, 2); });
    EXPECT_EQ(shared.status, 0) << shared.out;
}

// A command that fails keeps its hands off files that were there before:
// the GIF asked for is replaced only by a whole animation.
TEST_F(CliHardeningTest, AFailedCommandLeavesEarlierFilesAsTheyWere) {
    Spit(dir / "old.gif", "an earlier animation");
    fs::create_directories(dir / "folder");
    const char* cases[] = {
        "replay --file missing.bin --gif old.gif",
        "sweep --file folder --gif old.gif",
        "replay --file x.bin --gif old.gif --frames x.bin",
    };
    for (const char* args : cases) {
        const CliResult r = Run(args);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_EQ(Slurp(dir / "old.gif"), "an earlier animation") << args << ": " << r.err;
        EXPECT_FALSE(TemporaryFilesIn(dir)) << args;
    }
}

// Standard output that cannot be written, or is missing at start.
TEST_F(CliHardeningTest, StandardOutputThatFailsOrIsClosedIsNoticed) {
    if (fs::exists("/dev/full")) {
        const std::vector<std::vector<std::string>> commands = {
            {"star", "--degrees", "0", "--json"}, {"report"}, {"replay", "--file", "x.bin"}, {"check", "--file", "x.bin"}};
        for (const auto& command : commands) {
            const std::string args = command.front();
            const ChildRun r = RunChild(dir, command, StdoutTo("/dev/full", 0));
            EXPECT_EQ(r.status, 3) << args << ": " << r.err;
            EXPECT_EQ(LineCount(r.err), 1) << args << ": " << r.err;
            EXPECT_TRUE(Has(r.err, "standard output: No space left on device")) << args << ": " << r.err;
        }
    }
    // Started without standard output: the memo must not land in the sweep
    // file, and its loss is told by the status.
    const ChildRun closed = RunChild(dir, {"sweep", "--stop-after", "82", "--file", "c.bin"}, [] { close(1); });
    EXPECT_EQ(closed.status, 3) << closed.err;
    EXPECT_EQ(fs::file_size(dir / "c.bin"), 276 * kRecord);
    const ChildRun noneAtAll = RunChild(dir, {"replay", "--file", "c.bin"}, [] {
        close(0);
        close(1);
        close(2);
    });
    EXPECT_EQ(noneAtAll.status, 3);
    const CliResult replay = Run("replay --file c.bin");
    EXPECT_EQ(replay.out, "276 records drawn\n") << replay.err;
}

// A closed pipe and a file-size limit end the writes, never the program:
// the sweep file keeps whole records and the status tells of the loss.
TEST_F(CliHardeningTest, ClosedPipeAndFileSizeLimitLeaveWholeRecordsAndStatusThree) {
    const ChildRun piped = RunChild(dir, {"sweep", "--stop-after", "82", "--file", "p.bin"}, [] {
        int fds[2];
        if (pipe(fds) != 0) _exit(126);
        close(fds[0]);  // nobody reads: every write to standard output fails
        dup2(fds[1], 1);
        close(fds[1]);
    });
    EXPECT_EQ(piped.signal, 0);
    EXPECT_EQ(piped.status, 3) << piped.err;
    EXPECT_EQ(fs::file_size(dir / "p.bin"), 276 * kRecord);
    EXPECT_TRUE(Has(piped.err, "tavrim-cli sweep: 276 records written to p.bin\n")) << piped.err;
    EXPECT_TRUE(Has(piped.err, "standard output: Broken pipe; what could not be written was dropped\n"))
        << piped.err;

    const ChildRun limited = RunChild(dir, {"sweep", "--file", "l.bin"}, FileSizeLimit(7 * kRecord + 500));
    EXPECT_EQ(limited.signal, 0);
    EXPECT_EQ(limited.status, 3) << limited.err;
    EXPECT_EQ(fs::file_size(dir / "l.bin"), 7 * kRecord);
    EXPECT_TRUE(Has(limited.err, "cannot write record 8: File too large")) << limited.err;
}

// True once process `pid` has taken everything written to the pipe `fd`
// and waits in read(2) on the file `path` for more: it has drawn every
// record it was given. Its own state, read from /proc, not a guess by time.
bool WaitsToReadMore(pid_t pid, int fd, const std::filesystem::path& path) {
    int unread = -1;
    if (ioctl(fd, FIONREAD, &unread) != 0 || unread != 0) return false;
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string argument;
    if (!(syscall >> number >> argument) || number != SYS_read) return false;
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(std::stol(argument, nullptr, 16));
    std::error_code ec;
    return std::filesystem::read_symlink(link, ec) == std::filesystem::absolute(path);
}

// SIGTERM during a replay: the frames so far make a whole GIF, one line
// says so, status 143. The replay reads from a pipe, so it is surely still
// running when the signal comes; the signal is sent once it has drawn the
// three records given and waits for the next.
TEST_F(CliHardeningTest, AReplayStoppedBySignalLeavesAPlayableGif) {
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string three = Three();
    const auto feed = [&](pid_t pid) {
        const int fd = open((dir / "fifo").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        auto old = signal(SIGPIPE, SIG_IGN);
        ASSERT_EQ(write(fd, three.data(), three.size()), static_cast<ssize_t>(three.size()));
        bool waiting = false;
        for (int i = 0; i < 120000 && !(waiting = WaitsToReadMore(pid, fd, dir / "fifo")); ++i) usleep(1000);
        EXPECT_TRUE(waiting) << "the replay did not come to wait for a fourth record";
        kill(pid, SIGTERM);
        // One record more: the replay stops after drawing it.
        [[maybe_unused]] const ssize_t n = write(fd, three.data() + 2 * kRecord, kRecord);
        close(fd);
        signal(SIGPIPE, old);
    };
    const ChildRun r = RunChild(dir, {"replay", "--file", "fifo", "--gif", "r.gif"}, {}, feed);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    int drawn = 0;
    ASSERT_EQ(std::sscanf(r.err.c_str(), "tavrim-cli replay: stopped by signal 15; %d records drawn", &drawn), 1)
        << r.err;
    EXPECT_GE(drawn, 3);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    const std::string gif = Slurp(dir / "r.gif");
    ASSERT_GT(gif.size(), 13u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(gif.back(), '\x3B');  // the trailer: the file is whole
    EXPECT_FALSE(TemporaryFilesIn(dir));
}

// Files that are no sweep: the check and the replay read them with one
// reader and give one verdict, with the same message; an empty file fails
// and an endless one ends.
TEST_F(CliHardeningTest, CheckAndReplayGiveOneVerdict) {
    const std::string three = Three();
    auto with = [&](int record, int value, long double v) {
        std::string bytes = three;
        // An 80-bit value written by the test's own x87 store.
        std::memcpy(bytes.data() + (record - 1) * kRecord + 10 * value, &v, 10);
        return bytes;
    };
    Spit(dir / "empty.bin", "");
    Spit(dir / "negative.bin", with(2, 1, -0.5L));          // the angle of record 2
    Spit(dir / "fault.bin", with(3, 4, 0.0L));              // B[1] of record 3: 0/0 in its ellipse
    Spit(dir / "cut.bin", three.substr(0, 2 * kRecord + 77));
    struct Case {
        const char* file;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"empty.bin", 3, "empty.bin: the file holds no records"},
        {"negative.bin", 3, "negative.bin: record 2: angle is negative"},
        {"fault.bin", 1, "Invalid floating point operation at 1.5 degrees (record 3)"},
        {"cut.bin", 3, "cut.bin: the file ends inside record 3 (77 of 1300 bytes)"},
        {"/dev/zero", 1, "Floating point division by zero at 0 degrees (record 2)"},
    };
    for (const Case& c : cases) {
        const ChildRun check = RunChild(dir, {"check", "--file", c.file});
        const ChildRun replay = RunChild(dir, {"replay", "--file", c.file});
        EXPECT_EQ(check.status, c.status) << c.file << ": " << check.err;
        EXPECT_EQ(replay.status, c.status) << c.file << ": " << replay.err;
        EXPECT_EQ(LineCount(check.err), 1) << c.file << ": " << check.err;
        EXPECT_TRUE(Has(check.err, c.reason)) << c.file << ": " << check.err;
        EXPECT_EQ(Reason(check.err), Reason(replay.err)) << c.file;
    }
    const CliResult good = Run("check --file x.bin");
    EXPECT_EQ(good.status, 0) << good.out << good.err;
}

// A sweep file as the search leaves it passes the default check; a record
// moved off its lines by far less than a pixel fails it.
TEST_F(CliHardeningTest, TheDefaultCheckPassesTheSearchAndFailsDamage) {
    ASSERT_EQ(Run("sweep --stop-after 82 --file s.bin").status, 0);
    const CliResult good = Run("check --file s.bin");
    EXPECT_EQ(good.status, 0) << good.out;
    std::string bytes = Slurp(dir / "s.bin");
    long double x3;
    const std::size_t at = 59 * kRecord + 10 * (2 + 4 * 2);  // X[3] of record 60
    std::memcpy(&x3, bytes.data() + at, 10);
    x3 += 1e-5L;
    std::memcpy(bytes.data() + at, &x3, 10);
    Spit(dir / "s.bin", bytes);
    const CliResult damaged = Run("check --file s.bin");
    EXPECT_EQ(damaged.status, 1) << damaged.out;
    EXPECT_TRUE(Has(damaged.out, "  60  30.000000 deg")) << damaged.out;
    EXPECT_TRUE(Has(damaged.out, "276 records, 1 over the accuracy of the search")) << damaged.out;
}

// Numbers are decimal, values are never empty, and what the user typed is
// echoed safely and exactly.
TEST_F(CliHardeningTest, NumbersValuesAndEchoes) {
    const CliResult leadingZero = Run("star --degrees 0 --scale 0200 --png z.png");
    ASSERT_EQ(leadingZero.status, 0) << leadingZero.err;
    const std::string png = Slurp(dir / "z.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19]), 401);  // width

    const struct {
        const char* args;
        const char* says;
    } bad[] = {
        {"star --degrees 0 --scale 0x100", "--scale: not an integer: 0x100"},
        {"star --degrees 0 --scale 1e3", "--scale: not an integer: 1e3"},
        {"replay --gif a.gif --fps 0x10", "--fps: not an integer: 0x10"},
        {"star --degrees 0 --png ''", "--png: empty value"},
        {"check --max ''", "--max: empty value"},
        {"sweep --file ''", "--file: empty value"},
        {"replay --gif ''", "--gif: empty value"},
        {"star --degrees ''", "--degrees: empty value"},
        {"star --degrees 30 --pdf ''", "--pdf: empty value"},
        {"star --degrees 30 --dpi 0x100", "--dpi: must be a decimal integer"},
        {"export --csv ''", "--csv: empty value"},
        {"certify --file ''", "--file: empty value"},
        {"star --degrees \"$(printf '1\\n2')\"", "not a number: 1\\n2"},
    };
    for (const auto& c : bad) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(LineCount(r.err), 1) << c.args << ": " << r.err;
        EXPECT_TRUE(Has(r.err, c.says)) << c.args << ": " << r.err;
    }
    const CliResult newline = Run("star --degrees 0 --png \"$(printf 'a\\nb')/c.png\"");
    EXPECT_EQ(newline.status, 3);
    EXPECT_EQ(LineCount(newline.err), 1) << newline.err;
    EXPECT_TRUE(Has(newline.err, "a\\nb/c.png")) << newline.err;
}

// The angles the search cannot reach: named in the help, and reached
// otherwise, with a note that says so and gives the angle or radius exactly
// as asked (89.99999 is not rounded to 90).
TEST_F(CliHardeningTest, AnglesTheSearchCannotReachAreNamedAndReachedOtherwise) {
    const CliResult help = Run("star --help");
    EXPECT_TRUE(Has(help.out, "(0, 0.1]") && Has(help.out, "89.98")) << help.out;
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"star --degrees 0.05", "note: the search does not reach 0.05 degrees; reached by Newton continuation"},
        {"star --degrees 0.1", "note: the search does not reach 0.1 degrees; reached by Newton continuation"},
        {"star --degrees 89.99999", "note: the search does not reach 89.99999 degrees; reached by Newton continuation"},
        {"star --radius 1.00000001", "note: the search does not reach R = 1.00000001; reached by Newton continuation"},
    };
    for (const auto& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_TRUE(Has(r.out, c.says)) << c.args << ": " << r.out;
        EXPECT_FALSE(Has(r.out, " 90 degrees")) << c.args << ": " << r.out;
    }
}

// A picture or table whose write fails leaves nothing half-written under its
// name (the earlier file stays) and the message gives the system's reason.
TEST_F(CliHardeningTest, AFailedWriteLeavesNoPartialFile) {
    const struct {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {
        {{"star", "--degrees", "0", "--scale", "1000", "--png", "p.png"}, "p.png"},
        {{"star", "--degrees", "0", "--svg", "p.svg"}, "p.svg"},
        {{"star", "--degrees", "0", "--csv", "p.csv"}, "p.csv"},
        {{"replay", "--file", "x.bin", "--gif", "p.gif", "--scale", "1000"}, "p.gif"},
    };
    for (const auto& c : cases) {
        Spit(dir / c.file, "the earlier file");
        const ChildRun r = RunChild(dir, c.args, FileSizeLimit(2000));
        EXPECT_EQ(r.signal, 0) << c.file;
        EXPECT_EQ(r.status, 3) << c.file << ": " << r.err;
        EXPECT_TRUE(Has(r.err, "File too large")) << c.file << ": " << r.err;
        EXPECT_EQ(Slurp(dir / c.file), "the earlier file") << c.file;
        EXPECT_FALSE(TemporaryFilesIn(dir)) << c.file;
    }
}

#endif  // TAVRIM_CLI
