// The explorer's export writes the numbers its view shows: the points', the
// lines', both or none, on the SVG and on the raster PNG alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../cli_run.h"
#include "app/star_angle.h"
#include "ui/explorer/explorer_export.h"

namespace tavrim::ui {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ExplorerExportLabels, TheNumbersShownAreTheNumbersWritten) {
    const fs::path dir = fs::temp_directory_path() / ("tavrim-export-labels-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        bool points, lines;
        const char* cliLabels;  // the same picture from the command line, where there is one
    };
    for (const Case c : {Case{false, false, ""}, Case{true, false, nullptr}, Case{false, true, nullptr},
                         Case{true, true, " --labels"}}) {
        StarExport e;
        e.angle = StarAngle{false, "30", 30.0L};
        e.pointLabels = c.points;
        e.lineLabels = c.lines;
        e.svg = (dir / "s.svg").string();
        e.png = (dir / "s.png").string();
        ExportStar(e);
        const std::string svg = Slurp(dir / "s.svg");
        const std::string at = std::to_string(c.points) + std::to_string(c.lines);
        // Points' numbers in black, lines' in dark green.
        EXPECT_EQ(svg.find("fill=\"#000000\">31</text>") != std::string::npos, c.points) << at;
        EXPECT_EQ(svg.find("fill=\"#007000\">18</text>") != std::string::npos, c.lines) << at;
        if (!c.points && !c.lines) {
            EXPECT_EQ(svg.find("<text"), std::string::npos);
        }
        if (c.cliLabels != nullptr) {
            const fs::path cli = dir / "cli";
            fs::create_directories(cli);
            ASSERT_EQ(tavrim::testing::RunCliIn(cli, std::string("star --degrees 30 --png s.png --svg s.svg") +
                                                         c.cliLabels)
                          .status,
                      0);
            EXPECT_EQ(Slurp(dir / "s.png"), Slurp(cli / "s.png")) << at;
            EXPECT_EQ(svg, Slurp(cli / "s.svg")) << at;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tavrim::ui
