#include "star/constructions.h"

#include <cmath>

#include "star/constants.h"
#include "star/ellipse.h"
#include "star/state.h"
#include "star/trig_cache.h"

namespace tavrim {

namespace {

inline Real Sq(Real v) { return Fin(v * v); }

// Conic A*x^2 + H*x*y + C*y^2 = 1 of the ellipse with semi-axis r along the
// direction F and semi-axis b across it.
using Conic = LineConic;

// The conic of line e, whose angle is F and second semi-axis b, with r = R;
// most lines crossed were just given their ellipse coefficients, which
// remember this conic too.
Conic ConicOf(int e, Real r, Real F, Real b) {
    Conic remembered;
    if (RememberedConic(e, F, b, r, remembered)) return remembered;
    Real cF, sF;
    LineCosSin(e, F, cF, sF);
    Conic k;
    k.A = Fin(Sq(Div(cF, r)) + Sq(Div(sF, b)));
    const Real sin2F = LineSin2F(e, F);
    k.H = Fin(sin2F * Fin(InvRSquared(r) - Sq(Div(1.0L, b))));
    k.C = Fin(Sq(Div(sF, r)) + Sq(Div(cF, b)));
    return k;
}

// Points whose Cross takes the pair of meeting points farther from the x axis.
bool TakesFarPair(int t, int e2) {
    switch (t) {
        case 8: case 9: case 13: case 23: case 25: case 26: return true;
        case 16: return e2 == 8;
        default: return false;
    }
}

}  // namespace

void AxisCross(StarState& s, int t, int e) {
    s.X[t] = 0.0L - Div(s.B[e], s.Fi[e]);
    s.Y[t] = 0.0L;
}

void LevelLine(StarState& s, int e, int t) {
    s.CurT = t;
    s.CurE = e;
    if (s.Planar != 0) {
        s.B[e] = s.Y[t];
    } else {
        const Real yy = Fin(s.Y[t] * s.Y[t]);
        s.B[e] = Sqrt(Div(yy, Fin(1.0L - Sq(Div(s.X[t], s.R)))));
    }
    EllipseCoeffs(s);
}

void RimPoint(StarState& s, int t, int e) {
    s.CurT = t;
    s.CurE = e;
    const Real b = s.B[e];
    if (s.Planar != 0) {
        s.X[t] = Sqrt(Fin(1.0L - Fin(b * b)));
        s.Y[t] = b;
        return;
    }
    const Real rc = static_cast<Real>(s.Rc);
    const Real num = Fin(1.0L - Sq(Div(rc, s.R)));
    const Real den = Fin(Div(Div(1.0L, b), b) - Div(Div(1.0L, s.R), s.R));
    s.Y[t] = Sqrt(Div(num, den));
    const Real rc2 = static_cast<Real>(static_cast<long long>(s.Rc) * s.Rc);
    s.X[t] = Sqrt(Fin(rc2 - Fin(s.Y[t] * s.Y[t])));
    if (s.CurE > 9) s.Y[t] = 0.0L - s.Y[t];
}

void LineThrough(StarState& s, int e, int t1, int t2) {
    s.CurE = e;
    s.CurT = t1;
    s.CurE2 = t2;
    if (s.Planar != 0) {
        s.Fi[e] = Div(Fin(s.Y[t1] - s.Y[t2]), Fin(s.X[t1] - s.X[t2]));
        s.B[e] = Fin(s.Y[t1] - Fin(s.Fi[e] * s.X[t1]));
        return;
    }
    const Real c = CosPi4();
    const Real sn = SinPi4();
    // Fold each point into the upper half plane and turn it by -45 degrees.
    const Real x1 = s.X[t1], y1 = std::fabs(s.Y[t1]);
    const Real xi1 = Fin(Fin(y1 * sn) + Fin(x1 * c));
    const Real eta1 = Fin(Fin(y1 * c) - Fin(x1 * sn));
    s.CurT = t2;
    const Real x2 = s.X[t2], y2 = std::fabs(s.Y[t2]);
    const Real xi2 = Fin(Fin(y2 * sn) + Fin(x2 * c));
    const Real eta2 = Fin(Fin(y2 * c) - Fin(x2 * sn));

    const Real RR = Fin(s.R * s.R);
    const Real halfRR = Fin(RR / 2.0L);
    const Real xi1s = Sq(xi1), eta1s = Sq(eta1), xi2s = Sq(xi2), eta2s = Sq(eta2);

    const Real P = Fin(halfRR * Fin(Fin(Fin(eta1s + xi1s) - eta2s) - xi2s));
    const Real Q = Fin(Fin(Fin(xi1 * eta1) * Fin(Fin(xi2s + eta2s) - RR)) -
                       Fin(Fin(xi2 * eta2) * Fin(Fin(xi1s + eta1s) - RR)));
    const Real T = Fin(Fin(Fin(halfRR * Fin(Fin(Fin(eta1s - xi1s) - eta2s) + xi2s)) -
                           Fin(Fin(xi2s * eta1) * eta1)) +
                       Fin(Fin(xi1s * eta2) * eta2));

    const Real k2 = Fin(Sq(Q) + Sq(T));
    const Real k1 = Fin(Fin(2.0L * P) * Q);
    const Real k0 = Fin(Sq(P) - Sq(T));
    const Real w = Sqrt(Fin(Sq(k1) - Fin(Fin(4.0L * k2) * k0)));

    const Real minusK1 = 0.0L - k1;
    const Real lower = Div(Div(Fin(minusK1 - w), 2.0L), k2);
    const Real upper = Div(Div(Fin(minusK1 + w), 2.0L), k2);
    const Real S = upper > lower ? upper : lower;

    s.Fi[e] = Fin(Div(LineArcSin(e, S), 2.0L) + kPi4);
    if (e < 10) s.Fi[e] = 0.0L - s.Fi[e];
    FitB(s);
    EllipseCoeffs(s);
}

void Cross(StarState& s, int t, int e1, int e2) {
    s.CurT = t;
    s.CurE = e1;
    s.CurE2 = e2;
    if (s.Planar != 0) {
        s.X[t] = Div(Fin(s.B[e1] - s.B[e2]), Fin(s.Fi[e2] - s.Fi[e1]));
        s.Y[t] = Fin(Fin(s.Fi[e1] * s.X[t]) + s.B[e1]);
        return;
    }
    Conic first;
    if (e1 == 0 || e1 == 34) {
        // The outer circle: Fi[34] is never written, so its conic is x^2 + y^2 = 1.
        s.CurE = 34;
        s.B[34] = 1.0L;
        first = Conic{1.0L, 0.0L, 1.0L};
    } else {
        first = ConicOf(e1, s.R, s.Fi[e1], s.B[e1]);
    }
    s.CurE = e2;
    const Conic second = ConicOf(e2, s.R, s.Fi[e2], s.B[e2]);
    const Real A1 = first.A, H1 = first.H, C1 = first.C;
    const Real A2 = second.A, H2 = second.H, C2 = second.C;

    // Eliminating x^2 and the constant gives D2*x*y - D1*y^2 = A2 - A1,
    // so every meeting point has x = p*y + q/y.
    const Real D1 = Fin(Fin(A1 * C2) - Fin(A2 * C1));
    const Real D2 = Fin(Fin(H1 * A2) - Fin(H2 * A1));
    const Real p = Div(D1, D2);
    const Real q = Div(Fin(A2 - A1), D2);

    const Real m2 = Fin(Fin(Fin(Fin(A1 * p) * p) + Fin(H1 * p)) + C1);
    const Real m1 = Fin(Fin(Fin(H1 * q) + Fin(Fin(Fin(2.0L * A1) * p) * q)) - 1.0L);
    const Real m0 = Fin(Fin(A1 * q) * q);

    const Real w = Sqrt(Fin(Fin(m1 * m1) - Fin(Fin(4.0L * m2) * m0)));
    const Real yPlus = Sqrt(Div(Div(Fin(w - m1), 2.0L), m2));
    const Real yMinus = Sqrt(Div(Div(Fin(Fin(0.0L - w) - m1), 2.0L), m2));

    Real y;
    if (TakesFarPair(t, e2)) {
        y = yPlus >= yMinus ? yPlus : yMinus;
    } else {
        y = yPlus <= yMinus ? yPlus : yMinus;
    }
    s.Y[t] = y;
    if (e1 != 0 && t > 20) s.Y[t] = 0.0L - s.Y[t];
    if (s.Y[t] != 0.0L) {
        s.X[t] = std::fabs(Fin(Fin(p * s.Y[t]) + Div(q, s.Y[t])));
    }
}

void CircleCross(StarState& s, int t, int e1, int e2) {
    if (s.Planar == 0) {
        Cross(s, t, e1, e2);
        return;
    }
    s.CurE = e2;
    s.CurT = t;
    const Real F = s.Fi[e2];
    const Real b = s.B[e2];
    const Real a = Fin(Fin(F * F) + 1.0L);
    const Real k = Fin(Fin(F * 2.0L) * b);
    const Real c = Fin(Fin(b * b) - 1.0L);
    const Real root = Sqrt(Fin(Fin(k * k) - Fin(Fin(4.0L * a) * c)));
    s.X[t] = Div(Div(Fin(root + Fin(0.0L - k)), 2.0L), a);
    s.Y[t] = Fin(Fin(F * s.X[t]) + b);
}

}  // namespace tavrim
