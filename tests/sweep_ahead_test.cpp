// The sweep that computes its next Stars on a second thread against the
// same sweep on one thread: every memo line, every call of the front end
// with the image at that moment, the file and the state it ends with must be
// the same, in the same order, whether it runs to its end, is stopped, is
// told No, or fails in the middle.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/exact_polish.h"
#include "draw/canvas.h"
#include "star/parameters.h"
#include "star/search.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;
namespace fs = std::filesystem;

namespace {

std::uint64_t Digest(const std::vector<Colour>& pixels) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    const auto* p = reinterpret_cast<const unsigned char*>(pixels.data());
    for (std::size_t i = 0; i < pixels.size() * sizeof(Colour); ++i) {
        h ^= p[i];
        h *= 0x100000001B3ull;
    }
    return h;
}

// Everything the sweep shows, as one list of events in the order they came.
class RecordingFrontEnd : public FrontEnd {
public:
    RecordingFrontEnd(Workspace& ws, std::vector<std::string>& events, int noAtQuestion, int stopAfter)
        : ws_(ws), events_(events), noAtQuestion_(noAtQuestion), stopAfter_(stopAfter) {}

    bool AskContinue() override {
        Note("ask");
        return ++questions_ != noAtQuestion_;
    }
    void RepaintImage() override { Note("repaint " + std::to_string(Digest(ws_.canvas.Pixels()))); }
    bool ContinueWithoutFile(const SweepFileError&) override { return false; }
    void StarDrawn(int record, Real) override {
        drawn_ = record;
        Note("drawn " + std::to_string(record) + " " + std::to_string(Digest(ws_.canvas.Pixels())));
    }
    bool StopRequested() override { return stopAfter_ != 0 && drawn_ >= stopAfter_; }

    bool otherThread = false;  // a call came from a thread other than the test's

private:
    void Note(const std::string& event) {
        if (std::this_thread::get_id() != caller_) otherThread = true;
        events_.push_back(event);
    }
    Workspace& ws_;
    std::vector<std::string>& events_;
    int noAtQuestion_, stopAfter_;
    int questions_ = 0;
    int drawn_ = 0;
    std::thread::id caller_ = std::this_thread::get_id();
};

// The bytes of the record, field by field: the padding of a long double is
// not part of the Star.
std::vector<unsigned char> Bytes(const StarState& s) {
    std::vector<unsigned char> out;
    auto real = [&](Real v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), p, p + 10);
    };
    auto whole = [&](std::int32_t v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    };
    for (int i = 0; i <= kMaxIndex; ++i) {
        for (Real v : {s.X[i], s.Y[i], s.B[i], s.Fi[i], s.Kxx[i], s.Kxy[i], s.Kyy[i]}) real(v);
    }
    for (auto v : s.LineEnd) whole(v);
    for (auto& row : s.FillTab)
        for (auto v : row) whole(v);
    for (Real v : {s.R, s.Accu, s.AccuMax, s.Resid}) real(v);
    for (auto v : {s.Planar, s.Rc, s.NoSolve, s.Digits, s.Scale, s.CurE, s.CurT, s.CurE2}) whole(v);
    return out;
}

// What the sweep stores: the drawn Star, its exact polish, a cheap stand-in
// for a costly record (the Star with its parameters negated), the stand-in
// failing at the first Star whose sphere radius is below 1.556, or failing
// only off the test's thread (the caller makes it again and it succeeds).
enum class Records { Drawn, Polished, Negated, FailBelow40Degrees, FailOffThisThread };

// How a sweep is interrupted: a No to one question, a stop after a record,
// or a solver that fails at the first step whose sphere radius is below
// failBelowR (before or after its accuracy passes).
struct Case {
    const char* name;
    int noAtQuestion = 0;
    int stopAfter = 0;
    Real failBelowR = 0.0L;  // 0: never fails
    bool failAfterSolving = false;
    Records records = Records::Drawn;
};

RecordMaker RecordMakerOf(Records records) {
    const std::thread::id caller = std::this_thread::get_id();
    auto negated = [](const StarState& s) {
        StarState r = s;
        for (int k = 0; k < 4; ++k) FreeParameter(r, k) = -FreeParameter(r, k);
        return r;
    };
    switch (records) {
        case Records::Drawn: return {};
        case Records::Polished: return ExactlyPolished;
        case Records::Negated: return negated;
        case Records::FailBelow40Degrees:
            return [negated](const StarState& s) {
                if (s.Planar == 0 && s.R < 1.556L) RaiseFault(FpFaultKind::DivideByZero);
                return negated(s);
            };
        case Records::FailOffThisThread:
            return [negated, caller](const StarState& s) {
                if (std::this_thread::get_id() != caller) throw ExactFailure("made off the caller's thread");
                return negated(s);
            };
    }
    return {};
}

struct SweepRun {
    std::vector<std::string> events;
    std::vector<char> file;
    std::vector<unsigned char> finalState;
    int records = -1;
    bool stopped = false;
    std::string error;
    CommandPlace place;
    bool otherThread = false;
};

SweepRun SweepOnce(const Case& c, bool computeAhead, const std::string& path) {
    SweepRun run;
    Workspace ws;
    ws.memo.sink = [&](const std::string& line) { run.events.push_back("memo " + line); };
    RecordingFrontEnd frontEnd(ws, run.events, c.noAtQuestion, c.stopAfter);
    SweepOptions options;
    options.computeAhead = computeAhead;
    options.recordOf = RecordMakerOf(c.records);
    if (c.failBelowR != 0.0L) {
        const Real limit = c.failBelowR;
        const bool after = c.failAfterSolving;
        options.solver = [limit, after](StarState& s) {
            const bool fail = s.R < limit;
            if (fail && !after) RaiseFault(FpFaultKind::Overflow);
            SolveAll(s);
            if (fail) RaiseFault(FpFaultKind::Invalid);
        };
    }
    try {
        const SweepOutcome outcome = Sweep(ws, frontEnd, path, options);
        run.records = outcome.records;
        run.stopped = outcome.stopped;
    } catch (const std::exception& e) {
        run.error = e.what();
        run.events.push_back("error at image " + std::to_string(Digest(ws.canvas.Pixels())));
    }
    run.place = ws.place;
    run.finalState = Bytes(ws.star);
    run.otherThread = frontEnd.otherThread;
    std::ifstream in(path, std::ios::binary);
    run.file.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

class SweepAheadTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tavrim-sweep-ahead-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

}  // namespace

TEST_P(SweepAheadTest, ShowsAndStoresExactlyWhatTheOneThreadSweepDoes) {
    const Case& c = GetParam();
    const SweepRun one = SweepOnce(c, false, Path("one.bin"));
    const SweepRun two = SweepOnce(c, true, Path("two.bin"));

    ASSERT_EQ(two.events.size(), one.events.size());
    for (std::size_t i = 0; i < one.events.size(); ++i) ASSERT_EQ(two.events[i], one.events[i]) << "event " << i;
    EXPECT_TRUE(two.file == one.file) << "sweep file";
    EXPECT_EQ(two.file.size() % 1300, 0u) << "whole records only";
    EXPECT_TRUE(two.finalState == one.finalState) << "the Star left in the workspace";
    EXPECT_EQ(two.records, one.records);
    EXPECT_EQ(two.stopped, one.stopped);
    EXPECT_EQ(two.error, one.error);
    EXPECT_EQ(two.place.record, one.place.record);
    EXPECT_EQ(two.place.degrees, one.place.degrees);
    EXPECT_FALSE(two.otherThread) << "a front-end call or memo line from the worker";
}

// The cases stop or fail well inside the sweep: R = 1/sin(40 degrees) is
// about 1.556, and the question is asked from R < 1.01 on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepAheadTest,
    ::testing::Values(Case{"whole"}, Case{"no_at_third_question", 3}, Case{"stop_after_record_90", 0, 90},
                      Case{"fault_before_solving", 0, 0, 1.556L, false},
                      Case{"fault_after_solving", 0, 0, 1.556L, true},
                      Case{"polished_whole", 0, 0, 0.0L, false, Records::Polished},
                      Case{"polished_stop_after_record_40", 0, 40, 0.0L, false, Records::Polished},
                      Case{"records_no_at_third_question", 3, 0, 0.0L, false, Records::Negated},
                      Case{"records_fault_in_solving", 0, 0, 1.556L, true, Records::Negated},
                      Case{"record_fault_at_40_degrees", 0, 0, 0.0L, false, Records::FailBelow40Degrees},
                      Case{"record_fault_off_this_thread", 0, 0, 0.0L, false, Records::FailOffThisThread}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SweepAheadErrors, AFailedStarSurfacesAfterTheStarBeforeItIsDrawnStoredAndShown) {
    const std::string path = (fs::temp_directory_path() / ("tavrim-ahead-fail-" + std::to_string(getpid()))).string();
    Case c{"fail", 0, 0, 1.556L, false};
    const SweepRun run = SweepOnce(c, true, path);
    fs::remove(path);
    ASSERT_EQ(run.error, "Floating point overflow");
    ASSERT_GE(run.events.size(), 3u);
    const std::size_t n = run.events.size();
    EXPECT_EQ(run.events[n - 3].rfind("drawn ", 0), 0u);
    EXPECT_EQ(run.events[n - 2].rfind("repaint ", 0), 0u);
    const int stored = static_cast<int>(run.file.size() / 1300);
    EXPECT_EQ(run.file.size(), static_cast<std::size_t>(stored) * 1300u);
    EXPECT_EQ(run.events[n - 3].rfind("drawn " + std::to_string(stored) + " ", 0), 0u);
    EXPECT_EQ(run.place.record, stored + 1) << "the place names the Star that failed";
    EXPECT_EQ(run.place.command, "sweep");
}
