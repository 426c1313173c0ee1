// Hostile input and hostile surroundings: sweep files with any bytes in
// them, signals and failing writes during the sweep, and every corner of
// the angle range. Whatever happens, the answer is a drawing or a clear
// error that names where it happened; never a crash, a hang or a half record.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "app/commands.h"
#include "output/extended_codec.h"
#include "output/sweep_record.h"
#include "star/search.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

const fs::path kData = TAVRIM_TEST_DATA;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CountingFrontEnd : public FrontEnd {
public:
    int drawn = 0;
    bool AskContinue() override { return true; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return false; }
    void StarDrawn(int record, Real) override { drawn = record; }
};

// How a replay ended, as the window would tell it.
struct ReplayEnd {
    int drawn = 0;
    int errorRecord = 0;  // 0: no error
    std::string error;
};

ReplayEnd ReplayFile(const fs::path& path) {
    Workspace ws;
    CountingFrontEnd frontEnd;
    ReplayEnd end;
    try {
        Replay(ws, frontEnd, path.string());
    } catch (const SweepFileError& e) {
        end.errorRecord = e.record;
        end.error = e.what();
    } catch (const FpFault& e) {
        end.errorRecord = ws.place.record;
        end.error = e.what();
    } catch (const SearchLimit& e) {
        end.errorRecord = ws.place.record;
        end.error = e.what();
    }
    end.drawn = frontEnd.drawn;
    return end;
}

class RobustnessTest : public StarTest {
protected:
    void SetUp() override {
        StarTest::SetUp();
        char pattern[] = "/tmp/tavrim-robust.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        fs::remove_all(dir);
        StarTest::TearDown();
    }
    fs::path dir;
};

}  // namespace

// Every input the fuzzer ever found trouble with, and its seeds: each ends
// with its whole records before the error drawn and the error naming the next.
TEST_F(RobustnessTest, FuzzFindingsAndSeedsReplayToADrawingOrANamedError) {
    int files = 0;
    for (const char* sub : {"fuzz-corpus", "fuzz-regressions"}) {
        if (!fs::is_directory(kData / sub)) continue;
        for (const auto& entry : fs::directory_iterator(kData / sub)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const auto size = entry.file_size();
            const ReplayEnd end = ReplayFile(entry.path());
            const std::string name = entry.path().filename().string();
            if (end.errorRecord == 0) {
                EXPECT_EQ(end.drawn, static_cast<int>(size / kRecordSize)) << name;
                EXPECT_EQ(size % kRecordSize, 0u) << name;
            } else {
                EXPECT_EQ(end.errorRecord, end.drawn + 1) << name << ": " << end.error;
            }
        }
    }
    EXPECT_GT(files, 0);
}

// Each of the 130 values of a record replaced in turn by a bad encoding or
// an awkward number: the replay draws all three records or stops at the
// corrupted one with an error that names it, the records before it drawn.
TEST_F(RobustnessTest, EveryValueOfARecordCorruptedInTurn) {
    const Bytes good = ReadAll(kData / "fuzz-corpus" / "first-three");
    ASSERT_EQ(good.size(), 3 * kRecordSize);
    ASSERT_EQ(ReplayFile(kData / "fuzz-corpus" / "first-three").drawn, 3);

    struct Bad {
        const char* what;
        ExtendedBytes bytes;
        bool refused;  // not a canonical finite number: the reader must say so
    };
    auto raw = [](std::uint16_t signExponent, std::uint64_t significand) {
        ExtendedBytes b{};
        for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
        b[8] = static_cast<std::uint8_t>(signExponent);
        b[9] = static_cast<std::uint8_t>(signExponent >> 8);
        return b;
    };
    const Bad bads[] = {
        {"NaN", raw(0x7FFF, 0xC000000000000000ull), true},
        {"infinity", raw(0x7FFF, 0x8000000000000000ull), true},
        {"-infinity", raw(0xFFFF, 0x8000000000000000ull), true},
        {"unnormal", raw(0x3FFF, 0x4000000000000000ull), true},
        {"pseudo-denormal", raw(0x0000, 0x8000000000000001ull), true},
        {"1e4000", EncodeExtended(1e4000L), false},
        {"0", EncodeExtended(0.0L), false},
        {"-1", EncodeExtended(-1.0L), false},  // what the reader returns at the end
    };
    const fs::path path = dir / "corrupt.bin";
    for (const int record : {1, 2}) {
        for (const Bad& bad : bads) {
            for (int i = 0; i < kRecordValues; ++i) {
                Bytes bytes = good;
                std::copy(bad.bytes.begin(), bad.bytes.end(),
                          bytes.begin() + static_cast<std::ptrdiff_t>((record - 1) * kRecordSize + 10 * i));
                WriteAll(path, bytes);
                s = StarState{};
                const ReplayEnd end = ReplayFile(path);
                const std::string where = "record " + std::to_string(record) + ", " +
                                          RecordValueName(i) + " = " + bad.what;
                if (end.errorRecord == 0) {
                    EXPECT_FALSE(bad.refused) << where;
                    EXPECT_EQ(end.drawn, 3) << where;
                    continue;
                }
                EXPECT_EQ(end.errorRecord, record) << where << ": " << end.error;
                EXPECT_EQ(end.drawn, record - 1) << where << ": " << end.error;
                if (bad.refused) {
                    EXPECT_NE(end.error.find("record " + std::to_string(record) + ": " + RecordValueName(i) + " "),
                              std::string::npos)
                        << where << ": " << end.error;
                }
            }
        }
    }
}

#ifdef TAVRIM_CLI

namespace {

// tavrim-cli started as a child in `dir`, its output in files there.
class Child {
public:
    Child(const fs::path& dir, std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY)
        : out_(dir / "stdout.txt"), err_(dir / "stderr.txt") {
        args.insert(args.begin(), TAVRIM_CLI);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string cwd = dir.string(), out = out_.string(), err = err_.string();
        pid_ = fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(cwd.c_str()) != 0) _exit(126);
            if (fileSizeLimit != RLIM_INFINITY) {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                // Past the limit a write fails with EFBIG instead of killing the process.
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) _exit(126);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }

    pid_t pid() const { return pid_; }
    // True once the child has ended (it is then reaped).
    bool Ended() {
        if (reaped_) return true;
        if (waitpid(pid_, &raw_, WNOHANG) == pid_) reaped_ = true;
        return reaped_;
    }
    // The exit status, or -1 when it did not exit normally.
    int Wait() {
        if (!reaped_ && waitpid(pid_, &raw_, 0) == pid_) reaped_ = true;
        return WIFEXITED(raw_) ? WEXITSTATUS(raw_) : -1;
    }
    std::string Out() const { return Slurp(out_); }
    std::string Err() const { return Slurp(err_); }

private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    int raw_ = 0;
    bool reaped_ = false;
};

std::uintmax_t SizeOf(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

}  // namespace

// A sweep stopped by SIGINT, SIGTERM or SIGHUP ends its current record,
// keeps it, says how many records the file holds and exits with 128 + the
// signal.
TEST_F(RobustnessTest, InterruptedSweepKeepsWholeRecords) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        const fs::path file = dir / "tav.bin";
        fs::remove(file);  // the size of the last round's file is no sign of this one
        Child sweep(dir, {"sweep"});
        ASSERT_GT(sweep.pid(), 0);
        const std::uintmax_t some = 5 * kRecordSize;
        while (SizeOf(file) < some && !sweep.Ended()) usleep(1000);
        ASSERT_FALSE(sweep.Ended()) << "the sweep ended before it could be interrupted: " << sweep.Err();
        ASSERT_EQ(kill(sweep.pid(), sig), 0);
        EXPECT_EQ(sweep.Wait(), 128 + sig);

        const std::string err = sweep.Err();
        int said = 0, kept = 0;
        ASSERT_EQ(std::sscanf(err.c_str(), "tavrim-cli sweep: stopped by signal %d; %d whole", &said, &kept), 2)
            << err;
        EXPECT_EQ(said, sig);
        EXPECT_EQ(err, "tavrim-cli sweep: stopped by signal " + std::to_string(sig) + "; " +
                           std::to_string(kept) + " whole records kept in tav.bin\n");
        EXPECT_GE(kept, 5);
        EXPECT_EQ(SizeOf(file), static_cast<std::uintmax_t>(kept) * kRecordSize);

        Child replay(dir, {"replay"});
        EXPECT_EQ(replay.Wait(), 0) << replay.Err();
        EXPECT_EQ(replay.Out(), std::to_string(kept) + " records drawn\n");
    }
}

// Writes that really fail: no space, no such folder, a folder in the way, a
// file size limit in the middle of a record. Each ends with status 3, one
// line naming the file and the reason, and only whole records on disk.
TEST_F(RobustnessTest, FailingWritesEndWithStatusThreeAndWholeRecords) {
    std::ofstream(dir / "plain") << "a regular file\n";
    fs::create_directories(dir / "folder");
    struct Case {
        std::string file;
        rlim_t limit;
        std::string reason;
        bool fileRemains;
        std::uintmax_t size;
    };
    std::vector<Case> cases = {
        {"plain/tav.bin", RLIM_INFINITY, "cannot create: Not a directory", false, 0},
        {"folder", RLIM_INFINITY, "cannot create: Is a directory", false, 0},
        {"limited.bin", 7 * kRecordSize + kRecordSize / 2, "cannot write record 8: File too large", true,
         7 * kRecordSize},
    };
    if (fs::exists("/dev/full")) {
        cases.push_back({"/dev/full", RLIM_INFINITY, "cannot write record 1: No space left on device", false, 0});
    }
    for (const Case& c : cases) {
        Child sweep(dir, {"sweep", "--file", c.file}, c.limit);
        EXPECT_EQ(sweep.Wait(), 3) << c.file;
        EXPECT_EQ(sweep.Err(), "tavrim-cli sweep: " + c.file + ": " + c.reason + "\n") << c.file;
        if (c.fileRemains) {
            EXPECT_EQ(SizeOf(dir / c.file), c.size) << c.file;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "plain" / "tav.bin"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

// `star --degrees D` anywhere in [0, 90): a Star, or one line saying what
// went wrong and where, with status 1. Never a crash or a hang.
class StarAtDegreesCli : public ::testing::TestWithParam<const char*> {};

TEST_P(StarAtDegreesCli, EndsWithAStarOrAClearError) {
    char pattern[] = "/tmp/tavrim-star.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    Child star(dir, {"star", "--degrees", GetParam()});
    const int status = star.Wait();
    const std::string out = star.Out(), err = star.Err();
    fs::remove_all(dir);
    if (status == 0) {
        // The result line, and a note where continuation reached the angle.
        EXPECT_EQ(out.rfind("b3=", 0), 0u) << out;
        const auto lines = std::count(out.begin(), out.end(), '\n');
        EXPECT_TRUE(lines == 1 || (lines == 2 && out.find("\nnote: ") != std::string::npos)) << out;
        EXPECT_EQ(err, "");
    } else {
        EXPECT_EQ(status, 1) << err;
        EXPECT_EQ(err.rfind("tavrim-cli star: ", 0), 0u) << err;
        EXPECT_NE(err.find(" degrees"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AwkwardAngles, StarAtDegreesCli,
    ::testing::Values("0", "0.01", "0.02", "0.1", "0.25", "0.5", "0.51", "0.99", "0.999999999", "1.0",
                      "1.01", "1.5", "2.37", "7.77", "12.34", "25.25", "33.33", "44.44", "49.99", "50.0",
                      "50.01", "55.55", "61.13", "66.66", "69.99", "70.0", "70.01", "75.31", "81.99", "82.0",
                      "85.55", "88.88", "89.5", "89.87", "89.875", "89.88", "89.9", "89.95", "89.99", "89.999"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

#endif  // TAVRIM_CLI
