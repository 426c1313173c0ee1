// The coordinate report and one solved Star's raw state as JSON and CSV
// (star --state-json, --state-csv), reduced to
// 64-bit FNV-1a digests of their text. The digests were taken with a picture
// drawn, since the state a Star reports is the state its drawing leaves
// (point 40 is the drawing's scratch point).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace {

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using PinnedOutputTest = tavrim::testing::CliDirTest;

TEST_F(PinnedOutputTest, CoordinateReport) {
    const auto r = Run("report");
    ASSERT_EQ(r.status, 0) << r.err;
    int lines = 0;
    for (char c : r.out) lines += c == '\n';
    EXPECT_EQ(lines, 47);  // the result line, then the report's 46
    EXPECT_NE(r.out.find("\n40        0        0 0.972868 0.231359\n"), std::string::npos);
    EXPECT_EQ(Fnv1a(r.out), 0xD7254535C49935A6ull);
}

struct PinnedStar {
    const char* degrees;
    std::uint64_t json, csv;
};

class PinnedStarTest : public tavrim::testing::CliDirTest,
                       public ::testing::WithParamInterface<PinnedStar> {};

TEST_P(PinnedStarTest, JsonAndCsvWithAndWithoutPicture) {
    const PinnedStar& p = GetParam();
    const std::string star = std::string("star --degrees ") + p.degrees;
    const auto withPicture = Run(star + " --state-json --png star.png");
    ASSERT_EQ(withPicture.status, 0) << withPicture.err;
    EXPECT_EQ(Fnv1a(withPicture.out), p.json);
    const auto without = Run(star + " --state-json");
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(without.out, withPicture.out);

    ASSERT_EQ(Run(star + " --state-csv with.csv --png star.png").status, 0);
    EXPECT_EQ(Fnv1a(Slurp(dir / "with.csv")), p.csv);
    ASSERT_EQ(Run(star + " --state-csv without.csv").status, 0);
    EXPECT_EQ(Slurp(dir / "without.csv"), Slurp(dir / "with.csv"));
}

INSTANTIATE_TEST_SUITE_P(Angles, PinnedStarTest,
                         ::testing::Values(PinnedStar{"0", 0x1049A33FC8D9E572ull, 0x4CB623C52FD8B407ull},
                                           PinnedStar{"30", 0x10D5F50916FCB48Bull, 0x25835AB341CF4FD4ull},
                                           PinnedStar{"60", 0x887C5D5A840AC15Full, 0x6ACAF515829B1763ull}),
                         [](const auto& info) { return std::string("deg") + info.param.degrees; });

}  // namespace

#endif  // TAVRIM_CLI
