#include "star/trig_cache.h"

#include "star/constants.h"
#include "star/ellipse.h"

namespace tavrim {

constinit thread_local bool g_trigCacheOn = true;

constinit thread_local ConicMemo g_lineConic[kMaxIndex + 1];

namespace {

struct AngleTrig {
    bool valid = false;
    bool hasSin2F = false;
    RealKey key;
    Real cosF, sinF, sin2F;
};
thread_local AngleTrig g_lineTrig[kMaxIndex + 1];

struct ArcSinMemo {
    bool valid = false;
    RealKey key;
    Real value;
};
thread_local ArcSinMemo g_lineArcSin[kMaxIndex + 1];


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
        const Real c = Cos(F);
        const Real s = Sin(F);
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
    const Real v = Sin(Fin(2.0L * F));
    if (a.valid && a.key == k) {
        a.sin2F = v;
        a.hasSin2F = true;
    }
    return v;
}

Real LineArcSin(int e, Real S) {
    if (!g_trigCacheOn) return ArcSin(S);
    ArcSinMemo& m = g_lineArcSin[e];
    const RealKey k = KeyOf(S);
    if (m.valid && m.key == k) return m.value;
    const Real v = ArcSin(S);
    m = ArcSinMemo{true, k, v};
    return v;
}

void RememberConic(int e, Real F, Real b, Real R, const LineConic& conic) {
    g_lineConic[e] = ConicMemo{true, KeyOf(F), KeyOf(b), KeyOf(R), conic};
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
        g_lineTrig[e].valid = false;
        g_lineArcSin[e].valid = false;
        g_lineConic[e].valid = false;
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
