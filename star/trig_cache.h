// Memos of sin, cos and arctan by the exact bits of their argument, and of
// each line's cos, sin and sin 2F, one set per thread; keyed by the exact
// argument, they hold for any Star computed on that thread. The search
// rebuilds the same lines from the same values over and over; the x87
// functions are deterministic, so a remembered result is the same bits as a
// fresh one, only without the cost.
#pragma once

#include <cstdint>
#include <cstring>

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// On by default, per thread. Off, every use computes afresh exactly as the formulas are
// written (kept for measuring the memos against the straightforward path).
void SetTrigCache(bool on);
extern thread_local bool g_trigCacheOn;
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

// Sin, Cos and ArcTan of reals.h, remembered by argument when the memos are on.
Real MemoSin(Real x);
Real MemoCos(Real x);
Real MemoArcTan(Real x);

// cos and sin of pi/4, computed once with the x87 instructions.
Real CosPi4();
Real SinPi4();

// cos F and sin F of line e's angle F (cos first, as the formulas ask), and
// sin 2F. Each line keeps the values of its current angle, so the lines the
// search is not moving never look further.
void LineCosSin(int e, Real F, Real& cosF, Real& sinF);
Real LineSin2F(int e, Real F);

// (1/R)/R and ((1/R))^2 of the sphere's radius, computed once per radius.
Real InvRQuotR(Real R);
Real InvRSquared(Real R);

}  // namespace tavrim
