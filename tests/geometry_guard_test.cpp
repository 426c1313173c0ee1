// The 80-bit figure, bit for bit: the points, lines, ellipse coefficients,
// registers and residuals the stages leave at thousands of parameter sets
// around the solved Star of each angle, with every sign bit of every zero,
// and where a construction fails, the fault, its message and everything
// written before it. The digests were taken from the construction as it
// stood before the figure was written once for every number type; any
// change to an operation, its order or a sign rule changes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "exact_support.h"
#include "star/parameters.h"
#include "star/polish.h"
#include "star/state.h"
#include "star/trig_cache.h"

namespace tavrim::testing {
namespace {

class Digest {
public:
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= b[i];
            h_ *= 0x100000001b3ull;
        }
    }
    // The ten bytes of the x87 format: sign, exponent, significand.
    void Add(Real v) { Bytes(&v, 10); }
    void Add(std::int32_t v) { Bytes(&v, sizeof v); }
    void Add(const std::string& text) { Bytes(text.data(), text.size()); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void AddState(Digest& d, const StarState& s) {
    for (const Real* a : {s.X, s.Y, s.B, s.Fi, s.Kxx, s.Kxy, s.Kyy}) {
        for (int i = 0; i <= kMaxIndex; ++i) d.Add(a[i]);
    }
    d.Add(s.Resid);
    d.Add(s.CurE);
    d.Add(s.CurT);
    d.Add(s.CurE2);
}

// A parameter near v: moved by a random fraction of itself at a random
// scale from 2^-60 to 2, so that some sets build the figure to the last bit
// of the solved one and others (one in four moves at the large scales)
// break a construction.
Real Near(Real v, std::mt19937_64& rng) {
    const int scale = static_cast<int>(rng() % 4 == 0 ? rng() % 5 : rng() % 62);
    const Real unit = static_cast<Real>(rng() >> 11) * 0x1p-53L;  // [0, 1)
    const Real step = (rng() & 1) != 0 ? unit : 0.0L - unit;
    return v + v * std::ldexp(step, 1 - scale);
}

struct Outcome {
    std::uint64_t digest;
    int built = 0, invalid = 0, divide = 0, overflow = 0;
};

Outcome BuildAround(const std::string& degrees) {
    ClearTrigCache();
    const StarState solved = SolvedStar80(degrees).state;
    std::mt19937_64 rng(0x5eed0000u + static_cast<unsigned>(std::stoi(degrees)));
    Digest d;
    Outcome out;
    // 2,000 random sets, then each parameter in turn at 0, 1 and -1: zero
    // divisors and signed zeros.
    const Real edges[] = {0.0L, 1.0L, -1.0L};
    for (int n = 0; n < 2000 + 12; ++n) {
        StarState s = solved;
        for (int k = 0; k < 4; ++k) FreeParameter(s, k) = Near(FreeParameter(solved, k), rng);
        if (n >= 2000) FreeParameter(s, (n - 2000) / 3) = edges[(n - 2000) % 3];
        Real r[4] = {7.0L, 7.0L, 7.0L, 7.0L};
        try {
            ClosingResiduals(s, r);
            ++out.built;
            d.Add(std::string("built"));
        } catch (const FpFault& fault) {
            switch (fault.kind()) {
                case FpFaultKind::Invalid: ++out.invalid; break;
                case FpFaultKind::DivideByZero: ++out.divide; break;
                case FpFaultKind::Overflow: ++out.overflow; break;
            }
            d.Add(static_cast<std::int32_t>(fault.kind()));
            d.Add(std::string(fault.what()));
        }
        for (Real v : r) d.Add(v);
        AddState(d, s);
    }
    out.digest = d.value();
    return out;
}

struct Pinned {
    const char* degrees;
    std::uint64_t digest;
};

class GeometryGuard : public ::testing::TestWithParam<Pinned> {};

TEST_P(GeometryGuard, FigureAndFaultsAreTheEightyBitConstructionsToTheBit) {
    const Pinned& pinned = GetParam();
    const Outcome out = BuildAround(pinned.degrees);
    // Both sides must be exercised: figures built whole and constructions
    // that fail part way.
    EXPECT_GT(out.built, 100);
    EXPECT_GT(out.invalid, 10);
    EXPECT_EQ(out.digest, pinned.digest)
        << std::hex << "digest 0x" << out.digest << std::dec << " at " << pinned.degrees << " degrees: "
        << out.built << " built, " << out.invalid << " invalid, " << out.divide << " division by zero, "
        << out.overflow << " overflow";
}

INSTANTIATE_TEST_SUITE_P(Angles, GeometryGuard,
                         ::testing::Values(Pinned{"0", 0x2c72644920d99f8dull}, Pinned{"1", 0x8032bbb9703d9563ull},
                                           Pinned{"30", 0xbe6bc7e22fd69e5eull}, Pinned{"60", 0x61099c3d905c4955ull},
                                           Pinned{"89.875", 0x92cbfd1c5a5885e2ull}));

}  // namespace
}  // namespace tavrim::testing
