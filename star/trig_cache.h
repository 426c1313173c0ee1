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

// Per line, by (R, Fi, B): Kxx, Kyy, Kxy of EllipseCoeffs, and the conic
// A, H, C that Cross builds for the line.
extern SlotMemo<3, 3> g_coeffsMemo[kMaxIndex + 1];
extern SlotMemo<3, 3> g_conicMemo[kMaxIndex + 1];

}  // namespace tavrim
