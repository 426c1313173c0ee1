// The whole sweep and its replay, to the bit: the sweep file, the memo lines
// and every frame drawn are reduced to 64-bit FNV-1a digests and compared
// with digests stored here.
//
// The stored digests were taken from the straightforward code path, before
// any caching of sines and cosines or other speed work: an optimisation that
// changes a single bit of a record, a memo line or a pixel fails this test.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands.h"
#include "draw/canvas.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;
namespace fs = std::filesystem;

namespace {

class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Hashes the whole canvas each time a Star has been drawn.
class FrameDigestFrontEnd : public FrontEnd {
public:
    explicit FrameDigestFrontEnd(const Canvas& canvas) : canvas_(canvas) {}
    Fnv1a frames;
    int drawn = 0;

    bool AskContinue() override { return true; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return false; }
    void StarDrawn(int record, Real) override {
        ++drawn;
        frames.Add(&record, sizeof record);
        const auto& pixels = canvas_.Pixels();
        frames.Add(pixels.data(), pixels.size() * sizeof(Colour));
    }

private:
    const Canvas& canvas_;
};

std::string Hex(std::uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(v));
    return text;
}

class BitExactTest : public StarTest {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tavrim-bitexact-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(BitExactTest, SweepFileMemoAndFramesAreThoseOfTheStraightforwardCode) {
    const std::string path = (dir_ / "tav.bin").string();

    FrameDigestFrontEnd sweeper(ws.canvas);
    ASSERT_EQ(Sweep(ws, sweeper, path).records, 339);
    EXPECT_EQ(sweeper.drawn, 339);

    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 339u * 1300u);
    Fnv1a file;
    file.Add(bytes.data(), bytes.size());

    Fnv1a lines;
    for (const std::string& line : memo) {
        lines.Add(line.data(), line.size());
        lines.Add("\n", 1);
    }

    ws.ClearCanvas();  // the replay on a fresh image
    FrameDigestFrontEnd viewer(ws.canvas);
    ASSERT_EQ(Replay(ws, viewer, path), 339);

    EXPECT_EQ(Hex(file.Value()), "0x16578CC45386EF4D") << "sweep file";
    EXPECT_EQ(memo.size(), 29u) << "memo lines";
    EXPECT_EQ(Hex(lines.Value()), "0xA6ABF239E2BB77E8") << "memo";
    EXPECT_EQ(Hex(sweeper.frames.Value()), "0xEF3648C9DBACB3A5") << "sweep frames";
    EXPECT_EQ(Hex(viewer.frames.Value()), "0x3E6BC19DF6748A68") << "replay frames";
}
