#include "star/trig_cache.h"

#include "star/constants.h"
#include "star/ellipse.h"

namespace tavrim {

constinit thread_local bool g_trigCacheOn = true;

constinit thread_local LineMemo g_lineMemo[kMaxIndex + 1];
constinit thread_local ArcSinMemo g_lineArcSin[kMaxIndex + 1];

namespace {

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

void LineCosSinAfresh(int e, Real F, Real& cosF, Real& sinF) {
    const Real c = Cos(F);
    const Real s = Sin(F);
    if (g_trigCacheOn) {
        LineMemo& m = g_lineMemo[e];
        m.F = KeyOf(F);
        m.valid = true;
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
