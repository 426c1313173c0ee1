// Benchmarks of the exact Stars: correctly rounded polish, fifty digits and
// proofs, per Star, and the polish of a whole sweep on two threads against
// the plain sweep in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/sweep_path.h"
#include "app/workspace.h"
#include "exact/certify.h"
#include "exact/exact_star.h"
#include "star/constants.h"
#include "star/parameters.h"
#include "star/state.h"

using namespace tavrim;
using namespace tavrim::exact;

namespace {

struct Record {
    long double R;
    Parameters80 p;
};

Record Current(const StarState& s) {
    return {s.Planar == 1 ? 1.0L : s.R, FreeParameters(s)};
}

Workspace QuietWorkspace() {
    Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    return ws;
}

// The sweep's computation alone (planar, 1 degree, then every step), as the
// sweep command makes it without file (the first two Stars drawn, as
// ComputeStar does); returns its Stars.
std::vector<Record> PlainSweep() {
    std::vector<Record> out;
    Workspace ws = QuietWorkspace();
    StarState& s = ws.star;
    ComputeStar(ws, 1, 1.0L);
    out.push_back(Current(s));
    SweepPath sweep(kOneDegree);
    ComputeStar(ws, 1, Div(1.0L, tavrim::Sin(sweep.Angle())));
    out.push_back(Current(s));
    while (sweep.Step(s)) out.push_back(Current(s));
    return out;
}

const std::vector<Record>& SweepStars() {
    static const std::vector<Record> stars = PlainSweep();
    return stars;
}

const Parameters80& At30Degrees() {
    static const Parameters80 p = [] {
        Workspace ws = QuietWorkspace();
        SearchStar(ws, 30.0L);
        return Current(ws.star).p;
    }();
    return p;
}

void BM_ExactPolishOneStar(benchmark::State& state) {
    const Parameters80& start = At30Degrees();
    const ExactAngle angle = ExactAngle::FromDegrees("30");
    for (auto _ : state) benchmark::DoNotOptimize(PolishParameters(angle, start));
}
BENCHMARK(BM_ExactPolishOneStar)->Unit(benchmark::kMillisecond);

void BM_ExactDigits50(benchmark::State& state) {
    const Parameters80& start = At30Degrees();
    const ExactAngle angle = ExactAngle::FromDegrees("30");
    for (auto _ : state) benchmark::DoNotOptimize(SolveToDigits(angle, start, 50));
}
BENCHMARK(BM_ExactDigits50)->Unit(benchmark::kMillisecond);

void BM_ExactCertify50(benchmark::State& state) {
    const Parameters80& start = At30Degrees();
    const ExactAngle angle = ExactAngle::FromDegrees("30");
    for (auto _ : state) benchmark::DoNotOptimize(CertifyStar(angle, start, 50));
}
BENCHMARK(BM_ExactCertify50)->Unit(benchmark::kMillisecond);

void BM_ExactCertifyRecord(benchmark::State& state) {
    const Record& r = SweepStars()[60];
    for (auto _ : state) benchmark::DoNotOptimize(CertifyRecord(r.R, r.p));
}
BENCHMARK(BM_ExactCertifyRecord)->Unit(benchmark::kMillisecond);

// The plain sweep, for the ratio below.
void BM_ExactSweepPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlainSweep());
    state.counters["stars"] = static_cast<double>(SweepStars().size());
}
BENCHMARK(BM_ExactSweepPlain)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every Star of the sweep polished at its stored R, on two threads.
void BM_ExactSweepPolish(benchmark::State& state) {
    const std::vector<Record>& stars = SweepStars();
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                for (size_t i = static_cast<size_t>(t); i < stars.size(); i += static_cast<size_t>(threads)) {
                    benchmark::DoNotOptimize(
                        PolishParameters(ExactAngle::FromStoredRadius(stars[i].R), stars[i].p));
                }
            });
        }
        for (auto& th : pool) th.join();
    }
    state.counters["stars"] = static_cast<double>(stars.size());
}
BENCHMARK(BM_ExactSweepPolish)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
