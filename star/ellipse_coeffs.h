// The ellipse coefficients of line CurE in the ellipse model (star/ellipse.h),
// written once for the checked 80-bit real and for the one judged by the
// flags: the same operations in the same order, so the same bits. Where
// the flags judge, the conic is remembered only when nothing has faulted
// yet, so that a memo never holds what a checked run would not have reached.
#pragma once

#include "num/checked80.h"
#include "num/flagged80.h"
#include "star/state.h"
#include "star/trig_cache.h"

namespace tavrim {

template <class N>
void EllipseCoeffsIn(StarState& s) {
    if (s.Planar != 0) return;
    const int e = s.CurE;
    const Real F = s.Fi[e];
    const N b(s.B[e]);
    const N R(s.R);
    N cF, sF;
    LineCosSin(e, F, cF.Raw(), sF.Raw());

    const N a1 = cF / R;
    const N a2 = sF / b;
    const N kxx = a1 * a1 + a2 * a2;
    s.Kxx[e] = kxx.value();

    const N c1 = sF / R;
    const N c2 = cF / b;
    const N kyy = c1 * c1 + c2 * c2;
    s.Kyy[e] = kyy.value();

    const N invB = N(1) / b;
    const N h = N(InvRQuotR(s.R)) - invB / b;
    const N sin2F(LineSin2F(e, F));
    s.Kxy[e] = (sin2F * h).value();

    if (TrigCacheOn()) {
        // The crossings' conic of this line: its A and C are Kxx and Kyy to
        // the bit, its H squares 1/R and 1/b where Kxy divides once more.
        const N hc = N(InvRSquared(s.R)) - invB * invB;
        const N H = sin2F * hc;
        if constexpr (N::kJudgedByFlags) {
            if (NotFinite(F) || NotFinite(b.value()) || NotFinite(s.R) || x87::FaultFlagsRaised()) return;
        }
        RememberConic(e, F, b.value(), s.R, LineConic{kxx.value(), H.value(), kyy.value()});
    }
}

}  // namespace tavrim
