// Memos of each line's values, one set per thread: the cos, sin and sin 2F
// of its angle, the arc sine its angle came from, and the conic its
// crossings use. Keyed by the exact bits of what they are computed from,
// they hold for any Star computed on that thread. The search rebuilds the
// same lines from the same values over and over; the x87 instructions are
// deterministic, so a remembered result is the same bits as a fresh one,
// only without the cost.
//
// Each memo holds one value per line, so it stays in the first-level cache;
// tables of every argument seen hit too rarely to pay for their misses.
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
inline RealKey KeyOf(Real v) {
    RealKey k;
    std::memcpy(&k.significand, &v, 8);
    std::memcpy(&k.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return k;
}

// cos and sin of pi/4, computed once with the x87 instructions.
Real CosPi4();
Real SinPi4();

// cos F and sin F of line e's angle F (cos first, as the formulas ask), and
// sin 2F. Each line keeps the values of its current angle, so the lines the
// search is not moving never look further.
void LineCosSin(int e, Real F, Real& cosF, Real& sinF);
Real LineSin2F(int e, Real F);

// ArcSin(S) of the S that gave line e its angle.
Real LineArcSin(int e, Real S);

// The conic A*x^2 + H*x*y + C*y^2 = 1 of line e at angle F, second semi-axis
// b and sphere radius R, as the crossings compute it.
struct LineConic {
    Real A, H, C;
};
// Remembers it where the line's ellipse coefficients are computed (A and C
// are Kxx and Kyy to the bit); line e's remembered conic when it is of
// exactly these F, b and R, else null.
void RememberConic(int e, Real F, Real b, Real R, const LineConic& conic);
struct ConicMemo {
    bool valid = false;
    RealKey F{}, b{}, R{};
    LineConic conic{};
};
extern thread_local constinit ConicMemo g_lineConic[kMaxIndex + 1];
// Inline: the crossings look here twice each, and a call costs what the
// memo saves.
inline const LineConic* RememberedConic(int e, const Real& F, const Real& b, const Real& R) {
    const ConicMemo& m = g_lineConic[e];
    if (!g_trigCacheOn || !m.valid || !(m.F == KeyOf(F)) || !(m.b == KeyOf(b)) || !(m.R == KeyOf(R))) {
        return nullptr;
    }
    return &m.conic;
}

// (1/R)/R and ((1/R))^2 of the sphere's radius, computed once per radius.
Real InvRQuotR(Real R);
Real InvRSquared(Real R);

}  // namespace tavrim
