/*
 * Computes what the inline lookups miss and keeps the result for the next lookup. LineCosSinAfresh
 * opens a line's record for a new angle; the double-angle sine and the conic are added only if the
 * record already holds that angle, so they must come after it.
 */
#include "star/trig_cache.h"

#include "star/constants.h"
#include "star/ellipse.h"

namespace tavrim {

constinit thread_local bool g_trigCacheOn = true;

constinit thread_local LineMemo g_lineMemo[kMaxIndex + 1];
constinit thread_local ArcSinMemo g_lineArcSin[kMaxIndex + 1];

constinit thread_local RadiusTerms g_radius;

void LineCosSinAfresh(int e, Real F, Real& cosF, Real& sinF) {
    const Real c = Cos(F);
    const Real s = Sin(F);
    if (g_trigCacheOn) {
        LineMemo& m = g_lineMemo[e];
        m.F = KeyOf(F);
        m.valid = true;
        // Both belong to the old angle; left set, a lookup at the new angle would return stale
        // values.
        m.hasSin2F = m.hasConic = false;
        m.cosF = c;
        m.sinF = s;
    }
    cosF = c;
    sinF = s;
}

Real LineSin2FAfresh(int e, Real F) {
    const Real v = Sin(Fin(2.0L * F));
    LineMemo& m = g_lineMemo[e];
    if (g_trigCacheOn && m.valid && m.F == KeyOf(F)) {
        m.sin2F = v;
        m.hasSin2F = true;
    }
    return v;
}

Real LineArcSinAfresh(int e, Real S) {
    const Real v = ArcSin(S);
    if (g_trigCacheOn) g_lineArcSin[e] = ArcSinMemo{true, KeyOf(S), v};
    return v;
}

void RememberConic(int e, Real F, Real b, Real R, const LineConic& conic) {
    LineMemo& m = g_lineMemo[e];
    if (!m.valid || !(m.F == KeyOf(F))) return;
    m.b = KeyOf(b);
    m.R = KeyOf(R);
    m.conic = conic;
    m.hasConic = true;
}

Real InvRQuotRAfresh(Real R) {
    const Real v = Div(Div(1.0L, R), R);
    if (g_trigCacheOn) {
        // For clears both flags when the radius changes, so it has to run before the new value is
        // flagged.
        g_radius.For(R);
        g_radius.quot = v;
        g_radius.hasQuot = true;
    }
    return v;
}

Real InvRSquaredAfresh(Real R) {
    // Rounded as a product, this can differ in the last bit from (1/R)/R, so the two are stored
    // apart.
    const Real inv = Div(1.0L, R);
    const Real v = Fin(inv * inv);
    if (g_trigCacheOn) {
        g_radius.For(R);
        g_radius.squared = v;
        g_radius.hasSquared = true;
    }
    return v;
}

void SetTrigCache(bool on) { g_trigCacheOn = on; }

void ClearTrigCache() {
    g_radius = RadiusTerms{};
    for (int e = 0; e <= kMaxIndex; ++e) {
        g_lineMemo[e].valid = false;
        g_lineArcSin[e].valid = false;
    }
}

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
