// The family as data: every point and line of every Star, computed at a
// range of angles as `star` computes them, or read from a sweep file; and
// the family sheet on paper.
#ifdef TAVRIM_CLI

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "picture_tools.h"

namespace {

using tavrim::testing::CliDirTest;
using tavrim::testing::ShellOutput;
using tavrim::testing::ToolInstalled;
using FamilyDataTest = CliDirTest;

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The page count pdfinfo prints, or -1.
int Pages(const std::string& info) {
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.push_back("");
    return cells;
}

// A JSON text as the export's JSON Lines hold it: without line breaks and
// the indentation after them.
std::string OneLine(const std::string& json) {
    std::string line;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '\n') {
            line += json[i];
            continue;
        }
        while (i + 1 < json.size() && json[i + 1] == ' ') ++i;
    }
    return line;
}

// The long tables and the JSON Lines at three angles hold what `star --json`
// gives at each, point for point, to the last digit.
TEST_F(FamilyDataTest, PointsAtThreeAnglesAreThoseOfStar) {
    const auto r = Run("export --from 0 --to 40 --step 20 --points p.csv --lines l.csv --stars s.jsonl --csv f.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto points = Lines(Slurp(dir / "p.csv"));
    const auto lines = Lines(Slurp(dir / "l.csv"));
    const auto stars = Lines(Slurp(dir / "s.jsonl"));
    ASSERT_EQ(points.at(0), "star,degrees,mode,id,n,mirror_of,x,y,sphere_x,sphere_y,sphere_z");
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(Lines(Slurp(dir / "f.csv")).size(), 4u);
    std::size_t row = 1, lineRow = 1;
    const char* degrees[] = {"0", "20", "40"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(degrees[k]);
        const auto star = Run(std::string("star --degrees ") + degrees[k] + " --json");
        ASSERT_EQ(star.status, 0) << star.err;
        EXPECT_EQ(stars[k], OneLine(star.out.substr(0, star.out.find_last_not_of('\n') + 1)));
        const auto j = nlohmann::json::parse(star.out);
        const std::string star_number = std::to_string(k + 1);
        for (const auto& p : j["points"]) {
            ASSERT_LT(row, points.size());
            const auto c = Cells(points[row++]);
            ASSERT_EQ(c.size(), 11u) << points[row - 1];
            EXPECT_EQ(c[0], star_number);
            EXPECT_EQ(c[2], j["mode"].get<std::string>());
            EXPECT_EQ(c[3], p["id"].get<std::string>());
            // The very digits of star --json, and the values they read as.
            const std::string id = "{\"id\": \"" + c[3] + "\", ";
            const auto at = star.out.find(id);
            ASSERT_NE(at, std::string::npos) << c[3];
            const std::string entry = star.out.substr(at, star.out.find('\n', at) - at);
            EXPECT_NE(entry.find("\"x\": " + c[6] + ", \"y\": " + c[7] + ","), std::string::npos)
                << points[row - 1] << "\n" << entry;
            EXPECT_DOUBLE_EQ(std::stod(c[6]), p["x"].get<double>()) << c[3];
            EXPECT_DOUBLE_EQ(std::stod(c[7]), p["y"].get<double>()) << c[3];
            if (p.contains("sphere")) {
                EXPECT_NE(entry.find("\"sphere\": [" + c[8] + ", " + c[9] + ", " + c[10] + "]"), std::string::npos)
                    << points[row - 1] << "\n" << entry;
            } else {
                EXPECT_EQ(c[8] + c[9] + c[10], "");
            }
        }
        for (const auto& l : j["lines"]) {
            ASSERT_LT(lineRow, lines.size());
            const auto c = Cells(lines[lineRow++]);
            EXPECT_EQ(c[0], star_number);
            EXPECT_EQ(c[3], l["id"].get<std::string>());
        }
    }
    EXPECT_EQ(row, points.size());
    EXPECT_EQ(lineRow, lines.size());
}

// The same tables from a sweep file, one Star per record.
TEST_F(FamilyDataTest, PointsOfASweepFile) {
    ASSERT_EQ(Run("sweep --stop-after 82").status, 0);
    const auto r = Run("export --points p.csv --stars s.jsonl --csv f.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    // The parameter table of the file is as before.
    ASSERT_EQ(Run("export --csv alone.csv").status, 0);
    EXPECT_EQ(Slurp(dir / "f.csv"), Slurp(dir / "alone.csv"));
    const auto stars = Lines(Slurp(dir / "s.jsonl"));
    const auto points = Lines(Slurp(dir / "p.csv"));
    ASSERT_GT(stars.size(), 1u);
    const auto last = Cells(points.back());
    EXPECT_EQ(last[0], std::to_string(stars.size()));
    const auto first = nlohmann::json::parse(stars.front());
    EXPECT_EQ(first["mode"], "planar");
}

TEST_F(FamilyDataTest, BadFamilyOptionsAreUsageErrors) {
    for (const char* args : {"--from 10 --to 20 --points p.csv", "--from 10 --to 5 --step 1 --points p.csv",
                             "--from 10 --to 20 --step 0 --points p.csv", "--polish --points p.csv",
                             "--from 10 --to 20 --step 1 --points p.csv --lines p.csv"}) {
        const auto r = Run(std::string("export ") + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.err;
    }
}

// Twelve Stars a page, each captioned; one Star per page with its table.
TEST_F(FamilyDataTest, FamilySheetIsCaptioned) {
    if (!ToolInstalled("pdftotext") || !ToolInstalled("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
    auto r = Run("sheet --from 5 --to 60 --step 5 --pdf grid.pdf --columns 3 --rows 4");
    ASSERT_EQ(r.status, 0) << r.err;
    int status = -1;
    const std::string info = ShellOutput(dir, "pdfinfo grid.pdf", &status);
    EXPECT_EQ(Pages(info), 1) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts"), std::string::npos) << info;
    const std::string text = ShellOutput(dir, "pdftotext grid.pdf -", &status);
    ASSERT_EQ(status, 0);
    for (int d = 5; d <= 60; d += 5) {
        EXPECT_NE(text.find("D = " + std::to_string(d) + "\u00B0"), std::string::npos) << d << "\n" << text;
    }
    EXPECT_NE(text.find("b3 = "), std::string::npos);
    EXPECT_NE(text.find("y31 = "), std::string::npos);

    r = Run("sheet --from 0 --to 30 --count 2 --pdf pages.pdf --star-per-page");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pages(ShellOutput(dir, "pdfinfo pages.pdf", &status)), 2);
    const std::string pages = ShellOutput(dir, "pdftotext -layout pages.pdf -", &status);
    EXPECT_NE(pages.find("planar, R = 1"), std::string::npos) << pages;
    EXPECT_NE(pages.find("D = 30\u00B0, R = 2"), std::string::npos) << pages;
    EXPECT_NE(pages.find("35'"), std::string::npos) << pages;  // a row of the table of points
}

}  // namespace

#endif  // TAVRIM_CLI
