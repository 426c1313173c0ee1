// Benchmarks of the exact Stars: correctly rounded polish, fifty digits and
// proofs, per Star, and the polish of a whole sweep on two threads against
// the plain sweep in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "exact/certify.h"
#include "exact/exact_star.h"
#include "output/commands.h"
#include "output/log.h"
#include "star/compute.h"
#include "star/constants.h"
#include "star/search.h"
#include "star/state.h"

using namespace tavrim;
using namespace tavrim::exact;

namespace {

struct QuietLog {
    QuietLog() { SetLogSink([](const std::string&) {}); }
};
const QuietLog g_quiet;

struct Record {
    long double R;
    Parameters80 p;
};

Record Current() {
    const auto& s = StarState;
    return {s.Planar == 1 ? 1.0L : s.R, {s.B[3], s.B[10], s.Y[2], s.Y[31]}};
}

// The sweep's computation alone (planar, 1 degree, then every step), as the
// sweep command makes it without drawing or file; returns its Stars.
std::vector<Record> PlainSweep() {
    std::vector<Record> out;
    ResetStarState();
    auto& s = StarState;
    s.R = 1.0L;
    ComputeStar(1, s.R);
    out.push_back(Current());
    Real f = kOneDegree;
    s.R = Div(1.0L, tavrim::Sin(f));
    ComputeStar(1, s.R);
    out.push_back(Current());
    do {
        s.Accu = 1000.0L;
        s.AccuMax = 1e7L;
        f = NextSweepAngle(f);
        s.R = Div(1.0L, tavrim::Sin(f));
        if (s.R > 1.0L && f < kPi2) {
            SolveAll();
            out.push_back(Current());
        }
    } while (s.R > 1.0L && f < kPi2);
    return out;
}

const std::vector<Record>& SweepStars() {
    static const std::vector<Record> stars = PlainSweep();
    return stars;
}

const Parameters80& At30Degrees() {
    static const Parameters80 p = [] {
        ResetStarState();
        ComputeStarAtDegrees(30.0L);
        return Current().p;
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
