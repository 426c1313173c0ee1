// Animations at any angles: the frames of WebM, MP4, animated WebP and GIF,
// counted and measured by independent readers.
#ifdef TAVRIM_CLI

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "app/animation.h"
#include "cli_run.h"
#include "picture_tools.h"

namespace {

using tavrim::testing::CliDirTest;
using tavrim::testing::ShellOutput;
using tavrim::testing::ToolInstalled;
using AnimateTest = CliDirTest;

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, which ReadWebp
// then reports as no animation and zero frames.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "frames width height" as ffprobe counts them by decoding every frame.
std::string Probe(const std::filesystem::path& dir, const std::string& file) {
    // The reply comes back as codec, width, height and frame count, for example "vp9,240,240,21",
    // whatever the order of the fields asked for. The tests compare with that order.
    int status = -1;
    std::string out = ShellOutput(dir,
                                  "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                  "stream=nb_read_frames,width,height,codec_name -of csv=p=0 " + file,
                                  &status);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // A failed run returns words that match no expected line, so the comparison in the test fails
    // and prints them.
    return status == 0 ? out : "ffprobe failed";
}

// Each byte goes through unsigned char first; otherwise a byte of 0x80 or more could be
// sign-extended and spoil the higher bytes. The caller must make sure that four bytes exist from
// `at` on.
std::uint32_t Le32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
// Le32 reads four bytes, so a zero is appended for the case where the three wanted bytes are the
// last ones; the mask then drops the fourth byte.
std::uint32_t Le24(const std::string& s, std::size_t at) { return Le32(s + '\0', at) & 0xFFFFFF; }

// An animated WebP's frame count and canvas size from its RIFF chunks.
struct WebpInfo {
    int frames = 0, width = 0, height = 0;
    bool animated = false;
};
// Walks the chunks after the 12-byte RIFF header. Data that is no WebP returns the zero defaults,
// which fail the expectations of the test without a separate error path.
WebpInfo ReadWebp(const std::string& s) {
    WebpInfo info;
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WEBP") != 0) return info;
    for (std::size_t at = 12; at + 8 <= s.size();) {
        const std::string tag = s.substr(at, 4);
        const std::uint32_t size = Le32(s, at + 4);
        // The 8-byte chunk header is followed by 10 bytes of VP8X data: flags at offset 8, width
        // at 12 to 14, height at 15 to 17. Hence 18 bytes must be present.
        if (tag == "VP8X" && at + 18 <= s.size()) {
            info.animated = (static_cast<unsigned char>(s[at + 8]) & 0x02) != 0;
            // The canvas sides are stored less one: 239 in the file means 240 pixels.
            info.width = static_cast<int>(Le24(s, at + 12)) + 1;
            info.height = static_cast<int>(Le24(s, at + 15)) + 1;
        }
        if (tag == "ANMF") ++info.frames;
        // Chunks are padded to an even length and the size field leaves the padding out: a size of
        // 5 moves on by 8 + 5 + 1 = 14 bytes. Without the last term the next tag would be read one
        // byte early.
        at += 8 + size + (size & 1);
    }
    return info;
}

TEST(AnimationAngles, ByStepAndByCount) {
    // Both ends belong to the list: 10 degrees in steps of 0.5 are 20 steps, so 21 angles.
    const auto steps = tavrim::AnglesByStep(10.0L, 20.0L, 0.5L);
    ASSERT_EQ(steps.size(), 21u);
    EXPECT_EQ(steps[20], 20.0L);
    // 33 steps of 0.3 reach 19.9 and a 34th would pass 20, so the end itself is left out rather
    // than added as a short step.
    EXPECT_EQ(tavrim::AnglesByStep(10.0L, 20.0L, 0.3L).size(), 34u);  // 19.9 last
    EXPECT_EQ(tavrim::AnglesByStep(0.0L, 1.0L, 0.1L).size(), 11u);    // 1.0 reached despite rounding
    const auto count = tavrim::AnglesByCount(10.0L, 20.0L, 5);
    ASSERT_EQ(count.size(), 5u);
    // Five angles leave four gaps of 2.5 degrees.
    EXPECT_EQ(count[1], 12.5L);
    EXPECT_EQ(count[4], 20.0L);
}

TEST_F(AnimateTest, VideosAndWebpHoldEveryFrameAtTheAskedSize) {
    if (!ToolInstalled("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    const auto r = Run("animate --from 10 --to 20 --step 0.5 --size 240 --style print --webm a.webm --mp4 a.mp4 "
                       "--webp a.webp");
    ASSERT_EQ(r.status, 0) << r.err;
    // The 21 frames are those of the first AnglesByStep case, and all three files come from one
    // run, so each writer must receive every frame.
    EXPECT_EQ(Probe(dir, "a.webm"), "vp9,240,240,21");
    EXPECT_EQ(Probe(dir, "a.mp4"), "h264,240,240,21");
    const WebpInfo webp = ReadWebp(Slurp(dir / "a.webp"));
    EXPECT_TRUE(webp.animated);
    EXPECT_EQ(webp.frames, 21);
    EXPECT_EQ(webp.width, 240);
    EXPECT_EQ(webp.height, 240);
    EXPECT_NE(r.err.find("21 frames written"), std::string::npos) << r.err;
}

// The raster style: the window's pixels, in a GIF as today and in a video.
TEST_F(AnimateTest, RasterFramesAndGif) {
    if (!ToolInstalled("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    const auto r = Run("animate --from 0 --to 30 --frames 4 --size 200 --gif a.gif --webm r.webm --fps 10");
    ASSERT_EQ(r.status, 0) << r.err;
    // With --frames the number given is the number of pictures, both ends included, so 4 is
    // expected in each file.
    EXPECT_EQ(Probe(dir, "a.gif"), "gif,200,200,4");
    EXPECT_EQ(Probe(dir, "r.webm"), "vp9,200,200,4");
}

TEST_F(AnimateTest, BadOptionsAreUsageErrors) {
    // One mistake per line, in order: neither step nor count, a zero step, an end at 95 degrees,
    // no output, a size of 301, a GIF in the mono style, an MP4 without background, and two
    // outputs under one name.
    for (const char* args : {"--from 10 --to 20 --webm a.webm", "--from 10 --to 20 --step 0 --webm a.webm",
                             "--from 10 --to 95 --step 1 --webm a.webm", "--from 10 --to 20 --step 1",
                             "--from 10 --to 20 --step 1 --webm a.webm --size 301",
                             "--from 10 --to 20 --step 1 --gif a.gif --style mono",
                             "--from 10 --to 20 --step 1 --mp4 a.mp4 --background none",
                             "--from 10 --to 20 --step 1 --webm a.webm --mp4 a.webm"}) {
        const auto r = Run(std::string("animate ") + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.err;
    }
    // Most cases name a.webm as an output, so its absence shows that they were refused before the
    // file was created.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.webm"));
}

TEST_F(AnimateTest, SweepHelpSaysWhatStopAfterDoes) {
    const auto r = Run("sweep --help");
    EXPECT_NE(r.out.find("82 degrees"), std::string::npos) << r.out;
}

}  // namespace

#endif  // TAVRIM_CLI
