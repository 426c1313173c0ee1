// tavrim-cli star --state-csv, read back as a spreadsheet would read it.
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "app/commands.h"
#include "star/state.h"
#include "test_support.h"

#ifdef TAVRIM_CLI

using namespace tavrim;
namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> ReadCsv(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

// A number cell read back to the 80-bit value, or NaN if it is not one whole number.
Real Cell(const std::string& text) {
    char* end = nullptr;
    const Real v = std::strtold(text.c_str(), &end);
    return !text.empty() && *end == '\0' ? v : std::numeric_limits<Real>::quiet_NaN();
}

class CsvTest : public tavrim::testing::CliDirTest {
protected:
    CsvTest() { ws.memo.sink = [](const std::string&) {}; }
    Workspace ws;
    StarState& s = ws.star;
};

// Every value comes back as the very long double the computation left.
TEST_F(CsvTest, EveryValueReadsBackToTheStarsOwnBits) {
    const auto r = Run("star --degrees 30 --state-csv star.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    SearchStar(ws, 30.0L);  // the same computation in this process

    const auto rows = ReadCsv(dir / "star.csv");
    ASSERT_EQ(rows.size(), 1u + 41u + 41u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"kind", "n", "x", "y", "fi", "b"}));
    for (int n = 1; n <= 41; ++n) {
        const auto& p = rows[n];
        const auto& l = rows[41 + n];
        ASSERT_EQ(p.size(), 6u) << n;
        ASSERT_EQ(l.size(), 6u) << n;
        EXPECT_EQ(p[0], "point");
        EXPECT_EQ(p[1], std::to_string(n));
        EXPECT_EQ(Cell(p[2]), s.X[n]) << "point " << n << " x " << p[2];
        EXPECT_EQ(Cell(p[3]), s.Y[n]) << "point " << n << " y " << p[3];
        EXPECT_EQ(p[4] + p[5], "");
        EXPECT_EQ(l[0], "line");
        EXPECT_EQ(l[1], std::to_string(n));
        EXPECT_EQ(l[2] + l[3], "");
        EXPECT_EQ(Cell(l[4]), s.Fi[n]) << "line " << n << " fi " << l[4];
        EXPECT_EQ(Cell(l[5]), s.B[n]) << "line " << n << " b " << l[5];
    }
    // Without --json or --state-json the result line is printed as before.
    EXPECT_EQ(r.out.rfind("b3=", 0), 0u) << r.out;
}

TEST_F(CsvTest, ACsvThatCannotBeWrittenGivesStatusThree) {
    for (const char* option : {"--state-csv", "--csv"}) {
        for (const char* path : {"no-such-dir/star.csv", "/dev/full"}) {
            const auto r = Run(std::string("star --radius 1 ") + option + " " + path);
            EXPECT_EQ(r.status, 3) << option << " " << path;
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
        }
    }
}

}  // namespace

#endif  // TAVRIM_CLI
