// The sweep, the replay and the report run through a test front end.
#include "app/commands.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "output/extended_codec.h"
#include "output/sweep_record.h"
#include "star/constants.h"
#include "star/search.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;
namespace fs = std::filesystem;

namespace {

// Stands in for the user and the window: it answers the questions by a fixed rule and keeps what
// the commands report, so that a test can check it afterwards.
class ScriptedFrontEnd : public FrontEnd {
public:
    explicit ScriptedFrontEnd(Canvas& canvas) : canvas_(canvas) {}
    int noFromQuestion = 0;  // answer No to this question (1-based); 0: always Yes
    int questions = 0;
    int repaints = 0;
    std::vector<Real> degrees;
    // A copy of the picture, since the canvas itself is cleared and drawn on again before the
    // comparison.
    std::vector<Colour> pixelsAtRecord339;

    // The count goes up before the comparison, so the first question is number 1 and a
    // noFromQuestion of 0 never matches.
    bool AskContinue() override { return ++questions != noFromQuestion; }
    void RepaintImage() override { ++repaints; }
    // SweepWithoutAFileStillComputes depends on this yes to get past the file that cannot be
    // opened.
    bool ContinueWithoutFile(const SweepFileError&) override { return true; }
    void StarDrawn(int record, Real deg) override {
        degrees.push_back(deg);
        if (record == 339) pixelsAtRecord339 = canvas_.Pixels();
    }

private:
    Canvas& canvas_;
};

// Adds a scratch directory to the Star fixture. The process id in its name keeps test processes
// running side by side apart; tests within one process share the name, so each removes the
// directory when it ends.
class CommandsTest : public StarTest {
protected:
    void SetUp() override {
        StarTest::SetUp();
        dir_ = fs::temp_directory_path() / ("tavrim-commands-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        StarTest::TearDown();
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    std::vector<std::uint8_t> ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    Canvas& canvas = ws.canvas;
    fs::path dir_;
};

// The values inside the outer circle of a 401-wide canvas.
std::vector<Colour> InsideOuterCircle(const std::vector<Colour>& pixels) {
    // Pixels are stored in rows of 401. Row and column 400 may be left out of the loops, as they
    // lie 200 from the centre (200, 200) and the circle taken here has radius 199.
    std::vector<Colour> inside;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const long dx = x - 200, dy = y - 200;
            if (dx * dx + dy * dy < 199L * 199L) inside.push_back(pixels[y * 401 + x]);
        }
    return inside;
}

}  // namespace

TEST_F(CommandsTest, FullSweepStoresItsAnglesAndReplaysToTheLastStar) {
    ScriptedFrontEnd frontEnd(canvas);
    // The counter is global and keeps the largest value seen, so it is reset to measure this sweep
    // alone.
    g_maxTrials = 0;
    const SweepOutcome outcome = Sweep(ws, frontEnd, Path("tav.bin"));
    EXPECT_EQ(outcome.records, 339);
    EXPECT_EQ(frontEnd.questions, 65);
    // The trial cap lies far above what the whole sweep needs (25 trials).
    EXPECT_GT(g_maxTrials, 0u);
    // The cap has to stay at least a hundred times the largest need: 25 trials call for a cap of
    // 2500 or more.
    EXPECT_LE(g_maxTrials * 100, kTrialCap);
    ASSERT_EQ(memo.size() >= 2, true);
    EXPECT_EQ(memo[0], "b3=0.279461, b11=-0.279461, b10=-0.10141, y2=0.79346, y31=-0.84012");
    EXPECT_EQ(memo[1].rfind("b3=", 0), 0u);
    // After the two result lines only jump notes may follow.
    for (std::size_t i = 2; i < memo.size(); ++i) EXPECT_EQ(memo[i].rfind("!!!jump!iter=", 0), 0u);

    const auto bytes = ReadAll(Path("tav.bin"));
    ASSERT_EQ(bytes.size(), 339u * 1300u);
    // This is 1.0 in the ten-byte format, low byte first: mantissa 0x8000000000000000 with its
    // explicit leading one, then exponent 0x3FFF. The ten bytes not listed are zero and stand for
    // the angle 0.
    const std::uint8_t first[20] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_TRUE(std::equal(first, first + 20, bytes.begin()));

    // Every record's R is 1/sin of its angle; the angles follow the steps.
    int below50 = 0, to70 = 0, to90 = 0;
    Real previous = 0.0L;
    for (int r = 0; r < 339; ++r) {
        auto value = [&](int i) {
            return DecodeExtended(std::span<const std::uint8_t, 10>(bytes.data() + r * 1300 + i * 10, 10));
        };
        const Real R = value(0), angle = value(1);
        // Record 1 is the planar Star at angle 0, where 1/sin has no value, so it is checked
        // apart.
        if (r == 0) {
            EXPECT_EQ(R, 1.0L);
            EXPECT_EQ(angle, 0.0L);
            continue;
        }
        // Equality is exact: the same Div and Sin on the stored angle must give the stored R to
        // the last bit.
        EXPECT_EQ(R, Div(1.0L, Sin(angle))) << "record " << r + 1;
        EXPECT_GT(angle, previous);
        previous = angle;
        // The angle is a running sum, so a Star meant for 50 degrees may come out slightly above
        // it; the margin of 1e-9 below keeps it in its own band.
        const Real deg = angle / kPi * 180.0L;
        if (r == 1) {
            EXPECT_EQ(angle, kOneDegree);
        } else if (deg < 50.0L + 1e-9L) {
            ++below50;
        } else if (deg < 70.0L + 1e-9L) {
            ++to70;
        } else {
            ++to90;
        }
    }
    // Records 1 and 2 are 0 and 1 degrees. Half degrees to 50 make 49 / 0.5 = 98, quarters to 70
    // make 20 / 0.25 = 80, and eighths to 89.875 make 19.875 / 0.125 = 159; with the first two
    // that is 339.
    EXPECT_EQ(below50, 98);
    EXPECT_EQ(to70, 80);
    EXPECT_EQ(to90, 159);
    EXPECT_NEAR(frontEnd.degrees.back(), 89.875L, 1e-12L);

    // The replay draws every record and ends on the 89.875-degree Star.
    ASSERT_FALSE(frontEnd.pixelsAtRecord339.empty());
    // Starting from a cleared canvas ensures that the picture compared below comes from the replay
    // and not from the sweep.
    ws.ClearCanvas();
    const Canvas& replayCanvas = ws.canvas;
    ScriptedFrontEnd viewer(ws.canvas);
    EXPECT_EQ(Replay(ws, viewer, Path("tav.bin")), 339);
    EXPECT_EQ(viewer.repaints, 340);
    EXPECT_EQ(InsideOuterCircle(replayCanvas.Pixels()), InsideOuterCircle(frontEnd.pixelsAtRecord339));
}

TEST_F(CommandsTest, NoAtTheFirstQuestionStopsAt82Degrees) {
    ScriptedFrontEnd frontEnd(canvas);
    frontEnd.noFromQuestion = 1;
    // 70 degrees is record 180, and 12 degrees in steps of an eighth add 96, which makes 276.
    EXPECT_EQ(Sweep(ws, frontEnd, Path("tav.bin")).records, 276);
    EXPECT_EQ(frontEnd.questions, 1);
    EXPECT_EQ(ReadAll(Path("tav.bin")).size(), 276u * 1300u);
    EXPECT_NEAR(frontEnd.degrees.back(), 82.0L, 1e-12L);
}

TEST_F(CommandsTest, ReportAddsTheResultLineAndTheTable) {
    ScriptedFrontEnd frontEnd(canvas);
    // A line already there shows that the report appends: 1 + 47 gives 48, and the next sweep's
    // first line becomes memo[48].
    memo.push_back("earlier line");
    CoordinateReport(ws, frontEnd);
    ASSERT_EQ(memo.size(), 48u);
    EXPECT_EQ(memo[0], "earlier line");
    EXPECT_EQ(memo[1], "b3=0.395196, b11=0.395196, b10=-0.133966, y2=0.858043, y31=-0.894679");
    EXPECT_EQ(memo[2], "A=1.2 accu=1E8");
    // A sweep after the report searches again instead of keeping the
    // preset's unsolved values.
    ScriptedFrontEnd sweeper(canvas);
    sweeper.noFromQuestion = 1;
    Sweep(ws, sweeper, Path("after-report.bin"));
    EXPECT_EQ(memo[48], "b3=0.279461, b11=-0.279461, b10=-0.10141, y2=0.79346, y31=-0.84012");
}

TEST_F(CommandsTest, StarAtASweepAngleIsTheSweepsStar) {
    ScriptedFrontEnd frontEnd(canvas);
    frontEnd.noFromQuestion = 1;
    Sweep(ws, frontEnd, Path("tav.bin"));
    const auto bytes = ReadAll(Path("tav.bin"));
    // The workspace still holds what the sweep left at 82 degrees; a direct search for 30 degrees
    // must not be swayed by it.
    SearchStar(ws, 30.0L);
    const auto record60 = std::span<const std::uint8_t>(bytes.data() + 59 * 1300, 1300);
    const RecordBytes mine = EncodeRecord(s, Div(Fin(30.0L * kPi), 180.0L), 60);
    // R and every point and line to the bit (the angle is accumulated by the sweep).
    EXPECT_TRUE(std::equal(record60.begin(), record60.begin() + 10, mine.begin()));
    // Bytes 10 to 19, the angle, are left out of the comparison.
    EXPECT_TRUE(std::equal(record60.begin() + 20, record60.end(), mine.begin() + 20));
}

TEST_F(CommandsTest, SweepWithoutAFileStillComputes) {
    ScriptedFrontEnd frontEnd(canvas);
    frontEnd.noFromQuestion = 1;
    // The missing parent directory makes opening the file fail; the sweep must neither create it
    // nor lose a record.
    const SweepOutcome outcome = Sweep(ws, frontEnd, Path("no-such-dir/tav.bin"));
    EXPECT_EQ(outcome.records, 276);
    EXPECT_FALSE(fs::exists(Path("no-such-dir")));
}
