// The exact commands that share their records between two threads
// (sweep --polish and certify --file) against the same commands confined to
// one processor, where they run on one thread: the same file, the same
// standard output and error, the same status, whether every record succeeds,
// one is not certified, or a record cannot be read.
#include <sched.h>

#include <cstring>
#include <filesystem>
#include <fstream>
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

bool TwoProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
}

class ExactTwoThreadsTest : public tavrim::testing::CliDirTest {
protected:
    void SetUp() override {
        if (!TwoProcessors()) GTEST_SKIP() << "the test itself runs on one processor";
        CliDirTest::SetUp();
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

#endif  // TAVRIM_CLI
