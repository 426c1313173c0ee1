// The Star job draws its raster only where something shows it: a raster
// PNG, or a window (a workspace that holds pixels). The vector pictures and
// the data get the same Star, the same state, at no raster's cost, and the
// raster it does draw is the one the straightforward path draws.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/exact_polish.h"
#include "app/star_angle.h"
#include "app/star_job.h"
#include "app/workspace.h"
#include "cli_run.h"
#include "draw/draw_star.h"
#include "exact/interruption.h"
#include "output/star_csv.h"

namespace tavrim {
namespace {

// The Star at `degrees` as the job drew it before it could leave the raster
// out: reached, drawn on the workspace's canvas, polished and drawn again.
void Straightforward(Workspace& ws, const char* degrees, bool polish) {
    const StarAngle angle = ParseDegreesText(degrees).angle;
    SearchStar(ws, angle.value);
    if (polish) {
        PolishExactly(ws.star, ExactAngleOf(ws.star, angle));
        ws.ClearCanvas();
        DrawStar(ws.star, ws.canvas);
    }
}

TEST(StarJobRaster, OnlyARasterOutputOrAWindowGetsTheRaster) {
    const struct {
        const char* what;
        void (*ask)(StarOutputs&);
        CanvasPixels held;
        bool raster;
    } cases[] = {
        {"svg", [](StarOutputs& o) { o.svg = "s.svg"; }, CanvasPixels::None, false},
        {"pdf", [](StarOutputs& o) { o.pdf = "s.pdf"; }, CanvasPixels::None, false},
        {"print-style png", [](StarOutputs& o) { o.png = "s.png", o.printStyle = true; }, CanvasPixels::None, false},
        {"csv and json", [](StarOutputs& o) { o.csv = "s.csv", o.json = "s.json"; }, CanvasPixels::None, false},
        {"raster png", [](StarOutputs& o) { o.png = "s.png"; }, CanvasPixels::None, true},
        {"a window", [](StarOutputs&) {}, CanvasPixels::Held, true},
    };
    for (const int scale : {100, 200}) {
        for (const char* degrees : {"0", "30"}) {
            for (const bool polish : {false, true}) {
                Workspace reference(scale);
                reference.memo.sink = [](const std::string&) {};
                Straightforward(reference, degrees, polish);
                for (const auto& c : cases) {
                    const std::string where = std::string(c.what) + " at " + degrees + " degrees, scale " +
                                              std::to_string(scale) + (polish ? ", polished" : "");
                    StarRequest request;
                    request.angle = ParseDegreesText(degrees).angle;
                    request.scale = scale;
                    request.polish = polish;
                    c.ask(request.outputs);
                    Workspace ws(scale, c.held);
                    ws.memo.sink = [](const std::string&) {};
                    ComputeStarJob(ws, request);
                    EXPECT_EQ(StarCsv(ws.star), StarCsv(reference.star)) << where;
                    EXPECT_EQ(ws.canvas.Width(), reference.canvas.Width()) << where;
                    ASSERT_EQ(ws.canvas.HasPixels(), c.raster) << where;
                    if (c.raster) {
                        EXPECT_TRUE(ws.canvas.Pixels() == reference.canvas.Pixels()) << where;
                    }
                }
            }
        }
    }
}

// A window's workspace computes one Star after another; a Star that fails
// leaves its canvas with pixels, so the next one is drawn.
TEST(StarJobRaster, AWindowKeepsItsPixelsThroughAFailure) {
    Workspace ws(kDefaultDrawingScale);
    ws.memo.sink = [](const std::string&) {};
    StarRequest request;
    request.angle = ParseDegreesText("0.05").angle;  // reached by continuation, which a stop ends
    exact::SetStopRequest([] { return true; });
    EXPECT_THROW(ComputeStarJob(ws, request), exact::Stopped);
    exact::SetStopRequest(nullptr);
    EXPECT_TRUE(ws.canvas.HasPixels());
    request.angle = ParseDegreesText("30").angle;
    ComputeStarJob(ws, request);
    ASSERT_TRUE(ws.canvas.HasPixels());
    Workspace reference(kDefaultDrawingScale);
    reference.memo.sink = [](const std::string&) {};
    Straightforward(reference, "30", false);
    EXPECT_TRUE(ws.canvas.Pixels() == reference.canvas.Pixels());
}

#if defined(TAVRIM_CLI) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

// End to end: with the data segment limited to less than the raster at 4000
// pixels per unit would take (8001 x 8001 pixels of 4 bytes, 256 MB), the
// vector pictures at that scale are still made.
TEST(StarJobRaster, VectorPicturesAtTheLargestScaleNeedNoRasterMemory) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tavrim-vector-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const testing::CliResult r = testing::SpawnCliIn(
        dir, {"star", "--degrees", "30", "--scale", "4000", "--svg", "s.svg", "--pdf", "s.pdf"},
        [] {
            const rlimit limit{200u << 20, 200u << 20};
            setrlimit(RLIMIT_DATA, &limit);
        });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "s.svg"));
    EXPECT_TRUE(std::filesystem::exists(dir / "s.pdf"));
    std::filesystem::remove_all(dir);
}

#endif

}  // namespace
}  // namespace tavrim
