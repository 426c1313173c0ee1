// Memos of each line's values, one set per thread: the cos, sin and sin 2F
// of its angle, the arc sine its angle came from, and the conic its
// crossings use. Keyed by the exact bits of what they are computed from,
// they hold for any Star computed on that thread. The search rebuilds the
// same lines from the same values over and over; the x87 instructions are
// deterministic, so a remembered result is the same bits as a fresh one,
// only without the cost.
//
// Each line has one record, keyed once by its angle, so the memos stay in
// the first-level cache; tables of every argument seen hit too rarely to
// pay for their misses. A hit is read inline by the caller; only a miss
// makes a call.
#pragma once

#include <cstdint>
#include <cstring>

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// On by default, per thread. Off, every use computes afresh exactly as the formulas are
// written (kept for measuring the memos against the straightforward path).
void SetTrigCache(bool on);
extern thread_local constinit bool g_trigCacheOn;
inline bool TrigCacheOn() { return g_trigCacheOn; }

// Forgets every value remembered on this thread (the counters then see a
// cold start).
void ClearTrigCache();

// The ten bytes the x87 stores for a real; the padding is not part of it.
struct RealKey {
    std::uint64_t significand;
    std::uint16_t signExponent;
    bool operator==(const RealKey&) const = default;
};
inline RealKey KeyOf(const Real& v) {
    RealKey k;
    std::memcpy(&k.significand, &v, 8);
    std::memcpy(&k.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return k;
}

// cos and sin of pi/4, computed once with the x87 instructions.
Real CosPi4();
Real SinPi4();

// The conic A*x^2 + H*x*y + C*y^2 = 1 of line e at angle F, second semi-axis
// b and sphere radius R, as the crossings compute it.
struct LineConic {
    Real A, H, C;
};

// What one line's record holds for its current angle F: cos F and sin F
// always, sin 2F and the conic (of the b and R it was made for) once asked.
struct LineMemo {
    RealKey F{};
    bool valid = false, hasSin2F = false, hasConic = false;
    Real cosF{}, sinF{}, sin2F{};
    RealKey b{}, R{};
    LineConic conic{};
};
extern thread_local constinit LineMemo g_lineMemo[kMaxIndex + 1];

// Line e's record when it holds angle F, else null.
inline const LineMemo* LineMemoOf(int e, const Real& F) {
    const LineMemo& m = g_lineMemo[e];
    if (!g_trigCacheOn || !m.valid || !(m.F == KeyOf(F))) return nullptr;
    return &m;
}

void LineCosSinAfresh(int e, Real F, Real& cosF, Real& sinF);
Real LineSin2FAfresh(int e, Real F);

// cos F and sin F of line e's angle F (cos first, as the formulas ask), and
// sin 2F. Each line keeps the values of its current angle, so the lines the
// search is not moving never look further.
inline void LineCosSin(int e, const Real& F, Real& cosF, Real& sinF) {
    if (const LineMemo* m = LineMemoOf(e, F)) {
        cosF = m->cosF;
        sinF = m->sinF;
        return;
    }
    LineCosSinAfresh(e, F, cosF, sinF);
}
inline Real LineSin2F(int e, const Real& F) {
    const LineMemo* m = LineMemoOf(e, F);
    if (m != nullptr && m->hasSin2F) return m->sin2F;
    return LineSin2FAfresh(e, F);
}

// ArcSin(S) of the S that gave line e its angle.
struct ArcSinMemo {
    bool valid = false;
    RealKey key{};
    Real value{};
};
extern thread_local constinit ArcSinMemo g_lineArcSin[kMaxIndex + 1];
Real LineArcSinAfresh(int e, Real S);
inline Real LineArcSin(int e, const Real& S) {
    const ArcSinMemo& m = g_lineArcSin[e];
    if (g_trigCacheOn && m.valid && m.key == KeyOf(S)) return m.value;
    return LineArcSinAfresh(e, S);
}

// Remembers the conic where the line's ellipse coefficients are computed (A
// and C are Kxx and Kyy to the bit), in the record of angle F, which the
// coefficients have just asked for; line e's remembered conic when it is of
// exactly these F, b and R, else null.
void RememberConic(int e, Real F, Real b, Real R, const LineConic& conic);
inline const LineConic* RememberedConic(int e, const Real& F, const Real& b, const Real& R) {
    const LineMemo* m = LineMemoOf(e, F);
    if (m == nullptr || !m->hasConic || !(m->b == KeyOf(b)) || !(m->R == KeyOf(R))) return nullptr;
    return &m->conic;
}

// (1/R)/R and ((1/R))^2 of the sphere's radius, computed once per radius.
struct RadiusTerms {
    bool hasQuot = false, hasSquared = false;
    RealKey key{};
    Real quot{}, squared{};
    void For(const Real& R) {
        const RealKey k = KeyOf(R);
        if (!(k == key)) {
            key = k;
            hasQuot = hasSquared = false;
        }
    }
};
extern thread_local constinit RadiusTerms g_radius;
Real InvRQuotRAfresh(Real R);
Real InvRSquaredAfresh(Real R);
inline Real InvRQuotR(const Real& R) {
    if (g_trigCacheOn && g_radius.hasQuot && g_radius.key == KeyOf(R)) return g_radius.quot;
    return InvRQuotRAfresh(R);
}
inline Real InvRSquared(const Real& R) {
    if (g_trigCacheOn && g_radius.hasSquared && g_radius.key == KeyOf(R)) return g_radius.squared;
    return InvRSquaredAfresh(R);
}

}  // namespace tavrim
