#include "draw/star_curves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "star/constants.h"
#include "star/state.h"

namespace tavrim {

namespace {

// A table entry must not index outside the point arrays.
int PointIndex(std::int32_t i) {
    if (i < 0 || i > kMaxIndex) throw std::out_of_range("point number out of range");
    return i;
}

}  // namespace

SvgPoint Stroke::At(Real theta) const {
    const Real c = std::cos(F), s = std::sin(F);
    const Real u = R * std::cos(theta), v = b * std::sin(theta);
    return {u * c - v * s, u * s + v * c};
}

Real Stroke::ThetaOf(SvgPoint p) const {
    const Real c = std::cos(F), s = std::sin(F);
    return std::atan2((-p.x * s + p.y * c) / b, (p.x * c + p.y * s) / R);
}

Stroke StrokeOf(const StarState& st, int e) {
    const int t = PointIndex(st.LineEnd[e]);
    Stroke k;
    k.R = st.R;
    if (st.Planar > 0) {
        // The raster's rule: the apex above the centre for the upper family,
        // below it for the lower, whatever the sign of B.
        const Real b = e >= 10 ? -std::fabs(st.B[e]) : std::fabs(st.B[e]);
        k.apex = {0.0L, b};
        k.end = {st.X[t], st.Y[t]};
        return k;
    }
    k.arc = true;
    k.F = st.Fi[e];
    k.b = std::fabs(st.B[e]);
    const Real R = st.R, c = std::cos(k.F), s = std::sin(k.F);
    const Real kxx = (c / R) * (c / R) + (s / k.b) * (s / k.b);
    const Real kyy = (s / R) * (s / R) + (c / k.b) * (c / k.b);
    const Real kxy = std::sin(2.0L * k.F) * (1.0L / R / R - 1.0L / k.b / k.b);
    const Real side = e > 9 ? -1.0L : 1.0L;
    k.apex = {0.0L, side / std::sqrt(kyy)};
    // The raster ends the arc on the ellipse at the end point's x (lines
    // stepped in x) or at its y (lines stepped in y).
    const bool stepsInX = e <= 5 || (e >= 10 && e <= 13);
    if (stepsInX) {
        const Real x = st.X[t];
        const Real w = std::sqrt(std::fmax(kxy * x * kxy * x - 4.0L * kyy * (kxx * x * x - 1.0L), 0.0L));
        k.end = {x, (side * w - kxy * x) / 2.0L / kyy};
    } else {
        const Real y = st.Y[t];
        const Real w = std::sqrt(std::fmax(kxy * y * kxy * y - 4.0L * kxx * (kyy * y * y - 1.0L), 0.0L));
        k.end = {(w - kxy * y) / (2.0L * kxx), y};
    }
    // Of the two arcs between apex and end, the stroke is the one that stays
    // in the right half; the other passes the end point's antipode.
    k.theta0 = k.ThetaOf(k.apex);
    Real d = k.ThetaOf(k.end) - k.theta0;
    while (d > kPi) d -= 2.0L * kPi;
    while (d <= -kPi) d += 2.0L * kPi;
    auto leftmost = [&](Real span) {
        Real m = 0.0L;
        for (int i = 1; i < 16; ++i) m = std::fmin(m, k.At(k.theta0 + span * i / 16.0L).x);
        return m;
    };
    const Real other = d > 0.0L ? d - 2.0L * kPi : d + 2.0L * kPi;
    k.sweep = leftmost(d) >= leftmost(other) ? d : other;
    return k;
}



std::vector<FillSeed> FillSeedPoints(const StarState& st, int scale) {
    const Real s = static_cast<Real>(scale);
    auto cut = [](Real v) { return std::trunc(v); };
    std::vector<FillSeed> seeds;
    int group = 0;
    auto add = [&](Real px, Real py) {
        seeds.push_back({{(px + 0.5L) / s - 1.0L, 1.0L - (py + 0.5L) / s}, group});
    };
    for (group = 1; group <= 4; ++group) {
        const int n = std::clamp(st.FillTab[0][group], 0, 3);
        int t = PointIndex(st.FillTab[1][group]);
        add(s, s - cut(st.Y[t] * s) + 2.0L);
        t = PointIndex(st.FillTab[2][group]);
        add(s, s - cut(st.Y[t] * s) - 2.0L);
        for (int j = 1; j <= n; ++j) {
            t = PointIndex(st.FillTab[2 + j][group]);
            Real p = cut(st.X[t] * s + 0.5L), q = cut(st.Y[t] * s);
            add(s + p - 4.0L, s - q + 2.0L);
            add(s - p + 4.0L, s - q + 2.0L);
            const int u = PointIndex(st.FillTab[2 + n + j][group]);
            p = cut(st.X[u] * s);
            q = cut(st.Y[u] * s);
            add(s + p - 4.0L, s - q - 2.0L);
            add(s - p + 4.0L, s - q - 2.0L);
        }
    }
    return seeds;
}


}  // namespace tavrim
