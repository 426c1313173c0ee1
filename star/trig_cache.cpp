#include "star/trig_cache.h"

#include "star/constants.h"

namespace tavrim {

thread_local bool g_trigCacheOn = true;

namespace {

// The values alive at one time are the few dozen angles of the current Star
// and the trials around them; 2048 sets of two keep every one the sweep
// comes back to, so each distinct argument is computed once.
constexpr int kBits = 12;
constexpr std::uint32_t kSize = 1u << kBits;

struct Entry {
    RealKey key;
    Real value;
    bool valid;
};

thread_local Entry g_sin[kSize];
thread_local Entry g_cos[kSize];
thread_local Entry g_arctan[kSize];

// Two entries a set, the newer first, so that an argument the search comes
// back to is rarely pushed out by an unrelated one.
inline std::uint32_t Set(const RealKey& k) {
    std::uint64_t h = k.significand ^ (static_cast<std::uint64_t>(k.signExponent) << 48);
    h ^= h >> 29;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(h >> (64 - (kBits - 1)));
}

template <Real (*F)(Real)>
inline Real Remembered(Entry (&table)[kSize], Real x) {
    if (!g_trigCacheOn) return F(x);
    const RealKey k = KeyOf(x);
    Entry* set = &table[2 * Set(k)];
    if (set[0].valid && set[0].key == k) return set[0].value;
    if (set[1].valid && set[1].key == k) return set[1].value;
    const Real v = F(x);
    set[1] = set[0];
    set[0] = Entry{k, v, true};
    return v;
}

Real X87Sin(Real x) { return Sin(x); }
Real X87Cos(Real x) { return Cos(x); }
Real X87ArcTan(Real x) { return ArcTan(x); }

}  // namespace

namespace {

struct AngleTrig {
    bool valid = false;
    bool hasSin2F = false;
    RealKey key;
    Real cosF, sinF, sin2F;
};
thread_local AngleTrig g_lineTrig[kMaxIndex + 1];

struct RadiusTerms {
    bool hasQuot = false, hasSquared = false;
    RealKey key{};
    Real quot, squared;
    void For(Real R) {
        const RealKey k = KeyOf(R);
        if (!(k == key)) {
            key = k;
            hasQuot = hasSquared = false;
        }
    }
};
thread_local RadiusTerms g_radius;

}  // namespace

void LineCosSin(int e, Real F, Real& cosF, Real& sinF) {
    if (!g_trigCacheOn) {
        cosF = Cos(F);
        sinF = Sin(F);
        return;
    }
    AngleTrig& a = g_lineTrig[e];
    const RealKey k = KeyOf(F);
    if (!a.valid || !(a.key == k)) {
        const Real c = MemoCos(F);
        const Real s = MemoSin(F);
        a.valid = true;
        a.hasSin2F = false;
        a.key = k;
        a.cosF = c;
        a.sinF = s;
    }
    cosF = a.cosF;
    sinF = a.sinF;
}

Real LineSin2F(int e, Real F) {
    if (!g_trigCacheOn) return Sin(Fin(2.0L * F));
    AngleTrig& a = g_lineTrig[e];
    const RealKey k = KeyOf(F);
    if (a.valid && a.key == k && a.hasSin2F) return a.sin2F;
    const Real v = MemoSin(Fin(2.0L * F));
    if (a.valid && a.key == k) {
        a.sin2F = v;
        a.hasSin2F = true;
    }
    return v;
}

Real InvRQuotR(Real R) {
    if (!g_trigCacheOn) return Div(Div(1.0L, R), R);
    g_radius.For(R);
    if (!g_radius.hasQuot) {
        g_radius.quot = Div(Div(1.0L, R), R);
        g_radius.hasQuot = true;
    }
    return g_radius.quot;
}

Real InvRSquared(Real R) {
    const auto square = [](Real v) { return Fin(v * v); };
    if (!g_trigCacheOn) return square(Div(1.0L, R));
    g_radius.For(R);
    if (!g_radius.hasSquared) {
        g_radius.squared = square(Div(1.0L, R));
        g_radius.hasSquared = true;
    }
    return g_radius.squared;
}

void SetTrigCache(bool on) { g_trigCacheOn = on; }

void ClearTrigCache() {
    for (auto* table : {g_sin, g_cos, g_arctan})
        for (std::uint32_t i = 0; i < kSize; ++i) table[i].valid = false;
    g_radius = RadiusTerms{};
    for (int e = 0; e <= kMaxIndex; ++e) {
        g_lineTrig[e].valid = false;
    }
}

Real MemoSin(Real x) { return Remembered<X87Sin>(g_sin, x); }
Real MemoCos(Real x) { return Remembered<X87Cos>(g_cos, x); }
Real MemoArcTan(Real x) { return Remembered<X87ArcTan>(g_arctan, x); }

Real CosPi4() {
    if (!g_trigCacheOn) return Cos(kPi4);
    static const Real c = Cos(kPi4);
    return c;
}
Real SinPi4() {
    if (!g_trigCacheOn) return Sin(kPi4);
    static const Real s = Sin(kPi4);
    return s;
}

}  // namespace tavrim
