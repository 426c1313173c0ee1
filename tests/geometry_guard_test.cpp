// The 80-bit figure, bit for bit: the points, lines, ellipse coefficients,
// registers and residuals the stages leave at thousands of parameter sets
// around the solved Star of each angle, with every sign bit of every zero,
// and where a construction fails, the fault, its message and everything
// written before it. The digests were taken from the construction as it
// stood before the figure was written once for every number type; any
// change to an operation, its order or a sign rule changes them.
//
// The constructions run unchecked and are judged once by the x87's flags;
// one that faulted is run again with every operation checked. Both ways
// must give these digests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "exact_support.h"
#include "num/flagged80.h"
#include "star/constructions.h"
#include "star/figure80.h"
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
    unsigned long long reruns = 0;
};

// Judged by the flags (as every run is) or checked at every operation.
class FlagJudged {
public:
    explicit FlagJudged(bool on) : was_(g_flagJudged) { SetFlagJudgedConstructions(on); }
    ~FlagJudged() { SetFlagJudgedConstructions(was_); }

private:
    bool was_;
};

Outcome BuildAround(const std::string& degrees, bool flagJudged) {
    ClearTrigCache();
    const StarState solved = SolvedStar80(degrees).state;
    std::mt19937_64 rng(0x5eed0000u + static_cast<unsigned>(std::stoi(degrees)));
    Digest d;
    Outcome out;
    const FlagJudged judged(flagJudged);
    const unsigned long long rerunsBefore = g_checkedReruns;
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
    out.reruns = g_checkedReruns - rerunsBefore;
    return out;
}

struct Pinned {
    const char* degrees;
    std::uint64_t digest;
};

class GeometryGuard : public ::testing::TestWithParam<Pinned> {};

TEST_P(GeometryGuard, FigureAndFaultsAreTheEightyBitConstructionsToTheBit) {
    const Pinned& pinned = GetParam();
    for (const bool flagJudged : {true, false}) {
        const Outcome out = BuildAround(pinned.degrees, flagJudged);
        // Both sides must be exercised: figures built whole and constructions
        // that fail part way.
        EXPECT_GT(out.built, 100);
        EXPECT_GT(out.invalid, 10);
        EXPECT_EQ(out.digest, pinned.digest)
            << std::hex << "digest 0x" << out.digest << std::dec << " at " << pinned.degrees << " degrees"
            << (flagJudged ? ", judged by the flags: " : ", checked at every operation: ") << out.built
            << " built, " << out.invalid << " invalid, " << out.divide << " division by zero, "
            << out.overflow << " overflow";
        if (flagJudged) {
            // The faults of the constructions were named by checked runs
            // (a stage's own ellipse coefficients are checked as they go).
            EXPECT_GT(out.reruns, 10u);
        } else {
            EXPECT_EQ(out.reruns, 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, GeometryGuard,
                         ::testing::Values(Pinned{"0", 0x2c72644920d99f8dull}, Pinned{"1", 0x8032bbb9703d9563ull},
                                           Pinned{"30", 0xbe6bc7e22fd69e5eull}, Pinned{"60", 0x61099c3d905c4955ull},
                                           Pinned{"89.875", 0x92cbfd1c5a5885e2ull}));

// An infinity or a NaN among a construction's inputs raises no flag where
// it is an operand (infinity / 2 is an infinity, 1 / infinity a zero), yet
// the checked figure faults at its first use. The flagged figure must
// fault the same way, with the same fields left, for every such input.
struct Poisoned {
    const char* what;
    Real StarState::* field;  // R, or one of the arrays at index
    Real (StarState::* array)[kMaxIndex + 1];
    int index;
    Real value;
};

struct Result {
    std::string fault;
    std::uint64_t digest;
};

Result ClosingOn(StarState s, bool flagJudged) {
    const FlagJudged judged(flagJudged);
    Result out{"built", 0};
    Real r[4] = {7.0L, 7.0L, 7.0L, 7.0L};
    try {
        ClosingResiduals(s, r);
    } catch (const FpFault& fault) {
        out.fault = fault.what();
    }
    Digest d;
    for (Real v : r) d.Add(v);
    AddState(d, s);
    out.digest = d.value();
    return out;
}

TEST(GeometryGuardInputs, NonFiniteInputsFaultAsWhenEveryOperationIsChecked) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    const Poisoned cases[] = {
        {"B[3] infinite", nullptr, &StarState::B, 3, inf},
        {"B[3] -infinite", nullptr, &StarState::B, 3, -inf},
        {"B[10] NaN", nullptr, &StarState::B, 10, nan},
        {"Y[2] infinite", nullptr, &StarState::Y, 2, inf},
        {"Y[31] NaN", nullptr, &StarState::Y, 31, nan},
        {"X[2] infinite, read by a fold", nullptr, &StarState::X, 2, inf},
        {"Fi[14] NaN, overwritten before use", nullptr, &StarState::Fi, 14, nan},
        {"R infinite", &StarState::R, nullptr, 0, inf},
        {"R NaN", &StarState::R, nullptr, 0, nan},
    };
    for (const char* degrees : {"0", "30"}) {
        for (const Poisoned& c : cases) {
            ClearTrigCache();
            StarState s = SolvedStar80(degrees).state;
            if (c.field != nullptr) s.*c.field = c.value;
            else (s.*c.array)[c.index] = c.value;
            const Result checked = ClosingOn(s, false);
            ClearTrigCache();
            const Result flagged = ClosingOn(s, true);
            EXPECT_EQ(flagged.fault, checked.fault) << c.what << " at " << degrees << " degrees";
            EXPECT_EQ(flagged.digest, checked.digest) << c.what << " at " << degrees << " degrees";
        }
    }
}

// An angle FSIN and FCOS cannot reduce raises no flag: it is checked by hand.
TEST(GeometryGuardInputs, AnAngleBeyondTheSineRangeIsInvalidAsWhenChecked) {
    for (const Real angle : {0x1p63L, -0x1p70L, 0x1p62L}) {
        Result results[2];
        for (const bool flagJudged : {false, true}) {
            ClearTrigCache();
            StarState s = SolvedStar80("30").state;
            s.Fi[6] = angle;
            const FlagJudged judged(flagJudged);
            Result& out = results[flagJudged ? 1 : 0];
            out.fault = "built";
            try {
                Cross(s, 9, 3, 6);
            } catch (const FpFault& fault) {
                out.fault = fault.what();
            }
            Digest d;
            AddState(d, s);
            out.digest = d.value();
        }
        EXPECT_EQ(results[1].fault, results[0].fault) << static_cast<double>(angle);
        EXPECT_EQ(results[1].digest, results[0].digest) << static_cast<double>(angle);
        if (angle != 0x1p62L) {
            EXPECT_EQ(results[0].fault, "Invalid floating point operation");
        }
    }
}

// A fault flag left raised by other code costs one checked run, not a
// fault: the construction is built as it would be, and the flags are clear after.
TEST(GeometryGuardInputs, AFlagLeftRaisedElsewhereIsNoFault) {
    ClearTrigCache();
    StarState clean = SolvedStar80("30").state;
    StarState stale = clean;
    Cross(clean, 9, 3, 6);
    x87::RaiseInvalidFlag();
    const unsigned long long before = g_checkedReruns;
    Cross(stale, 9, 3, 6);
    EXPECT_EQ(g_checkedReruns, before + 1);
    EXPECT_FALSE(x87::FaultFlagsRaised());
    Digest a, b;
    AddState(a, clean);
    AddState(b, stale);
    EXPECT_EQ(a.value(), b.value());
    Cross(stale, 9, 3, 6);
    EXPECT_EQ(g_checkedReruns, before + 1);
}

}  // namespace
}  // namespace tavrim::testing
