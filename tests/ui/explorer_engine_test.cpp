// The explorer computes and exports through the command line's Star job: at
// every angle `tavrim-cli star` accepts, the same Star, note and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../cli_run.h"
#include "app/star_angle.h"
#include "app/star_job.h"
#include "app/workspace.h"
#include "ui/explorer/explorer_engine.h"
#include "ui/explorer/explorer_export.h"

namespace tavrim::ui {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, with no newline translation. A file that cannot be opened gives an
// empty string, not an error.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stricter than ==: 0 and -0 differ, while a NaN matches a NaN with the same bits.
bool SameBits(Real a, Real b) {
    const RealBits p = BitsOfReal(a), q = BitsOfReal(b);
    return p.signExponent == q.signExponent && p.significand == q.significand;
}

using ExplorerEngineCliTest = tavrim::testing::CliDirTest;

TEST_F(ExplorerEngineCliTest, ComputesAndExportsTheCommandLinesStar) {
    // One engine serves all four angles while each gets a fresh Workspace below, so anything the
    // engine carried over from an earlier angle would show up as a difference.
    ExplorerEngine engine;
    for (const char* degrees : {"0.001", "0.05", "30.5", "89.99"}) {
        const ParsedAngle angle = ParseDegreesText(degrees);
        ASSERT_TRUE(angle.ok) << degrees;
        // Both sides write the same file names, so each angle has two directories, such as
        // cli-0.05 and ui-0.05.
        const fs::path cli = dir / (std::string("cli-") + degrees), ui = dir / (std::string("ui-") + degrees);
        fs::create_directories(cli);
        fs::create_directories(ui);
        // --json is given no file name: the JSON arrives in r.out, which is compared with the
        // exported s.json further down.
        const tavrim::testing::CliResult r = tavrim::testing::RunCliIn(
            cli, std::string("star --degrees ") + degrees + " --json --png s.png --svg s.svg --csv s.csv");
        ASSERT_EQ(r.status, 0) << degrees << ": " << r.err;

        // The Star shown: the command line's state and note.
        const ExplorerStar shown = engine.StarAt(angle.angle, false);
        Workspace ws(kDefaultDrawingScale);
        ws.memo.sink = [](const std::string&) {};
        StarRequest request;
        request.angle = angle.angle;
        const StarResult job = ComputeStarJob(ws, request);
        // The points and lines are numbered from 1, so element 0 is not compared.
        for (int n = 1; n <= 41; ++n) {
            EXPECT_TRUE(SameBits(shown.star.X[n], ws.star.X[n]) && SameBits(shown.star.Y[n], ws.star.Y[n]) &&
                        SameBits(shown.star.B[n], ws.star.B[n]) && SameBits(shown.star.Fi[n], ws.star.Fi[n]))
                << degrees << " " << n;
        }
        EXPECT_EQ(shown.raster.Pixels(), ws.canvas.Pixels()) << degrees;
        EXPECT_EQ(shown.note, job.note) << degrees;
        // Of the four angles only 30.5 has no note. Without this check, two empty notes would
        // satisfy the comparison above at the other three.
        EXPECT_EQ(shown.note.empty(), std::string(degrees) == "30.5") << degrees;
        if (!shown.note.empty()) {
            EXPECT_NE(r.out.find(shown.note), std::string::npos) << degrees;
        }

        // The export: the command line's bytes.
        StarExport e;
        // The export is given the angle, not the Star already computed. The label options keep
        // their defaults, to match a command line without --labels.
        e.angle = angle.angle;
        e.png = (ui / "s.png").string();
        e.svg = (ui / "s.svg").string();
        e.csv = (ui / "s.csv").string();
        e.json = (ui / "s.json").string();
        ExportStar(e);
        EXPECT_EQ(Slurp(ui / "s.json"), r.out) << degrees;
        for (const char* file : {"s.png", "s.svg", "s.csv"}) {
            EXPECT_EQ(Slurp(ui / file), Slurp(cli / file)) << degrees << " " << file;
        }
    }
}

}  // namespace
}  // namespace tavrim::ui
