// tavrim-cli's closure table, polish, vector picture and check, run as a
// user runs them.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "output/extended_codec.h"
#include "cli_run.h"
#include "test_support.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using namespace tavrim;
using tavrim::testing::CliResult;

namespace {

// Trailing newlines are skipped first, so a blank line at the end does not count as the last. For
// text that is empty or all newlines, end is npos and the unsigned length wraps, which still
// yields an empty string.
std::string LastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

using AnalysisCliTest = tavrim::testing::CliDirTest;

using LongJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                      long double>;

}  // namespace

TEST_F(AnalysisCliTest, StarClosureBeforeAndAfterPolishAndTheResultLineUnchanged) {
    const CliResult plain = Run("star --degrees 0");
    ASSERT_EQ(plain.status, 0) << plain.err;

    const CliResult closure = Run("star --degrees 0 --closure --svg star.svg");
    ASSERT_EQ(closure.status, 0) << closure.err;
    // The closure report may add text only above the result line, which must match the plain run
    // to the character.
    EXPECT_EQ(LastLine(closure.out), LastLine(plain.out));
    EXPECT_NE(closure.out.find("    5  2 6 14 "), std::string::npos) << closure.out;
    EXPECT_NE(closure.out.find("   32  9 13 circle "), std::string::npos) << closure.out;
    EXPECT_NE(closure.out.find("worst: "), std::string::npos) << closure.out;
    std::ifstream svg(dir / "star.svg");
    std::string head;
    std::getline(svg, head);
    // rfind from position 0 can match only at the start; a missing file leaves head empty, which
    // gives npos and fails here.
    EXPECT_EQ(head.rfind("<?xml", 0), 0u);

    const CliResult polished = Run("star --degrees 0 --closure --polish");
    ASSERT_EQ(polished.status, 0) << polished.err;
    const std::string marker = "worst polished: ";
    const std::size_t at = polished.out.find(marker);
    ASSERT_NE(at, std::string::npos) << polished.out;
    EXPECT_LT(std::stold(polished.out.substr(at + marker.size())), 1e-16L) << polished.out;
    EXPECT_NE(polished.out.find("before"), std::string::npos);
}

TEST_F(AnalysisCliTest, SweepPassesTheDefaultCheckAndOnlyThePolishedOneAStricterOne) {
    const CliResult plain = Run("sweep --stop-after 82 --file plain.bin");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const CliResult polished = Run("sweep --stop-after 82 --polish --file polished.bin");
    ASSERT_EQ(polished.status, 0) << polished.err;
    // The sweep goes on from its own solutions: the memo is the same.
    EXPECT_EQ(polished.out, plain.out);
    EXPECT_EQ(fs::file_size(dir / "polished.bin"), fs::file_size(dir / "plain.bin"));

    // By default each record is held to the accuracy the search guarantees,
    // which the sweep's own file meets.
    const CliResult checkPlain = Run("check --file plain.bin");
    EXPECT_EQ(checkPlain.status, 0) << checkPlain.out;
    EXPECT_NE(LastLine(checkPlain.out).find("276 records, 0 over the accuracy of the search"), std::string::npos)
        << checkPlain.out;
    const CliResult strictPlain = Run("check --file plain.bin --max 1e-9");
    // Status 1 reports records over the limit, as opposed to 2 for bad arguments and 3 for a file
    // error; the same file has just passed the looser default.
    EXPECT_EQ(strictPlain.status, 1) << strictPlain.out;
    const CliResult checkPolished = Run("check --file polished.bin --max 1e-9");
    EXPECT_EQ(checkPolished.status, 0) << checkPolished.out;
    EXPECT_NE(LastLine(checkPolished.out).find("276 records, 0 over"), std::string::npos) << checkPolished.out;

    // A polished Star is the same whether the sweep or `star` polished it,
    // at the same R: record 60 is the Star at 30 degrees, polished at its
    // stored R, here typed as the exact decimal of that 80-bit value.
    std::ifstream in(dir / "polished.bin", std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto stored = [&](int index) {
        // Records are 1300 bytes, or 130 reals of 10 bytes, so record 60 starts at byte 59 * 1300
        // = 76700 and its real 12 at 76820.
        return DecodeExtended(std::span<const std::uint8_t, 10>(bytes.data() + 59 * 1300 + index * 10, 10));
    };
    char radius[96];
    // An 80-bit value between 1 and 2 has 63 fraction bits and so at most 64 significant decimal
    // digits; 70 print it exactly, and the program reads back the same bits.
    std::snprintf(radius, sizeof radius, "%.70Lg", stored(0));
    const CliResult star = Run(std::string("star --polish --state-json --radius ") + radius);
    ASSERT_EQ(star.status, 0) << star.err;
    // Numbers must be parsed as long double: the default json type would round them to double, and
    // the exact comparisons below could fail.
    const LongJson j = LongJson::parse(star.out);
    // Real 0 is R, and from real 2 on each point takes four, with Y at offset 1 and B at offset 2;
    // B[3] is thus real 12 and Y[31] real 123.
    EXPECT_EQ(j["b3"].get<long double>(), stored(2 + 4 * 2 + 2));
    EXPECT_EQ(j["y31"].get<long double>(), stored(2 + 4 * 30 + 1));
}

TEST_F(AnalysisCliTest, UsageAndFileErrors) {
    const struct {
        const char* args;
        int status;
    } cases[] = {
        {"check --file missing.bin", 3},
        {"check --max abc", 2},
        {"check --max -1", 2},
        {"star --degrees 30 --closure --json", 2},
        {"star --degrees 30 --closure --state-json", 2},
        {"star --degrees 30 --json --state-json", 2},
        {"star --degrees 0 --svg no/such/dir/star.svg", 3},
    };
    for (const auto& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    }
}

#endif  // TAVRIM_CLI
