#include "star/trig_cache.h"

#include "star/constants.h"

namespace tavrim {

bool g_trigCacheOn = true;
SlotMemo<3, 3> g_coeffsMemo[kMaxIndex + 1];
SlotMemo<3, 3> g_conicMemo[kMaxIndex + 1];

namespace {

// Direct-mapped: the values alive at one time are the few dozen angles of
// the current Star, so a small table keeps them all.
constexpr int kBits = 11;
constexpr std::uint32_t kSize = 1u << kBits;

struct Entry {
    RealKey key;
    Real value;
    bool valid;
};

Entry g_sin[kSize];
Entry g_cos[kSize];
Entry g_arctan[kSize];

inline std::uint32_t Slot(const RealKey& k) {
    std::uint64_t h = k.significand ^ (static_cast<std::uint64_t>(k.signExponent) << 48);
    h ^= h >> 29;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(h >> (64 - kBits));
}

template <Real (*F)(Real)>
inline Real Remembered(Entry (&table)[kSize], Real x) {
    if (!g_trigCacheOn) return F(x);
    const RealKey k = KeyOf(x);
    Entry& e = table[Slot(k)];
    if (e.valid && e.key == k) return e.value;
    const Real v = F(x);
    e = Entry{k, v, true};
    return v;
}

Real X87Sin(Real x) { return Sin(x); }
Real X87Cos(Real x) { return Cos(x); }
Real X87ArcTan(Real x) { return ArcTan(x); }

}  // namespace

void SetTrigCache(bool on) { g_trigCacheOn = on; }

void ClearTrigCache() {
    for (auto* table : {g_sin, g_cos, g_arctan})
        for (std::uint32_t i = 0; i < kSize; ++i) table[i].valid = false;
    for (int e = 0; e <= kMaxIndex; ++e) {
        g_coeffsMemo[e].valid = false;
        g_conicMemo[e].valid = false;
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
