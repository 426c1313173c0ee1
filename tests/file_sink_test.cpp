// The file behind every picture: whole or nothing under its name, the
// system's reason on failure, no temporary file left; and the encoders give
// the same bytes to a file as to memory.
#include "app/file_sink.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/workspace.h"
#include "cli_run.h"
#include "draw/canvas.h"
#include "draw/gif_writer.h"
#include "draw/png_writer.h"
#include "draw/vector_render.h"
#include "star/state.h"

using namespace tavrim;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Names in the folder other than `keep`.
std::vector<std::string> OthersIn(const fs::path& dir, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename() != keep) names.push_back(e.path().filename().string());
    }
    return names;
}

// Lowers the file-size limit for the test's lifetime; past it a write fails
// with EFBIG instead of the signal ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        ok_ = (saved_.rlim_max == RLIM_INFINITY || saved_.rlim_max >= bytes) && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

class FileSinkTest : public tavrim::testing::CliDirTest {};

TEST_F(FileSinkTest, TakesItsNameOnlyWhenFinished) {
    const fs::path path = dir / "a.bin";
    Spit(path, "the earlier file");
    {
        FileSink sink(path.string());
        ASSERT_EQ(sink.Error(), 0);
        ASSERT_TRUE(sink.Write("new bytes", 9));
        EXPECT_EQ(Slurp(path), "the earlier file");
        EXPECT_EQ(OthersIn(dir, "a.bin").size(), 1u);  // the temporary file beside it
    }
    // Never finished: the name keeps its file, the temporary one is gone.
    EXPECT_EQ(Slurp(path), "the earlier file");
    EXPECT_TRUE(OthersIn(dir, "a.bin").empty());

    FileSink sink(path.string());
    ASSERT_TRUE(sink.Write("0123456789", 10));
    // A container that writes its sizes last goes back over its bytes.
    EXPECT_EQ(sink.Seek(2, SEEK_SET), 2);
    ASSERT_TRUE(sink.Write("ab", 2));
    EXPECT_EQ(sink.Seek(0, SEEK_END), 10);
    ASSERT_EQ(sink.Finish(), 0);
    EXPECT_EQ(Slurp(path), "01ab456789");
    EXPECT_TRUE(OthersIn(dir, "a.bin").empty());
}

// Each way a file fails: the errno the encoders turn into the system's
// reason, the earlier file kept and nothing left beside it.
TEST_F(FileSinkTest, AFailureKeepsTheEarlierFileAndLeavesNoTemporaryOne) {
    const fs::path path = dir / "a.bin";
    const std::string big(1 << 20, 'x');  // larger than the sink's buffer
    {
        // A missing folder: at once.
        FileSink sink((dir / "missing" / "a.bin").string());
        EXPECT_EQ(sink.Error(), ENOENT);
        EXPECT_FALSE(sink.Write("x", 1));
        EXPECT_EQ(sink.Finish(), ENOENT);
    }
    {
        // A full disk: when the bytes reach it, at the latest at Finish.
        FileSink sink("/dev/full");
        sink.Write(big.data(), big.size());
        EXPECT_EQ(sink.Finish(), ENOSPC);
        EXPECT_STREQ(std::strerror(sink.Error()), "No space left on device");
    }
    EXPECT_TRUE(fs::exists("/dev/full"));  // a device is never removed
    for (const std::size_t size : {std::size_t{100}, big.size()}) {
        // The file-size limit, met in Finish (a small write the buffer held)
        // or in Write (a large one).
        Spit(path, "the earlier file");
        FileSizeLimit limit(64);
        if (!limit.ok()) GTEST_SKIP() << "cannot lower the file-size limit";
        FileSink sink(path.string());
        const bool written = sink.Write(big.data(), size);
        EXPECT_EQ(sink.Finish(), EFBIG) << size;
        EXPECT_EQ(written, size < (1u << 16)) << size;
        EXPECT_STREQ(std::strerror(sink.Error()), "File too large");
        EXPECT_EQ(Slurp(path), "the earlier file") << size;
        EXPECT_TRUE(OthersIn(dir, "a.bin").empty()) << size;
    }
}

// The encoders know nothing of files: the bytes a file gets are the bytes
// memory gets.
TEST_F(FileSinkTest, EncodersGiveAFileTheBytesTheyGiveMemory) {
    Canvas canvas(41, 41);
    canvas.SetBrushColour(clRed);
    canvas.Ellipse(2, 2, 39, 39);
    Workspace ws(50);
    ws.memo.sink = [](const std::string&) {};
    ComputeStar(ws, 1, 1.0L);  // the planar Star
    const StarState& planar = ws.star;
    const struct {
        const char* name;
        std::function<void(ByteSink&)> write;
    } cases[] = {
        {"a.png", [&](ByteSink& sink) { WritePng(canvas, sink, 40, 40, 96); }},
        {"a.gif",
         [&](ByteSink& sink) {
             // GifAnimation owns its sink; this one forwards to the case's.
             struct Forward final : ByteSink {
                 explicit Forward(ByteSink& to) : to_(to) {}
                 const std::string& Name() const override { return to_.Name(); }
                 int Error() const override { return to_.Error(); }
                 bool Write(const void* d, std::size_t n) override { return to_.Write(d, n); }
                 std::int64_t Seek(std::int64_t o, int w) override { return to_.Seek(o, w); }
                 int Finish() override { return to_.Finish(); }
                 ByteSink& to_;
             };
             GifAnimation gif(std::make_unique<Forward>(sink), 40, 40, 4);
             gif.AddFrame(canvas);
             gif.Close();
         }},
        {"a-print.png", [&](ByteSink& sink) { WriteStarPrintPng(planar, 50, PrintStyle{}, sink); }},
    };
    for (const auto& c : cases) {
        StringSink memory;
        c.write(memory);
        EXPECT_TRUE(memory.Finished()) << c.name;
        FileSink file((dir / c.name).string());
        c.write(file);
        EXPECT_EQ(Slurp(dir / c.name), memory.Bytes()) << c.name;
        EXPECT_GT(memory.Bytes().size(), 30u) << c.name;
    }
}

}  // namespace
