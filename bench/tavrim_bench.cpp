// Benchmarks of the computation, the drawing and the files. Variants with
// the argument 0 run the straightforward path (memos off), 1 the memoised
// one, side by side in one run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "draw/png_writer.h"
#include "output/commands.h"
#include "output/log.h"
#include "star/compute.h"
#include "star/constants.h"
#include "star/constructions.h"
#include "star/search.h"
#include "star/stages.h"
#include "star/state.h"
#include "star/trig_cache.h"

using namespace tavrim;
namespace fs = std::filesystem;

namespace {

// Keeps the jump lines of the search off the benchmark's output.
struct QuietLog {
    QuietLog() { SetLogSink([](const std::string&) {}); }
};
const QuietLog g_quiet;

std::string TempPath(const char* name) {
    return (fs::temp_directory_path() / ("tavrim-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// A fresh state and cold memos, with the path chosen by the benchmark's argument.
void Start(const benchmark::State& state) {
    ResetStarState();
    InitTables();
    SetImageCanvas(nullptr);
    SetTrigCache(state.range(0) != 0);
    ClearTrigCache();
}

// The solved Star of the sweep at 1 degree (spherical) or the planar one.
void Solved(bool spherical) {
    ComputeStar(1, spherical ? Div(1.0L, Sin(kOneDegree)) : 1.0L);
}

// A solved spherical Star at 30 degrees, an ordinary step of the sweep.
void SolvedAt30Degrees() { ComputeStarAtDegrees(30.0L); }

class SilentFrontEnd : public FrontEnd {
public:
    bool AskContinue() override { return true; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return true; }
};

// The sweep's computation alone: the planar Star, 1 degree, then every
// step of the loop, as SaveBtnClick makes them, without drawing or file.
void SweepComputation() {
    auto& s = StarState;
    s.R = 1.0L;
    ComputeStar(1, s.R);
    Real f = kOneDegree;
    s.R = Div(1.0L, Sin(f));
    ComputeStar(1, s.R);
    do {
        s.Accu = 1000.0L;
        s.AccuMax = 1e7L;
        f = NextSweepAngle(f);
        s.R = Div(1.0L, Sin(f));
        if (s.R > 1.0L && f < kPi2) SolveAll();
    } while (s.R > 1.0L && f < kPi2);
}

void ResetCounters() {
    g_mathCounters = MathCounters{};
    for (auto& r : g_stageRuns) r = 0;
}

// Per-iteration counts of the stage runs and the x87 function calls.
void ReportCounts(benchmark::State& state) {
    const auto per = benchmark::Counter::kAvgIterations;
    unsigned long long stages = 0;
    for (int i = 1; i <= 5; ++i) stages += g_stageRuns[i];
    state.counters["stages"] = benchmark::Counter(static_cast<double>(stages), per);
    state.counters["sin"] = benchmark::Counter(static_cast<double>(g_mathCounters.sin), per);
    state.counters["cos"] = benchmark::Counter(static_cast<double>(g_mathCounters.cos), per);
    state.counters["arctan"] = benchmark::Counter(static_cast<double>(g_mathCounters.arctan), per);
    state.counters["sqrt"] = benchmark::Counter(static_cast<double>(g_mathCounters.sqrt), per);
}

// ---- constructions and stages on a solved Star ----

void BM_CrossSpherical(benchmark::State& state) {
    Start(state);
    SolvedAt30Degrees();
    for (auto _ : state) {
        Cross(9, 3, 6);
        benchmark::DoNotOptimize(StarState.Y[9]);
    }
}
BENCHMARK(BM_CrossSpherical)->Arg(0)->Arg(1);

void BM_LineThroughSpherical(benchmark::State& state) {
    Start(state);
    SolvedAt30Degrees();
    for (auto _ : state) {
        LineThrough(6, 1, 27);
        benchmark::DoNotOptimize(StarState.Fi[6]);
    }
}
BENCHMARK(BM_LineThroughSpherical)->Arg(0)->Arg(1);

template <void (*Stage)()>
void BM_Stage(benchmark::State& state) {
    Start(state);
    SolvedAt30Degrees();
    ResetCounters();
    for (auto _ : state) {
        Stage();
        benchmark::DoNotOptimize(StarState.Resid);
    }
    ReportCounts(state);
}
BENCHMARK(BM_Stage<Stage1>)->Name("BM_Stage1")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage2>)->Name("BM_Stage2")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage3>)->Name("BM_Stage3")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage4>)->Name("BM_Stage4")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage5>)->Name("BM_Stage5")->Arg(0)->Arg(1);

// ---- one computation, no drawing ----

void BM_ComputeStarPlanar(benchmark::State& state) {
    Start(state);
    ResetCounters();
    for (auto _ : state) ComputeStar(1, 1.0L);
    ReportCounts(state);
}
BENCHMARK(BM_ComputeStarPlanar)->Arg(0)->Arg(1);

void BM_ComputeStarSpherical(benchmark::State& state) {
    Start(state);
    const Real R = Div(1.0L, Sin(kOneDegree));
    ResetCounters();
    for (auto _ : state) ComputeStar(1, R);
    ReportCounts(state);
}
BENCHMARK(BM_ComputeStarSpherical)->Arg(0)->Arg(1);

// ---- the whole sweep's computation ----

void BM_SweepCompute(benchmark::State& state) {
    Start(state);
    ResetCounters();
    for (auto _ : state) {
        state.PauseTiming();
        ClearTrigCache();  // every sweep starts cold, as a fresh program does
        state.ResumeTiming();
        SweepComputation();
    }
    ReportCounts(state);
}
BENCHMARK(BM_SweepCompute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The distinct arguments the sweep's formulas give sin, cos and arctan,
// recorded on the straightforward path where every use calls the function.
struct ArgKey {
    std::uint64_t significand;
    std::uint16_t signExponent;
    bool operator==(const ArgKey&) const = default;
};
struct ArgKeyHash {
    std::size_t operator()(const ArgKey& k) const {
        return std::hash<std::uint64_t>()(k.significand * 31 + k.signExponent);
    }
};
std::unordered_set<ArgKey, ArgKeyHash> g_args[3];
void RecordArg(int kind, Real x) {
    const RealKey k = KeyOf(x);
    g_args[kind].insert(ArgKey{k.significand, k.signExponent});
}

void BM_SweepDistinctArguments(benchmark::State& state) {
    Start(state);
    for (auto _ : state) {
        for (auto& set : g_args) set.clear();
        g_trigArgHook = RecordArg;
        SweepComputation();
        g_trigArgHook = nullptr;
    }
    state.counters["sin_distinct"] = static_cast<double>(g_args[0].size());
    state.counters["cos_distinct"] = static_cast<double>(g_args[1].size());
    state.counters["arctan_distinct"] = static_cast<double>(g_args[2].size());
}
BENCHMARK(BM_SweepDistinctArguments)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- drawing ----

void BM_DrawStar(benchmark::State& state, bool spherical) {
    Start(state);
    Solved(spherical);
    Canvas canvas;
    SetImageCanvas(&canvas);
    for (auto _ : state) {
        DrawStar();
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    SetImageCanvas(nullptr);
}
BENCHMARK_CAPTURE(BM_DrawStar, planar, false)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStar, spherical, true)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 30-degree Star drawn at other scales than the window's (memos on):
// below 200 and above it the fill's seeds are placed by the exact figure.
void BM_DrawStarAtScale(benchmark::State& state) {
    ResetStarState();
    InitTables();
    SetImageCanvas(nullptr);
    SetTrigCache(true);
    ClearTrigCache();
    SolvedAt30Degrees();
    const int scale = static_cast<int>(state.range(0));
    StarState.Scale = scale;
    Canvas canvas(2 * scale + 1, 2 * scale + 1);
    SetImageCanvas(&canvas);
    for (auto _ : state) {
        DrawStar();
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    SetImageCanvas(nullptr);
    StarState.Scale = kDefaultDrawingScale;
}
BENCHMARK(BM_DrawStarAtScale)->Arg(200)->Arg(199)->Arg(100)->Arg(50)->Arg(400)->Arg(1000)->Arg(4000)
    ->Unit(benchmark::kMillisecond);

// The fill alone, on the drawn lines of the spherical Star; refilling a
// filled cell walks the same spans as filling a white one.
void BM_FillSpherical(benchmark::State& state) {
    Start(state);
    Solved(true);
    Canvas canvas;
    SetImageCanvas(&canvas);
    DrawStar();
    for (auto _ : state) {
        Fill();
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    SetImageCanvas(nullptr);
}
BENCHMARK(BM_FillSpherical)->Arg(1)->Unit(benchmark::kMicrosecond);

// DrawStar's parts on their own, to see what bounds it: the two circles,
// and the 18 arcs of the spherical Star.
void BM_DrawCircles(benchmark::State& state) {
    Start(state);
    Solved(true);
    Canvas canvas;
    SetImageCanvas(&canvas);
    for (auto _ : state) {
        circ(1.0L);
        circ(StarState.B[5]);
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    SetImageCanvas(nullptr);
}
BENCHMARK(BM_DrawCircles)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawArcsSpherical(benchmark::State& state) {
    Start(state);
    Solved(true);
    Canvas canvas;
    SetImageCanvas(&canvas);
    auto& s = StarState;
    for (auto _ : state) {
        for (s.CurE = 1; s.CurE <= 18; ++s.CurE) {
            if (s.CurE <= 5 || (s.CurE >= 10 && s.CurE <= 13)) elips1(); else elips2();
        }
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    SetImageCanvas(nullptr);
}
BENCHMARK(BM_DrawArcsSpherical)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor of the drawing: every pixel of the image written once.
void BM_WriteEveryPixel(benchmark::State& state) {
    std::vector<Colour> pixels(static_cast<std::size_t>(Canvas::kImageWidth) * Canvas::kImageHeight);
    Colour colour = clRed;
    for (auto _ : state) {
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = colour;
        benchmark::ClobberMemory();
        colour ^= clRed ^ clBlue;
    }
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(BM_WriteEveryPixel)->Unit(benchmark::kMicrosecond);

void BM_WritePng(benchmark::State& state) {
    Start(state);
    Solved(true);
    Canvas canvas;
    SetImageCanvas(&canvas);
    DrawStar();
    SetImageCanvas(nullptr);
    const std::string path = TempPath("frame.png");
    for (auto _ : state) WritePng(canvas, path, 400, 400);
    fs::remove(path);
}
BENCHMARK(BM_WritePng)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- the commands as a whole ----

// The headless sweep with drawing and file, as the command runs it.
void BM_SweepWithDrawingAndFile(benchmark::State& state) {
    Start(state);
    Canvas canvas;
    SetImageCanvas(&canvas);
    const std::string path = TempPath("sweep.bin");
    SilentFrontEnd frontEnd;
    for (auto _ : state) {
        state.PauseTiming();
        ClearTrigCache();
        state.ResumeTiming();
        SaveBtnClick(frontEnd, path);
    }
    SetImageCanvas(nullptr);
    fs::remove(path);
}
BENCHMARK(BM_SweepWithDrawingAndFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReplaySweepFile(benchmark::State& state) {
    Start(state);
    const std::string path = TempPath("replay.bin");
    SilentFrontEnd frontEnd;
    SaveBtnClick(frontEnd, path);
    Canvas canvas;
    SetImageCanvas(&canvas);
    for (auto _ : state) benchmark::DoNotOptimize(OpenBtnClick(frontEnd, path));
    SetImageCanvas(nullptr);
    fs::remove(path);
}
BENCHMARK(BM_ReplaySweepFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The replay of the whole sweep file at a drawing scale (memos on).
void BM_ReplayAtScale(benchmark::State& state) {
    ResetStarState();
    InitTables();
    SetImageCanvas(nullptr);
    SetTrigCache(true);
    ClearTrigCache();
    const std::string path = TempPath("replay-scale.bin");
    SilentFrontEnd frontEnd;
    SaveBtnClick(frontEnd, path);
    const int scale = static_cast<int>(state.range(0));
    SetDrawingScale(scale);
    Canvas canvas(2 * scale + 1, 2 * scale + 1);
    SetImageCanvas(&canvas);
    for (auto _ : state) benchmark::DoNotOptimize(OpenBtnClick(frontEnd, path));
    SetImageCanvas(nullptr);
    SetDrawingScale(kDefaultDrawingScale);
    fs::remove(path);
}
BENCHMARK(BM_ReplayAtScale)->Arg(200)->Arg(199)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
