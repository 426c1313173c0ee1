// tavrim-cli run as a user runs it: arguments in, text, files and an exit
// status out.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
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

// A newline ends a line rather than starting another, so "a\nb\n" gives two lines and an empty
// text none; blank lines in between are kept and counted.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Without a last newline `end` is npos, and substr cuts the huge count down to what is
        // left of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

using CliTest = tavrim::testing::CliDirTest;

using LongJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, long double>;

}  // namespace

TEST_F(CliTest, SweepThenReplayAndStarAgreeWithTheFile) {
    const CliResult sweep = Run("sweep --stop-after 82");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    // A record is 130 numbers of ten bytes: R, the angle, then x, y, b and fi for each k from 1 to
    // 32, so 2 + 4 * 32 = 130.
    EXPECT_EQ(fs::file_size(dir / "tav.bin"), 276u * 1300u);
    const auto lines = Lines(sweep.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "b3=0.279461, b11=-0.279461, b10=-0.10141, y2=0.79346, y31=-0.84012");
    EXPECT_EQ(sweep.err.find('\r'), std::string::npos);  // no progress bar off a terminal

    // Without --file the replay reads the tav.bin that the sweep has just left in the same scratch
    // directory, so the order of the two runs matters.
    const CliResult replay = Run("replay");
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, "276 records drawn\n");

    // The Star at 30 degrees is record 60 of the sweep, to the last bit.
    const CliResult star = Run("star --degrees 30 --state-json");
    ASSERT_EQ(star.status, 0) << star.err;
    // The numbers are parsed as long double; the library's default json type keeps doubles, which
    // would lose the low bits that the exact comparisons below depend on.
    const LongJson j = LongJson::parse(star.out);
    std::ifstream in(dir / "tav.bin", std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto value = [&](int i) {
        // Records are numbered from 1, so record 60 starts at byte 59 * 1300 = 76700, and number i
        // lies i * 10 bytes further on.
        return DecodeExtended(std::span<const std::uint8_t, 10>(bytes.data() + 59 * 1300 + i * 10, 10));
    };
    EXPECT_EQ(j["R"].get<long double>(), value(0));
    EXPECT_EQ(j["planar"].get<bool>(), false);
    // The JSON carries 41 points and lines but a record has room for 32 of each, so the loop below
    // ends at 32.
    ASSERT_EQ(j["points"].size(), 41u);
    ASSERT_EQ(j["lines"].size(), 41u);
    for (int k = 1; k <= 32; ++k) {
        // For k = 1 the four numbers are 2 to 5; for k = 32 they are 126 to 129, the last of the
        // record.
        EXPECT_EQ(j["points"][k - 1]["x"].get<long double>(), value(2 + 4 * (k - 1))) << k;
        EXPECT_EQ(j["points"][k - 1]["y"].get<long double>(), value(3 + 4 * (k - 1))) << k;
        EXPECT_EQ(j["lines"][k - 1]["b"].get<long double>(), value(4 + 4 * (k - 1))) << k;
        EXPECT_EQ(j["lines"][k - 1]["fi"].get<long double>(), value(5 + 4 * (k - 1))) << k;
    }
    EXPECT_EQ(j["b3"].get<long double>(), value(4 + 4 * 2));
}

TEST_F(CliTest, ReportPrintsFortySevenLines) {
    const CliResult r = Run("report");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[0], "b3=0.395196, b11=0.395196, b10=-0.133966, y2=0.858043, y31=-0.894679");
    EXPECT_EQ(lines[1], "A=1.2 accu=1E8");
}

TEST_F(CliTest, StarAndItsPicture) {
    const CliResult planar = Run("star --radius 1 --png planar.png");
    ASSERT_EQ(planar.status, 0) << planar.err;
    EXPECT_EQ(planar.out, "b3=0.279461, b11=-0.279461, b10=-0.10141, y2=0.79346, y31=-0.84012\n");
    EXPECT_GT(fs::file_size(dir / "planar.png"), 1000u);
    // Zero degrees must give the planar Star of radius 1, down to the same printed line.
    const CliResult zero = Run("star --degrees 0");
    EXPECT_EQ(zero.out, planar.out);
}

TEST_F(CliTest, BadArgumentsGiveOneLineAndStatusTwo) {
    // The refused values lie next to accepted ones: 0 degrees and radius 1 work in the test above.
    // NaN needs a case of its own because it compares false with any bound. Neither option and
    // both at once are refused too.
    const char* cases[] = {
        "star --degrees abc", "star --degrees 90",      "star --degrees -1", "star --radius 0.5",
        "star --radius nan",  "star",                   "sweep --bogus",     "star --degrees 1 --radius 2",
        "sweep --stop-after x", "frobnicate",
    };
    for (const char* args : cases) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(Lines(r.err).size(), 1u) << args << ": " << r.err;
        // rfind with position 0 can match only at the very start, so this checks the prefix.
        EXPECT_EQ(r.err.rfind("tavrim-cli", 0), 0u) << args;
    }
    const CliResult help = Run("star --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--degrees"), std::string::npos);
}

TEST_F(CliTest, FileProblemsAreReportedWithStatusThree) {
    // A sweep file that cannot be created.
    fs::create_directories(dir / "a-directory");
    // A directory cannot be opened for writing even by root, so this case does not depend on who
    // runs the tests.
    const CliResult notAFile = Run("sweep --file a-directory");
    EXPECT_EQ(notAFile.status, 3);
    EXPECT_NE(notAFile.err.find("a-directory"), std::string::npos) << notAFile.err;
    // A replay of a file that is not there.
    const CliResult missing = Run("replay --file nothing.bin");
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("nothing.bin"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "0 records drawn\n");
    // A file cut inside its second record: the first is drawn, the cut named.
    ASSERT_EQ(Run("sweep --stop-after 82").status, 0);
    // Record 1 stays whole, and 700 of the 1300 bytes of record 2 remain.
    fs::resize_file(dir / "tav.bin", 1300 + 700);
    const CliResult cut = Run("replay");
    EXPECT_EQ(cut.status, 3);
    EXPECT_EQ(cut.out, "1 records drawn\n");
    EXPECT_NE(cut.err.find("record 2"), std::string::npos) << cut.err;
    // A NaN in record 1.
    {
        // Opening with both in and out keeps the existing bytes, where out alone would empty the
        // file. The inner block closes the stream, so the change is on disk before the next
        // replay.
        std::fstream f(dir / "tav.bin", std::ios::in | std::ios::out | std::ios::binary);
        // Skipping R and the angle (20 bytes) and five numbers (x, y, b, fi of 1 and x of 2)
        // reaches byte 70; 8 more pass the mantissa.
        f.seekp(20 + 10 * 5 + 8);  // the exponent word of Y[2]
        // Stored low byte first this is 0x7FFF, an exponent of all ones. Y[2] is about 0.79346,
        // whose fraction bits are not all zero, so the result is a NaN and not an infinity.
        const char nanExponent[2] = {'\xFF', '\x7F'};
        f.write(nanExponent, 2);
    }
    // The file is still cut in record 2, but the replay must already stop at record 1, hence no
    // record drawn instead of one.
    const CliResult bad = Run("replay");
    EXPECT_EQ(bad.status, 3);
    EXPECT_EQ(bad.out, "0 records drawn\n");
    EXPECT_NE(bad.err.find("record 1"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("Y[2]"), std::string::npos) << bad.err;
}

#endif  // TAVRIM_CLI
