// The animated GIF: what giflib reads back from the writer and from
// tavrim-cli's --gif.
#include "draw/gif_writer.h"

#include <gif_lib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_run.h"
#include "draw/draw_star.h"
#include "app/commands.h"
#include "app/file_sink.h"
#include "output/sweep_file.h"
#include "picture_tools.h"
#include "star/constants.h"
#include "test_support.h"

using namespace tavrim;
namespace fs = std::filesystem;

namespace {

// What a GIF file holds once read back, with palette indices already turned into colours so that
// frames compare directly with canvas pixels.
struct Decoded {
    int width = 0, height = 0;
    std::vector<Colour> palette;
    bool loops = false;  // NETSCAPE2.0 block with a loop count of 0
    std::vector<int> delays;
    std::vector<std::vector<Colour>> frames;  // each width x height, row by row
};

// Reads the whole file through giflib and checks on the way that each frame covers the full
// screen. A file that cannot be opened is recorded as a failure and gives an empty Decoded, so the
// caller's own checks still run. The checks here are EXPECT, since gtest's ASSERT cannot be used
// in a function that returns a value.
Decoded Decode(const std::string& path) {
    Decoded d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << path << ": " << GifErrorString(error);
        return d;
    }
    // ImageCount and SavedImages are filled by this call, so it has to come before the loop over
    // the frames.
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            // Packed as 0xRRGGBB: red 255 with no green or blue gives 0xFF0000. Each byte is
            // widened to Colour before it is shifted.
            d.palette.push_back(Colour{c.Red} << 16 | Colour{c.Green} << 8 | c.Blue);
        }
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& im = gif->SavedImages[i];
        // giflib keeps the application block and its data as two neighbouring entries, so blocks
        // are looked at in pairs and the loop stops one short of the end.
        for (int k = 0; k + 1 < im.ExtensionBlockCount; ++k) {
            const ExtensionBlock& app = im.ExtensionBlocks[k];
            const ExtensionBlock& data = im.ExtensionBlocks[k + 1];
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
                std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3) {
                // The data is the sub-block id 1, then the loop count as two bytes, low byte
                // first; a count of zero means repeat for ever.
                d.loops = data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
            }
        }
        GraphicsControlBlock gcb{};
        // The delay is in hundredths of a second; -1 marks a frame with no graphics control block,
        // which no expected list contains.
        d.delays.push_back(DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : -1);
        // With every frame at the origin and as large as the screen, a frame's raster is the whole
        // picture and nothing has to be composed from earlier frames.
        EXPECT_EQ(im.ImageDesc.Left, 0);
        EXPECT_EQ(im.ImageDesc.Top, 0);
        EXPECT_EQ(im.ImageDesc.Width, d.width);
        EXPECT_EQ(im.ImageDesc.Height, d.height);
        std::vector<Colour> frame;
        for (int p = 0; p < im.ImageDesc.Width * im.ImageDesc.Height; ++p) {
            // at() throws on an index beyond the palette, so a bad index cannot pass as a colour.
            frame.push_back(d.palette.at(im.RasterBits[p]));
        }
        d.frames.push_back(std::move(frame));
    }
    // Closing frees giflib's images and colour map; everything needed has been copied into d by
    // now.
    DGifCloseFile(gif, &error);
    return d;
}

// The top-left width x height pixels of a canvas, row by row.
std::vector<Colour> Square(const Canvas& c, int width, int height) {
    std::vector<Colour> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(c.Pixel(x, y));
    return out;
}

class GifTest : public tavrim::testing::CliDirTest {
protected:
    std::string Path(const char* name) const { return (dir / name).string(); }
};

TEST_F(GifTest, FramesComeBackWithThePaletteTheDelayAndTheLoop) {
    Canvas canvas(7, 6);
    canvas.SetBrushColour(clRed);
    canvas.Rectangle(1, 1, 4, 4);  // black outline, red inside
    // The animation is smaller than the 7 x 6 canvas, so its frames must be the top-left 5 x 4
    // pixels.
    GifAnimation gif(OpenFileSink(Path("a.gif")), 5, 4, 7);
    gif.AddFrame(canvas);
    // Taken before the canvas is changed, to show that the first frame keeps what was drawn when
    // it was added.
    const std::vector<Colour> first = Square(canvas, 5, 4);
    canvas.SetBrushColour(clBlue);
    // The fill stops at the black outline, so only the inside turns from red to blue.
    canvas.FloodFill(2, 2, clBlack);
    gif.AddFrame(canvas);
    // Must come before Decode: a file sink gives the file its name only when it is finished.
    gif.Close();
    EXPECT_EQ(gif.Frames(), 2);

    const Decoded d = Decode(Path("a.gif"));
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.height, 4);
    // One palette serves both frames: it lists blue although the first frame has none, and red
    // although the second has none.
    EXPECT_EQ(d.palette, (std::vector<Colour>{clWhite, clBlack, clRed, clBlue}));
    EXPECT_TRUE(d.loops);
    EXPECT_EQ(d.delays, (std::vector<int>{7, 7}));
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_EQ(d.frames[0], first);
    EXPECT_EQ(d.frames[1], Square(canvas, 5, 4));
    EXPECT_EQ(canvas.Pixel(2, 2), clBlue);
}

TEST_F(GifTest, FrameDelayIsTheNearestHundredthOfASecond) {
    // The delay is 100 / fps rounded: 3 fps gives 33.3 and so 33, 7 fps gives 14.3 and so 14.
    const int cases[][2] = {{1, 100}, {3, 33}, {7, 14}, {25, 4}, {30, 3}, {100, 1}};
    for (const auto& [fps, delay] : cases) EXPECT_EQ(GifFrameDelay(fps), delay) << fps << " fps";
    EXPECT_THROW(GifFrameDelay(0), std::invalid_argument);
}

// A file that cannot be created fails at once, a full disk when the frames
// reach it; either way the message names the file and the reason.
TEST_F(GifTest, WriteFailuresNameThePathAndTheReason) {
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{Path("no-such-dir/a.gif"), "No such file or directory"},
                 {"/dev/full", "No space left on device"}};
    Canvas canvas(400, 400);
    for (const auto& c : cases) {
        try {
            // Opened inside the try, because the missing folder already fails here, before any
            // frame is added.
            GifAnimation gif(OpenFileSink(c.path), 400, 400, 4);
            gif.AddFrame(canvas);
            gif.Close();
            // Reached only if nothing was thrown, which is itself the failure.
            ADD_FAILURE() << c.path << ": written";
        } catch (const GifWriteError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(fs::exists("/dev/full"));  // a device is never removed
}

// The format needs an image: an animation without frames leaves no file.
TEST_F(GifTest, AColourOutsideThePaletteWritesNothingOfTheFrame) {
    Canvas canvas(4, 4);
    canvas.SetBrushColour(0x808080);
    // The canvas has no black border to stop the fill, so the grey spreads from (1, 1) over the
    // canvas.
    canvas.FloodFill(1, 1, clBlack);
    GifAnimation gif(OpenFileSink(Path("grey.gif")), 4, 4, 4);
    EXPECT_THROW(gif.AddFrame(canvas), std::invalid_argument);
    // A canvas narrower than the animation is refused, though a larger one is cropped.
    EXPECT_THROW(gif.AddFrame(Canvas(3, 4)), std::invalid_argument);
    // Neither refused frame counts, so the animation closes empty and no file appears under the
    // name.
    gif.Close();
    EXPECT_EQ(gif.Frames(), 0);
    EXPECT_FALSE(fs::exists(Path("grey.gif")));
}

#ifdef TAVRIM_CLI

// A sweep file of the planar Star, 1 and 30 degrees, written in process.
void WriteShortSweepFile(const std::string& path) {
    Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    SweepFile file = SweepFile::CreateForWriting(path);
    ComputeStar(ws, 1, 1.0L);
    WriteRecord(file, ws.star, 0.0L);
    // The argument is 1 / sin of the angle, about 57.3 at one degree; it has no value at zero, and
    // the planar Star above is given 1 instead.
    ComputeStar(ws, 1, Div(1.0L, Sin(kOneDegree)));
    WriteRecord(file, ws.star, kOneDegree);
    SearchStar(ws, 30.0L);
    // Records carry their angle in radians: 30 degrees is written as 30 * pi / 180.
    WriteRecord(file, ws.star, Div(Fin(30.0L * kPi), 180.0L));
    file.Close();
}

// Stands in for the user in an in-process replay: it always agrees to continue, so the replay can
// reach the last record, and never agrees to go on without the file.
class Drawn : public FrontEnd {
public:
    bool AskContinue() override { return true; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return false; }
};

// One frame per record at the scale asked for, the last one the replay's
// own drawing.
TEST_F(GifTest, ReplayAnimationHasEveryRecordAtTheScaleAndRate) {
    const std::string file = Path("short.bin");
    WriteShortSweepFile(file);
    const auto r = Run("replay --file short.bin --gif anim.gif --scale 60 --fps 50");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3 records drawn\n");

    // The same scale as the command's, so that this canvas and the animation's frames have equal
    // size: 120 pixels a side for scale 60.
    Workspace ws(60);
    const Canvas& canvas = ws.canvas;
    Drawn frontEnd;
    ASSERT_EQ(Replay(ws, frontEnd, file), 3);

    const Decoded d = Decode(Path("anim.gif"));
    EXPECT_EQ(d.width, 120);
    EXPECT_EQ(d.height, 120);
    EXPECT_TRUE(d.loops);
    // 50 frames a second is 100 / 50 = 2 hundredths each.
    EXPECT_EQ(d.delays, (std::vector<int>{2, 2, 2}));
    ASSERT_EQ(d.frames.size(), 3u);
    // After Replay the canvas still shows the last record, so it can be compared with the last
    // frame only.
    EXPECT_EQ(d.frames[2], Square(canvas, 120, 120));
    // Guards against a writer that repeats one picture for every record.
    EXPECT_NE(d.frames[0], d.frames[2]);
}

// The replay writes the same frames to the video writers: one per record,
// at the raster's size, and nothing under a name when a write fails.
TEST_F(GifTest, ReplayVideosHoldEveryRecord) {
    if (!tavrim::testing::ToolInstalled("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string file = Path("short.bin");
    WriteShortSweepFile(file);
    const auto r = Run("replay --file short.bin --scale 60 --fps 10 --webm r.webm --mp4 r.mp4 --webp r.webp");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"r.webm", "r.mp4"}) {
        int status = -1;
        // ffprobe decodes and counts the frames; its line reads width, height, frames. The line
        // ending is stripped below so that the text compares exactly.
        std::string probe = tavrim::testing::ShellOutput(
            dir, std::string("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                             "stream=width,height,nb_read_frames -of csv=p=0 ") + name, &status);
        while (!probe.empty() && (probe.back() == '\n' || probe.back() == '\r')) probe.pop_back();
        EXPECT_EQ(probe, "120,120,3") << name;
    }
    // An animated WebP holds one ANMF chunk per frame.
    std::ifstream webp(Path("r.webp"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(webp)), {});
    int frames = 0;
    for (auto at = bytes.find("ANMF"); at != std::string::npos; at = bytes.find("ANMF", at + 4)) ++frames;
    EXPECT_EQ(frames, 3);

    // The GIF's own path is good, yet it must not appear either: one output that fails takes the
    // others with it.
    const auto failed = Run("replay --file short.bin --scale 60 --gif ok.gif --webm no-such-dir/r.webm");
    EXPECT_EQ(failed.status, 3);
    EXPECT_NE(failed.err.find("no-such-dir/r.webm"), std::string::npos) << failed.err;
    EXPECT_FALSE(fs::exists(Path("ok.gif")));
}

TEST_F(GifTest, SweepAnimationHasAFramePerRecord) {
    const auto r = Run("sweep --stop-after 82 --gif sweep.gif");
    ASSERT_EQ(r.status, 0) << r.err;
    const Decoded d = Decode(Path("sweep.gif"));
    EXPECT_EQ(d.width, 400);
    EXPECT_EQ(d.height, 400);
    EXPECT_EQ(d.frames.size(), 276u);
    // With no --fps given, the delay is the one GifFrameDelay gives for 25 frames a second.
    EXPECT_EQ(d.delays.front(), 4);
}

TEST_F(GifTest, AnAnimationThatCannotBeWrittenEndsTheCommandWithStatusThree) {
    const auto r = Run("sweep --gif no-such-dir/sweep.gif");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("no-such-dir/sweep.gif"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "tav.bin"));  // refused before the sweep began
}

TEST_F(GifTest, BadAnimationArgumentsAreUsageErrors) {
    // In turn: a rate below and one above the range, a rate that is not whole, a rate with no
    // animation to apply it to, and two options without their file name.
    for (const char* args : {"replay --gif a.gif --fps 0", "replay --gif a.gif --fps 101",
                             "replay --gif a.gif --fps 2.5", "replay --fps 10", "sweep --gif",
                             "sweep --webm"}) {
        const auto r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        // rfind from position 0 can match only at the start, so this asks that the message begin
        // with the program's name.
        EXPECT_EQ(r.err.rfind("tavrim-cli", 0), 0u) << args << ": " << r.err;
    }
}

#endif  // TAVRIM_CLI

}  // namespace
