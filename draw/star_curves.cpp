#include "draw/star_curves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "star/constants.h"
#include "star/state.h"

namespace tavrim {

namespace {

// Parameter step that keeps a chord within 0.02 pixel of a curve whose
// radius is at most r.
Real Step(Real r, Real scale) { return std::sqrt(0.16L / (r * scale)); }

// The right stroke as points, with the ends of the minor axis (where a line
// may touch the inner circle) among them when they lie on it.
SvgPolyline StrokePoints(const Stroke& k, Real scale) {
    SvgPolyline pts;
    if (!k.arc) {
        pts = {k.apex, k.end};
        return pts;
    }
    const int n = static_cast<int>(std::ceil(std::fabs(k.sweep) / Step(k.R, scale))) + 1;
    std::vector<Real> ts;
    for (int i = 0; i <= n; ++i) ts.push_back(k.sweep * i / n);
    for (Real m : {kPi / 2.0L, -kPi / 2.0L}) {
        Real d = m - k.theta0;
        while (d > kPi) d -= 2.0L * kPi;
        while (d <= -kPi) d += 2.0L * kPi;
        if (d * k.sweep > 0.0L && std::fabs(d) < std::fabs(k.sweep)) ts.push_back(d);
    }
    std::sort(ts.begin(), ts.end(), [&](Real a, Real b) { return a * k.sweep < b * k.sweep; });
    pts.push_back(k.apex);
    for (std::size_t i = 1; i + 1 < ts.size(); ++i) pts.push_back(k.At(k.theta0 + ts[i]));
    pts.push_back(k.end);
    return pts;
}

// Where a planar line comes nearest the centre, when that lies on its stroke.
void AddPlanarFoot(const StarState& st, int e, SvgPolyline& pts) {
    const Real F = st.Fi[e], b = pts.front().y - F * pts.front().x;
    const SvgPoint foot{0.0L - F * b / (1.0L + F * F), b / (1.0L + F * F)};
    if (foot.x > 0.0L && foot.x < pts.back().x) pts.insert(pts.begin() + 1, foot);
}

SvgPolyline Circle(Real r, std::vector<Real> extraAngles, Real scale) {
    int n = static_cast<int>(std::ceil(2.0L * kPi / Step(r, scale)));
    n = (n + 3) / 4 * 4;  // the top and bottom points are vertices
    std::vector<Real> a;
    for (int i = 0; i < n; ++i) a.push_back(2.0L * kPi * i / n);
    for (Real x : extraAngles) a.push_back(std::fmod(x + 4.0L * kPi, 2.0L * kPi));
    std::sort(a.begin(), a.end());
    SvgPolyline pts;
    for (Real x : a) pts.push_back({r * std::cos(x), r * std::sin(x)});
    pts.push_back(pts.front());
    return pts;
}

// Lengthens an open polyline at both ends, so that a stroke ending on
// another curve crosses that curve's chords instead of stopping short.
void Extend(SvgPolyline& pts, Real by) {
    auto push = [by](SvgPoint end, SvgPoint before) {
        const Real dx = end.x - before.x, dy = end.y - before.y, len = std::hypot(dx, dy);
        return len > 0.0L ? SvgPoint{end.x + dx / len * by, end.y + dy / len * by} : end;
    };
    pts.front() = push(pts.front(), pts[1]);
    pts.back() = push(pts.back(), pts[pts.size() - 2]);
}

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

std::vector<SvgPolyline> StarCurves(const StarState& st, Real scale) {
    const Real inner = std::fabs(st.B[5]);
    std::vector<SvgPolyline> curves;
    std::vector<Real> touch;  // angles where line 14 meets the inner circle
    for (int e = 1; e <= 18; ++e) {
        const Stroke k = StrokeOf(st, e);
        SvgPolyline right = StrokePoints(k, scale);
        if (!k.arc && e == 14) AddPlanarFoot(st, e, right);
        if (e == 14) {
            for (const SvgPoint& p : right) {
                if (std::fabs(std::hypot(p.x, p.y) - inner) < 1e-6L) {
                    touch.push_back(std::atan2(p.y, p.x));
                    touch.push_back(std::atan2(p.y, 0.0L - p.x));
                }
            }
        }
        SvgPolyline both;
        for (auto it = right.rbegin(); it != right.rend(); ++it) both.push_back({0.0L - it->x, it->y});
        both.insert(both.end(), right.begin() + 1, right.end());
        Extend(both, 0.1L / scale);
        curves.push_back(both);
    }
    curves.push_back(Circle(1.0L, {}, scale));
    curves.push_back(Circle(inner, touch, scale));
    return curves;
}

Arrangement StarArrangement(const StarState& st, Real scale) {
    return Arrangement(StarCurves(st, scale), 1e-6L);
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

std::vector<FilledCell> StarCells(const StarState& st, const Arrangement& arrangement, int scale) {
    std::vector<FilledCell> cells;
    for (const FillSeed& seed : FillSeedPoints(st, std::max(scale, 200))) {
        SvgPolyline face = arrangement.FaceAround(seed.p);
        if (!face.empty()) cells.push_back({std::move(face), seed.group});
    }
    return cells;
}

}  // namespace tavrim
