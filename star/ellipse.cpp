/*
 * Solves Kxx*x^2 + Kxy*x*y + Kyy*y^2 = 1 for one coordinate of point CurT, so EllipseCoeffs must
 * have run for line CurE's present B and Fi; FitB borrows StarFigure's formula.
 */
#include "star/ellipse.h"

#include "star/ellipse_coeffs.h"
#include "star/figure80.h"
#include "star/state.h"
#include "star/trig_cache.h"

namespace tavrim {

// A NaN fails both comparisons and gives 0.
int Sgn(Real x) {
    if (x < 0.0L) return -1;
    if (x > 0.0L) return 1;
    return 0;
}

Real ArcSin(Real x) {
    const Real q = Div(x, Sqrt(Fin(1.0L - Fin(x * x))));
    return ArcTan(q);
}

void EllipseCoeffs(StarState& s) { EllipseCoeffsIn<Checked80>(s); }

void FitB(StarState& s) {
    Figure80 m(s);
    StarFigure<Figure80>(m).FitB(s.CurE, s.CurT);
}

// With Kxx = Kyy = 1, Kxy = 0 and y = 0.6, w is 1.6 and x is 0.8.
void EllipseX(StarState& s) {
    const int e = s.CurE;
    const int t = s.CurT;
    const Real y = s.Y[t];
    const Real kxyY = Fin(s.Kxy[e] * y);
    const Real rest = Fin(Fin(Fin(s.Kyy[e] * y) * y) - 1.0L);
    const Real w = Sqrt(Fin(Fin(kxyY * kxyY) - Fin(Fin(4.0L * s.Kxx[e]) * rest)));
    s.X[t] = Div(Fin(w - kxyY), Fin(2.0L * s.Kxx[e]));
}

// Negating w for lines above 9 selects the quadratic's other root.
void EllipseY(StarState& s) {
    const int e = s.CurE;
    const int t = s.CurT;
    const Real x = s.X[t];
    const Real kxyX = Fin(s.Kxy[e] * x);
    const Real rest = Fin(Fin(Fin(s.Kxx[e] * x) * x) - 1.0L);
    Real w = Sqrt(Fin(Fin(kxyX * kxyX) - Fin(Fin(4.0L * s.Kyy[e]) * rest)));
    if (s.CurE > 9) w = 0.0L - w;
    s.Y[t] = Div(Div(Fin(w - kxyX), 2.0L), s.Kyy[e]);
}

}  // namespace tavrim
