// The four commands that read a sweep file (check, replay, export and
// certify --file) read it through one reader and give one verdict: the same
// status and the same reason for each crafted file.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using tavrim::testing::CliResult;

namespace {

constexpr std::size_t kRecord = 1300;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The text after "tavrim-cli <command>: ".
std::string Reason(const std::string& err) {
    const std::size_t colon = err.find(": ");
    return colon == std::string::npos ? err : err.substr(colon + 2);
}

class SweepReadersTest : public tavrim::testing::CliDirTest {};

}  // namespace

TEST_F(SweepReadersTest, EveryReaderGivesOneVerdict) {
    const std::string three = Slurp(fs::path(TAVRIM_TEST_DATA) / "fuzz-corpus" / "first-three");
    ASSERT_EQ(three.size(), 3 * kRecord);
    // Value `value` (0: R, 1: the angle) of record `record` set to v.
    auto with = [&](int record, int value, long double v) {
        std::string bytes = three;
        std::memcpy(bytes.data() + (record - 1) * kRecord + 10 * value, &v, 10);
        return bytes;
    };
    Spit(dir / "good.bin", three);
    Spit(dir / "empty.bin", "");
    Spit(dir / "zeros.bin", std::string(2 * kRecord, '\0'));
    Spit(dir / "cut.bin", three.substr(0, 2 * kRecord + 77));
    Spit(dir / "nan.bin", with(2, 0, std::numeric_limits<long double>::quiet_NaN()));
    Spit(dir / "negative.bin", with(3, 1, -0.5L));
    Spit(dir / "r0.bin", with(2, 0, 0.0L));
    Spit(dir / "small-r.bin", with(2, 0, 0.5L));
    Spit(dir / "huge-angle.bin", with(2, 1, std::numeric_limits<long double>::max()));
    struct Case {
        const char* file;
        int status;
        const char* reason;  // part of the one line on standard error
    };
    const Case cases[] = {
        {"good.bin", 0, ""},
        {"empty.bin", 3, "empty.bin: the file holds no records"},
        {"zeros.bin", 1, "Floating point division by zero at 0 degrees (record 2)"},
        {"/dev/zero", 1, "Floating point division by zero at 0 degrees (record 2)"},
        {"cut.bin", 3, "cut.bin: the file ends inside record 3 (77 of 1300 bytes)"},
        {"nan.bin", 3, "nan.bin: record 2: R is not a finite number"},
        {"negative.bin", 3, "negative.bin: record 3: angle is negative"},
        {"r0.bin", 1, "Floating point division by zero at 1 degrees (record 2)"},
        {"small-r.bin", 3, "small-r.bin: record 2: the sphere's radius is below 1"},
        {"huge-angle.bin", 3, "huge-angle.bin: record 2: angle too large for degrees"},
    };
    for (const Case& c : cases) {
        const std::string file = c.file;
        const CliResult runs[] = {
            Run("check --file " + file),
            Run("replay --file " + file),
            Run("export --file " + file + " --csv out.csv"),
            Run("certify --file " + file),
        };
        const char* names[] = {"check", "replay", "export", "certify"};
        for (int k = 0; k < 4; ++k) {
            const CliResult& r = runs[k];
            EXPECT_EQ(r.status, c.status) << names[k] << " " << file << ": " << r.err;
            if (c.status == 0) continue;
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << names[k] << " " << file << ": " << r.err;
            EXPECT_EQ(Reason(r.err), Reason(runs[0].err)) << names[k] << " " << file;
        }
        if (c.status != 0) {
            EXPECT_FALSE(fs::exists(dir / "out.csv")) << file;
        }
        fs::remove(dir / "out.csv");
    }
}

// A record with a radius far beyond any Star's that a sweep stores would
// need a proof at a precision that takes minutes: certify --file says so
// for that record at once, at the limit its help states, and goes on.
TEST_F(SweepReadersTest, CertifyRefusesARadiusAboveItsLimit) {
    const std::string three = Slurp(fs::path(TAVRIM_TEST_DATA) / "fuzz-corpus" / "first-three");
    const CliResult help = Run("certify --help");
    EXPECT_NE(help.out.find("above 2^64"), std::string::npos) << help.out;
    const long double huge[] = {0x1p2000L, std::numeric_limits<long double>::max()};
    for (const long double R : huge) {
        std::string bytes = three;
        std::memcpy(bytes.data() + kRecord, &R, 10);  // R of record 2
        Spit(dir / "huge.bin", bytes);
        const CliResult r = Run("certify --file huge.bin");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("   2   1.000000 deg  not certified: R = "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("is above 2^64 (about 1.8e19), the largest R certify proves"), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("3 records, 2 certified, 1 not"), std::string::npos) << r.out;
    }
}

#endif  // TAVRIM_CLI
