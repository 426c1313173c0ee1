// tavrim-cli's exports run as a user runs them: one Star as `star --json` and
// `--csv`, and a whole sweep file as rows with `export`.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/sweep_path.h"
#include "output/export_v1.h"
#include "output/extended_codec.h"
#include "output/sweep_record.h"
#include "star/closure.h"
#include "cli_run.h"
#include "tavrim_version.h"
#include "test_support.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using namespace tavrim;
using tavrim::testing::CliResult;

namespace {

using LongJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                      long double>;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!text.empty() && text.back() == sep) parts.push_back("");
    return parts;
}

Real Cell(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// Overwrites value `index` of record `record` (1-based) of a sweep file.
void PatchValue(const fs::path& file, int record, int index, Real value) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>((record - 1) * kRecordSize + 10 * index));
    const ExtendedBytes bytes = EncodeExtended(value);
    f.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class ExportCliTest : public tavrim::testing::CliDirTest {
protected:
    Workspace ws;
};

}  // namespace

// `star --json` and `--csv` are the export of the very Star the program
// computed, with its accuracy; the raw record has options of its own.
TEST_F(ExportCliTest, StarJsonAndCsvAreTheExport) {
    const CliResult r = Run("star --degrees 30 --json --csv star.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    SearchStar(ws, 30.0L);
    const StarExport e =
        BuildStarExport(ws.star, ExportMetadata{TAVRIM_VERSION, 30.0L, false, MeasureClosure(ws.star).worst});
    EXPECT_EQ(r.out, StarExportJson(e));
    EXPECT_EQ(Slurp(dir / "star.csv"), StarExportCsv(e));
    EXPECT_EQ(LongJson::parse(r.out)["format"], "tavrim-star");
}

// Every record becomes one row, in CSV and JSON Lines alike, holding the
// file's own values and the closure error `check` measures.
TEST_F(ExportCliTest, EveryRecordIsARowWithTheFilesValues) {
    ASSERT_EQ(Run("sweep --stop-after 82").status, 0);
    const CliResult r = Run("export --csv family.csv --jsonl family.jsonl");
    ASSERT_EQ(r.status, 0) << r.err;

    const auto csv = Split(Slurp(dir / "family.csv"), '\n');
    ASSERT_EQ(csv.size(), 1u + 276u + 1u);  // header, rows, the empty rest after the last newline
    EXPECT_EQ(csv[0], "record,mode,degrees,R,b3,b10,y2,y31,closure_error");
    const auto jsonl = Split(Slurp(dir / "family.jsonl"), '\n');
    ASSERT_EQ(jsonl.size(), 276u + 1u);

    // Record 1 is the planar Star, record 60 the Star at 30 degrees.
    const struct {
        int record;
        Real degrees;
        const char* mode;
    } cases[] = {{1, 0.0L, "planar"}, {60, 30.0L, "spherical"}};
    for (const auto& c : cases) {
        Workspace star;
        SearchStar(star, c.degrees);
        const StarState& s = star.star;
        const Real expected[] = {s.R, s.B[3], s.B[10], s.Y[2], s.Y[31], MeasureClosure(s).worst};

        const auto row = Split(csv[c.record], ',');
        ASSERT_EQ(row.size(), 9u) << csv[c.record];
        EXPECT_EQ(row[0], std::to_string(c.record));
        EXPECT_EQ(row[1], c.mode);
        EXPECT_NEAR(Cell(row[2]), c.degrees, 1e-15L);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Cell(row[3 + i]), expected[i]) << c.record << " column " << 3 + i;

        const LongJson j = LongJson::parse(jsonl[c.record - 1]);
        EXPECT_EQ(j["record"].get<int>(), c.record);
        EXPECT_EQ(j["mode"], c.mode);
        EXPECT_EQ(j["degrees"].get<long double>(), Cell(row[2]));
        const char* names[] = {"R", "b3", "b10", "y2", "y31", "closure_error"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(j[names[i]].get<long double>(), expected[i]) << names[i];
    }
}

// A damaged record whose closure error cannot be measured (here an
// overflowing line meets a far point: infinity over infinity) has none to
// give: an empty cell and null, so every line stays valid JSON.
TEST_F(ExportCliTest, AnUnmeasurableRecordLeavesItsErrorEmpty) {
    ASSERT_EQ(Run("sweep --stop-after 82").status, 0);
    PatchValue(dir / "tav.bin", 1, 2 + 4 * (5 - 1), 1e10L);   // X[5]
    PatchValue(dir / "tav.bin", 1, 5 + 4 * (6 - 1), 1e4930L);  // Fi[6], the slope of line 6
    const CliResult r = Run("export --csv f.csv --jsonl f.jsonl");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto row = Split(Split(Slurp(dir / "f.csv"), '\n')[1], ',');
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[8], "");
    EXPECT_TRUE(LongJson::parse(Split(Slurp(dir / "f.jsonl"), '\n')[0])["closure_error"].is_null());
}

TEST_F(ExportCliTest, BadArgumentsAndFiles) {
    ASSERT_EQ(Run("sweep --stop-after 82").status, 0);
    const std::string sweep = Slurp(dir / "tav.bin");
    fs::copy_file(dir / "tav.bin", dir / "cut.bin");
    fs::resize_file(dir / "cut.bin", 3 * kRecordSize - 1);
    fs::copy_file(dir / "tav.bin", dir / "negative.bin");
    PatchValue(dir / "negative.bin", 2, 1, -0.5L);
    fs::copy_file(dir / "tav.bin", dir / "huge.bin");
    PatchValue(dir / "huge.bin", 2, 1, std::numeric_limits<Real>::max());
    const struct {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"export", 2, "--csv"},
        {"export --csv tav.bin", 2, "--csv tav.bin is the same file as --file tav.bin"},
        {"export --jsonl ./tav.bin", 2, "--jsonl ./tav.bin is the same file as --file tav.bin"},
        {"export --csv out.txt --jsonl ./out.txt", 2, "the same file"},
        {"export --file missing.bin --csv out.csv", 3, "missing.bin"},
        {"export --file cut.bin --csv out.csv", 3, "record 3"},
        {"export --file negative.bin --csv out.csv", 3, "record 2: angle is negative"},
        {"export --file huge.bin --csv out.csv", 3, "record 2: angle too large"},
        {"export --csv no-such-dir/out.csv", 3, "no-such-dir/out.csv"},
        {"export --jsonl /dev/full", 3, "/dev/full"},
    };
    for (const auto& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    // Nothing is written from a file that could not be read whole, and the
    // sweep file is never touched.
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
    EXPECT_EQ(Slurp(dir / "tav.bin"), sweep);
}

#endif  // TAVRIM_CLI
