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

#include "app/commands.h"
#include "app/file_sink.h"
#include "app/path_memory.h"
#include "app/sweep_path.h"
#include "app/workspace.h"
#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "draw/png_writer.h"
#include "draw/star_picture.h"
#include "star/constants.h"
#include "star/constructions.h"
#include "star/polish.h"
#include "star/search.h"
#include "star/stages.h"
#include "star/state.h"
#include "star/trig_cache.h"

using namespace tavrim;
namespace fs = std::filesystem;

namespace {

// The benchmarks' Workspace; the jump lines of the search are kept off the
// benchmark's output.
struct QuietWorkspace : Workspace {
    QuietWorkspace() { memo.sink = [](const std::string&) {}; }
};
QuietWorkspace g_ws;
StarState& g_star = g_ws.star;

std::string TempPath(const char* name) {
    return (fs::temp_directory_path() / ("tavrim-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// A fresh state and cold memos, with the path chosen by the benchmark's argument.
void Start(const benchmark::State& state) {
    g_star = StarState{};
    InitTables(g_star);
    g_ws.ClearCanvas();
    SetTrigCache(state.range(0) != 0);
    ClearTrigCache();
}

// The solved Star of the sweep at 1 degree (spherical) or the planar one.
void Solved(bool spherical) {
    ComputeStar(g_ws, 1, spherical ? Div(1.0L, Sin(kOneDegree)) : 1.0L);
}

// A solved spherical Star at 30 degrees, an ordinary step of the sweep.
void SolvedAt30Degrees() { SearchStar(g_ws, 30.0L); }

class SilentFrontEnd : public FrontEnd {
public:
    bool AskContinue() override { return true; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return true; }
};

// The sweep's computation alone: the planar Star, 1 degree, then every
// step of the loop along the sweep's path, as the sweep makes them, without
// file and drawing (but for the first two Stars, which ComputeStar draws).
void SweepComputation() {
    StarState& s = g_star;
    s.R = 1.0L;
    ComputeStar(g_ws, 1, s.R);
    SweepPath sweep(kOneDegree);
    s.R = Div(1.0L, Sin(sweep.Angle()));
    ComputeStar(g_ws, 1, s.R);
    while (sweep.Step(s)) {
    }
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
    state.counters["div"] = benchmark::Counter(static_cast<double>(g_mathCounters.div), per);
}

// ---- constructions and stages on a solved Star ----

void BM_CrossSpherical(benchmark::State& state) {
    Start(state);
    SolvedAt30Degrees();
    for (auto _ : state) {
        Cross(g_star, 9, 3, 6);
        benchmark::DoNotOptimize(g_star.Y[9]);
    }
}
BENCHMARK(BM_CrossSpherical)->Arg(0)->Arg(1);

void BM_LineThroughSpherical(benchmark::State& state) {
    Start(state);
    SolvedAt30Degrees();
    for (auto _ : state) {
        LineThrough(g_star, 6, 1, 27);
        benchmark::DoNotOptimize(g_star.Fi[6]);
    }
}
BENCHMARK(BM_LineThroughSpherical)->Arg(0)->Arg(1);

template <void (*Stage)(StarState&)>
void BM_Stage(benchmark::State& state) {
    Start(state);
    SolvedAt30Degrees();
    ResetCounters();
    for (auto _ : state) {
        Stage(g_star);
        benchmark::DoNotOptimize(g_star.Resid);
    }
    ReportCounts(state);
}
BENCHMARK(BM_Stage<Stage1>)->Name("BM_Stage1")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage2>)->Name("BM_Stage2")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage3>)->Name("BM_Stage3")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage4>)->Name("BM_Stage4")->Arg(0)->Arg(1);
BENCHMARK(BM_Stage<Stage5>)->Name("BM_Stage5")->Arg(0)->Arg(1);

// The whole 80-bit figure evaluated once at the solved parameters: every
// construction of every stage, each level's search running its stage once.
void BM_Figure80(benchmark::State& state) {
    Start(state);
    SolvedAt30Degrees();
    Real r[4];
    for (auto _ : state) {
        ClosingResiduals(g_star, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Figure80)->Arg(0)->Arg(1);

// ---- one computation, no drawing ----

void BM_ComputeStarPlanar(benchmark::State& state) {
    Start(state);
    ResetCounters();
    for (auto _ : state) ComputeStar(g_ws, 1, 1.0L);
    ReportCounts(state);
}
BENCHMARK(BM_ComputeStarPlanar)->Arg(0)->Arg(1);

void BM_ComputeStarSpherical(benchmark::State& state) {
    Start(state);
    const Real R = Div(1.0L, Sin(kOneDegree));
    ResetCounters();
    for (auto _ : state) ComputeStar(g_ws, 1, R);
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
BENCHMARK(BM_SweepCompute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The floor of the sweep's computation: the x87 divisions, square roots,
// sines, cosines and arc tangents it performs (memos on, cold start), in a
// plain loop. The trig instructions get the very arguments the sweep gives
// them (their time depends on the argument); divisions and square roots,
// whose time hardly does, cycle through values of the same size.
struct FloorWork {
    unsigned long long divs = 0, sqrts = 0;
    std::vector<Real> sinArgs, cosArgs, arctanArgs;
    Real num[256], den[256];
};
FloorWork* g_floor = nullptr;
void RecordFloorArg(int kind, Real x) {
    auto& args = kind == 0 ? g_floor->sinArgs : kind == 1 ? g_floor->cosArgs : g_floor->arctanArgs;
    args.push_back(x);
}

const FloorWork& SweepFloorWork() {
    static FloorWork work = [] {
        FloorWork w;
        for (int i = 0; i < 256; ++i) {
            w.num[i] = 0.25L + static_cast<Real>(i) / 300.0L;
            w.den[i] = 1.75L - static_cast<Real>(i) / 500.0L;
        }
        g_floor = &w;
        g_star = StarState{};
        InitTables(g_star);
        g_ws.ClearCanvas();
        SetTrigCache(true);
        ClearTrigCache();
        ResetCounters();
        // Counted with every operation checked: the constructions judged by
        // the flags perform the same operations without counting them.
        SetFlagJudgedConstructions(false);
        g_trigArgHook = RecordFloorArg;
        SweepComputation();
        g_trigArgHook = nullptr;
        SetFlagJudgedConstructions(true);
        g_floor = nullptr;
        w.divs = g_mathCounters.div;
        w.sqrts = g_mathCounters.sqrt;
        return w;
    }();
    return work;
}

Real FloorPass(const FloorWork& w) {
    Real sum = 0.0L;
    for (unsigned long long i = 0; i < w.divs; ++i) sum += w.num[i & 255] / w.den[(i * 7) & 255];
    for (unsigned long long i = 0; i < w.sqrts; ++i) sum += x87::fsqrt(w.num[i & 255]);
    for (Real x : w.sinArgs) sum += x87::fsin(x);
    for (Real x : w.cosArgs) sum += x87::fcos(x);
    for (Real x : w.arctanArgs) sum += x87::fpatan(x, 1.0L);
    return sum;
}

void BM_X87Floor(benchmark::State& state) {
    const FloorWork& w = SweepFloorWork();
    for (auto _ : state) benchmark::DoNotOptimize(FloorPass(w));
    state.counters["div"] = static_cast<double>(w.divs);
    state.counters["sqrt"] = static_cast<double>(w.sqrts);
    state.counters["sin"] = static_cast<double>(w.sinArgs.size());
    state.counters["cos"] = static_cast<double>(w.cosArgs.size());
    state.counters["arctan"] = static_cast<double>(w.arctanArgs.size());
}
BENCHMARK(BM_X87Floor)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- drawing ----

void BM_DrawStar(benchmark::State& state, bool spherical) {
    Start(state);
    Solved(spherical);
    Canvas& canvas = g_ws.canvas;
    for (auto _ : state) {
        DrawStar(g_star, canvas);
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
}
BENCHMARK_CAPTURE(BM_DrawStar, planar, false)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStar, spherical, true)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 30-degree Star drawn at other scales than the window's (memos on):
// below 200 and above it the fill's seeds are placed by the exact figure.
void BM_DrawStarAtScale(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Workspace ws(scale);
    ws.memo.sink = [](const std::string&) {};
    SetTrigCache(true);
    ClearTrigCache();
    SearchStar(ws, 30.0L);
    for (auto _ : state) {
        DrawStar(ws.star, ws.canvas);
        benchmark::DoNotOptimize(ws.canvas.Pixels().data());
    }
}
BENCHMARK(BM_DrawStarAtScale)->Arg(200)->Arg(199)->Arg(100)->Arg(50)->Arg(400)->Arg(1000)->Arg(4000)
    ->Unit(benchmark::kMillisecond);

// The fill alone, on the drawn lines of the spherical Star; refilling a
// filled cell walks the same spans as filling a white one.
void BM_FillSpherical(benchmark::State& state) {
    Start(state);
    Solved(true);
    Canvas& canvas = g_ws.canvas;
    DrawStar(g_star, canvas);
    for (auto _ : state) {
        Fill(g_star, canvas);
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
}
BENCHMARK(BM_FillSpherical)->Arg(1)->Unit(benchmark::kMicrosecond);

// DrawStar's parts on their own, to see what bounds it: the two circles,
// and the 18 arcs of the spherical Star.
void BM_DrawCircles(benchmark::State& state) {
    Start(state);
    Solved(true);
    Canvas& canvas = g_ws.canvas;
    for (auto _ : state) {
        circ(g_star, canvas, 1.0L);
        circ(g_star, canvas, g_star.B[5]);
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
}
BENCHMARK(BM_DrawCircles)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawArcsSpherical(benchmark::State& state) {
    Start(state);
    Solved(true);
    Canvas& canvas = g_ws.canvas;
    auto& s = g_star;
    for (auto _ : state) {
        for (s.CurE = 1; s.CurE <= 18; ++s.CurE) {
            if (s.CurE <= 5 || (s.CurE >= 10 && s.CurE <= 13)) elips1(s, canvas); else elips2(s, canvas);
        }
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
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
    Canvas& canvas = g_ws.canvas;
    DrawStar(g_star, canvas);
    const std::string path = TempPath("frame.png");
    for (auto _ : state) {
        FileSink frame(path);
        WritePng(canvas, frame, 400, 400);
    }
    fs::remove(path);
}
BENCHMARK(BM_WritePng)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- the commands as a whole ----

// The headless sweep with drawing and file, as the command runs it: the
// next Stars computed on a second thread (argument 1) or everything on one
// thread (0). The memos are on, as in every normal run.
void BM_SweepWithDrawingAndFile(benchmark::State& state) {
    g_star = StarState{};
    InitTables(g_star);
    g_ws.ClearCanvas();
    SetTrigCache(true);
    const std::string path = TempPath("sweep.bin");
    SilentFrontEnd frontEnd;
    SweepOptions options;
    options.computeAhead = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearTrigCache();
        state.ResumeTiming();
        Sweep(g_ws, frontEnd, path, options);
    }
    fs::remove(path);
}
BENCHMARK(BM_SweepWithDrawingAndFile)->ArgName("ahead")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplaySweepFile(benchmark::State& state) {
    Start(state);
    const std::string path = TempPath("replay.bin");
    SilentFrontEnd frontEnd;
    Sweep(g_ws, frontEnd, path);
    for (auto _ : state) benchmark::DoNotOptimize(Replay(g_ws, frontEnd, path));
    fs::remove(path);
}
BENCHMARK(BM_ReplaySweepFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The replay of the whole sweep file at a drawing scale (memos on).
void BM_ReplayAtScale(benchmark::State& state) {
    g_star = StarState{};
    InitTables(g_star);
    g_ws.ClearCanvas();
    SetTrigCache(true);
    ClearTrigCache();
    const std::string path = TempPath("replay-scale.bin");
    SilentFrontEnd frontEnd;
    Sweep(g_ws, frontEnd, path);
    Workspace ws(static_cast<int>(state.range(0)));
    ws.memo.sink = [](const std::string&) {};
    for (auto _ : state) benchmark::DoNotOptimize(Replay(ws, frontEnd, path));
    fs::remove(path);
}
BENCHMARK(BM_ReplayAtScale)->Arg(200)->Arg(199)->Arg(100)->Unit(benchmark::kMillisecond);

// The explorer's Star at an angle between two sweep steps, once the path
// has been walked: one search step from the remembered Star below it and the
// drawing (the goal: well within 50 ms, so the picture follows the slider).
void BM_StarFromPathMemory(benchmark::State& state) {
    Start(state);
    PathMemory memory;
    while (memory.Extend(g_ws)) {
    }
    const Real degrees = static_cast<Real>(state.range(1)) + 0.3L;
    for (auto _ : state) memory.SearchStar(g_ws, degrees);
}
BENCHMARK(BM_StarFromPathMemory)
    ->ArgsProduct({{0, 1}, {30, 60, 89}})
    ->Unit(benchmark::kMillisecond);

// The explorer's picture of a Star of the family: the arrangement of the
// exact curves, the cells, the labels and the polylines at the explorer's
// 800 pixels per unit (the goal: within 16 ms at every angle, so that a
// drag follows the hand). The argument is the angle in hundredths of a degree.
void BM_ExplorerPicture(benchmark::State& state) {
    QuietWorkspace ws;
    PathMemory memory;
    memory.SearchStar(ws, static_cast<Real>(state.range(0)) / 100.0L);
    for (auto _ : state) benchmark::DoNotOptimize(VectorPictureOf(ws.star, 800.0L));
}
BENCHMARK(BM_ExplorerPicture)
    ->Arg(0)->Arg(3000)->Arg(6000)->Arg(8500)->Arg(8900)->Arg(8950)->Arg(8980)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
