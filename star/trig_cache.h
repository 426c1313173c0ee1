// Memos of sin, cos and arctan by the exact bits of their argument, and the
// per-line memos of the conic coefficients built from them. The search
// rebuilds the same lines from the same values over and over; the x87
// functions are deterministic, so a remembered result is the same bits as a
// fresh one, only without the cost.
#pragma once

#include <cstdint>
#include <cstring>

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// On by default. Off, every use computes afresh exactly as the formulas are
// written (kept for measuring the memos against the straightforward path).
void SetTrigCache(bool on);
extern bool g_trigCacheOn;
inline bool TrigCacheOn() { return g_trigCacheOn; }

// Forgets every remembered value (the counters then see a cold start).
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

// A result of up to N reals remembered for one set of input reals, one per
// line or point number.
template <int In, int Out>
struct SlotMemo {
    bool valid = false;
    RealKey key[In];
    Real value[Out];

    bool Find(const Real (&in)[In], Real (&out)[Out]) const {
        if (!valid) return false;
        for (int i = 0; i < In; ++i)
            if (!(KeyOf(in[i]) == key[i])) return false;
        for (int i = 0; i < Out; ++i) out[i] = value[i];
        return true;
    }
    void Store(const Real (&in)[In], const Real (&out)[Out]) {
        for (int i = 0; i < In; ++i) key[i] = KeyOf(in[i]);
        for (int i = 0; i < Out; ++i) value[i] = out[i];
        valid = true;
    }
};

// cos F and sin F of line e's angle F (cos first, as the formulas ask), and
// sin 2F. Each line keeps the values of its current angle, so the lines the
// search is not moving never look further.
void LineCosSin(int e, Real F, Real& cosF, Real& sinF);
Real LineSin2F(int e, Real F);

// (1/R)/R and ((1/R))^2 of the sphere's radius, computed once per radius.
Real InvRQuotR(Real R);
Real InvRSquared(Real R);

// Per line, by (R, Fi, B): Kxx, Kyy, Kxy of EllipseCoeffs, and the conic
// A, H, C that Cross builds for the line.
extern SlotMemo<3, 3> g_coeffsMemo[kMaxIndex + 1];
extern SlotMemo<3, 3> g_conicMemo[kMaxIndex + 1];

// Whole spherical constructions, for the stage runs that repeat an earlier
// one exactly: per line, LineThrough's (R, x1, y1, x2, y2, t1, t2) -> (Fi,
// B, Kxx, Kxy, Kyy); per point, two ways for the two lines a point may be
// crossed from, Cross's (R, Fi1, B1, Fi2, B2, old x, e1, e2) -> (x, y).
extern SlotMemo<7, 5> g_lineThroughMemo[kMaxIndex + 1];
extern SlotMemo<8, 2> g_crossMemo[kMaxIndex + 1][2];

}  // namespace tavrim
