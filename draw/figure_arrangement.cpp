#include "draw/figure_arrangement.h"

#include <algorithm>
#include <cmath>

#include "draw/star_curves.h"
#include "star/constants.h"

namespace tavrim {

namespace {

// How close, in drawing units, a crossing of two curves must lie to a point
// where the construction makes them meet to be taken for that point. The
// search leaves such crossings about 1e-6 apart at worst; distinct
// crossings of the same two curves lie far further apart.
constexpr Real kSameMeeting = 1e-3L;

// The length along an edge over which its direction is taken: long enough
// that curves which touch (line 14 and the inner circle) leave a vertex in
// different directions, short enough to stay within the thinnest cell.
constexpr Real kDirectionReach = 1e-5L;

struct Quadratic {
    Real xx, xy, yy;  // xx x^2 + xy x y + yy y^2
    Real Of(SvgPoint d) const { return xx * d.x * d.x + xy * d.x * d.y + yy * d.y * d.y; }
};

Quadratic FormOf(const FigureCurve& k) {
    const Real c = std::cos(k.F), s = std::sin(k.F);
    const Real iR = 1.0L / k.R, ib = 1.0L / k.semi;
    return {(c * iR) * (c * iR) + (s * ib) * (s * ib), 2.0L * c * s * (iR * iR - ib * ib),
            (s * iR) * (s * iR) + (c * ib) * (c * ib)};
}

// Real roots of a t^2 + b t + c = 0, computed without cancellation.
int SolveQuadratic(Real a, Real b, Real c, Real roots[2]) {
    if (a == 0.0L) {
        if (b == 0.0L) return 0;
        roots[0] = -c / b;
        return 1;
    }
    const Real disc = b * b - 4.0L * a * c;
    if (disc < 0.0L) return 0;
    const Real q = -0.5L * (b + std::copysign(std::sqrt(disc), b));
    if (q == 0.0L) {
        roots[0] = 0.0L;
        return 1;
    }
    roots[0] = q / a;
    roots[1] = c / q;
    return disc == 0.0L ? 1 : 2;
}

// Candidate crossings of two curves (points on both, up to rounding).
std::vector<SvgPoint> Crossings(const FigureCurve& p, const FigureCurve& q) {
    std::vector<SvgPoint> out;
    Real r[2];
    if (!p.conic && !q.conic) {
        const Real rx = p.b.x - p.a.x, ry = p.b.y - p.a.y, sx = q.b.x - q.a.x, sy = q.b.y - q.a.y;
        const Real den = rx * sy - ry * sx;
        if (den == 0.0L) return out;
        const Real t = ((q.a.x - p.a.x) * sy - (q.a.y - p.a.y) * sx) / den;
        out.push_back(p.At(t));
        return out;
    }
    if (!p.conic || !q.conic) {
        const FigureCurve& seg = p.conic ? q : p;
        const Quadratic f = FormOf(p.conic ? p : q);
        const SvgPoint d{seg.b.x - seg.a.x, seg.b.y - seg.a.y};
        const Real mixed = 2.0L * f.xx * seg.a.x * d.x + f.xy * (seg.a.x * d.y + seg.a.y * d.x) +
                           2.0L * f.yy * seg.a.y * d.y;
        const int n = SolveQuadratic(f.Of(d), mixed, f.Of(seg.a) - 1.0L, r);
        for (int i = 0; i < n; ++i) out.push_back(seg.At(r[i]));
        return out;
    }
    // Two centred conics meet where their forms agree: along the directions
    // where their difference, a form of degree two, vanishes.
    const Quadratic f = FormOf(p), g = FormOf(q);
    const Real A = f.xx - g.xx, B = f.xy - g.xy, C = f.yy - g.yy;
    std::vector<SvgPoint> dirs;
    if (std::fabs(A) >= std::fabs(C)) {
        const int n = SolveQuadratic(A, B, C, r);  // x/y
        for (int i = 0; i < n; ++i) dirs.push_back({r[i], 1.0L});
    } else {
        const int n = SolveQuadratic(C, B, A, r);  // y/x
        for (int i = 0; i < n; ++i) dirs.push_back({1.0L, r[i]});
    }
    for (const SvgPoint& d : dirs) {
        const Real v = f.Of(d);
        if (!(v > 0.0L)) continue;
        const Real k = 1.0L / std::sqrt(v);
        out.push_back({d.x * k, d.y * k});
        out.push_back({0.0L - d.x * k, 0.0L - d.y * k});
    }
    return out;
}

// Twice the area swept by the line from the origin to the curve's point
// from u0 to u1 (counter-clockwise positive): the integral of x dy - y dx.
Real TwiceSweptArea(const FigureCurve& k, Real u0, Real u1) {
    if (k.conic) return k.R * k.semi * (u1 - u0) * k.sweep;
    const SvgPoint p = k.At(u0), q = k.At(u1);
    return p.x * q.y - p.y * q.x;
}

Real Distance(SvgPoint a, SvgPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Finite(const FigureCurve& k) {
    for (Real v : {k.a.x, k.a.y, k.b.x, k.b.y, k.F, k.R, k.semi, k.theta0, k.sweep}) {
        if (!std::isfinite(v)) return false;
    }
    return !k.conic || (k.R > 0.0L && k.semi > 0.0L);
}

}  // namespace

SvgPoint FigureCurve::At(Real u) const {
    if (!conic) return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
    const Real t = theta0 + u * sweep, c = std::cos(F), s = std::sin(F);
    const Real x = R * std::cos(t), y = semi * std::sin(t);
    return {x * c - y * s, x * s + y * c};
}

SvgPoint FigureCurve::Velocity(Real u) const {
    if (!conic) return {b.x - a.x, b.y - a.y};
    const Real t = theta0 + u * sweep, c = std::cos(F), s = std::sin(F);
    const Real x = -R * std::sin(t) * sweep, y = semi * std::cos(t) * sweep;
    return {x * c - y * s, x * s + y * c};
}

Real FigureCurve::ParameterOf(SvgPoint p) const {
    if (!conic) {
        const Real dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        return len2 > 0.0L ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0L;
    }
    if (sweep == 0.0L) return 0.0L;
    const Real c = std::cos(F), s = std::sin(F);
    Real d = std::atan2((p.y * c - p.x * s) / semi, (p.x * c + p.y * s) / R) - theta0;
    // The turn nearest the middle of the drawn arc.
    const Real mid = sweep / 2.0L;
    while (d > mid + kPi) d -= 2.0L * kPi;
    while (d <= mid - kPi) d += 2.0L * kPi;
    return d / sweep;
}

void FigureCurve::Sample(Real u0, Real u1, Real tolerance, SvgPolyline& out, bool withLast) const {
    int n = 1;
    if (conic) {
        // A chord of angle h strays at most max(R, semi)·h²/8 from the arc.
        const Real step = std::sqrt(8.0L * tolerance / std::fmax(R, semi));
        n = std::max(1, static_cast<int>(std::ceil(std::fmin(std::fabs((u1 - u0) * sweep) / step, 1e6L))));
    }
    for (int i = 0; i < n; ++i) out.push_back(At(u0 + (u1 - u0) * i / n));
    if (withLast) out.push_back(At(u1));
}

FigureCurve CurveOfStroke(const Stroke& k, int id) {
    FigureCurve c;
    c.id = id;
    c.conic = k.arc;
    c.a = k.apex;
    c.b = k.end;
    c.F = k.F;
    c.R = k.R;
    c.semi = k.b;
    c.theta0 = k.theta0;
    c.sweep = k.sweep;
    return c;
}

FigureArrangement::FigureArrangement(const StarState& st) : curves_(kFigureCurves + 1) {
    for (int e = 1; e <= 18; ++e) {
        curves_[e] = CurveOfStroke(StrokeOf(st, e), e);
    }
    const Real inner = std::fabs(st.B[5]);
    for (int id : {kOuterCurve, kInnerCurve}) {
        FigureCurve& c = curves_[id];
        c.id = id;
        c.conic = true;
        c.R = c.semi = id == kOuterCurve ? 1.0L : inner;
        c.theta0 = -kPi / 2.0L;
        c.sweep = kPi;
    }
    curves_[kAxisCurve].id = kAxisCurve;
    curves_[kAxisCurve].a = {0.0L, -1.0L};
    curves_[kAxisCurve].b = {0.0L, 1.0L};
    for (int id = 1; id <= kFigureCurves; ++id) {
        if (!Finite(curves_[id])) {
            curves_.clear();
            return;  // a record that is no Star: no picture of cells
        }
    }

    // The meeting points: where the figure has them, and the two unnumbered.
    std::vector<SvgPoint> place(kFigurePointSlots);
    for (int t = 1; t <= 33; ++t) {
        if (t != 17) place[t] = FigurePoint(st, t);
    }
    {
        const FigureCurve& k = curves_[14];
        if (k.conic) {
            // Nearest the centre: an end of the ellipse's minor axis.
            const SvgPoint m{0.0L - k.semi * std::sin(k.F), k.semi * std::cos(k.F)};
            place[kTouchPoint] = m.x >= 0.0L ? m : SvgPoint{0.0L - m.x, 0.0L - m.y};
        } else {
            const Real dx = k.b.x - k.a.x, dy = k.b.y - k.a.y, len2 = dx * dx + dy * dy;
            const Real u = len2 > 0.0L ? -(k.a.x * dx + k.a.y * dy) / len2 : 0.0L;
            place[kTouchPoint] = k.At(u);
        }
    }
    place[kInnerBottom] = {0.0L, 0.0L - inner};

    struct Split {
        Real u;
        int vertex;
        bool designed;
    };
    std::vector<std::vector<Split>> splits(kFigureCurves + 1);
    pointVertex_.assign(kFigurePointSlots, -1);
    std::vector<std::vector<int>> meetings(kFigureCurves + 1);  // points each curve passes by construction
    std::vector<FigureIncidence> incidences = FigureIncidences();
    // The corner of base 5: the construction takes point 16's abscissa from
    // whichever of lines 8 and 16 crosses base 5 nearer the axis, so that
    // line ends base 5 there too; the other passes further out.
    for (FigureIncidence& inc : incidences) {
        if (inc.point != 16) continue;
        auto miss = [&](int e) {
            const FigureCurve& k = curves_[e];
            return Distance(k.At(k.ParameterOf(place[16])), place[16]);
        };
        inc.curves.push_back(miss(8) <= miss(16) ? 8 : 16);
    }
    // Line 14 touches the inner circle as closely as the search makes it:
    // where it cuts the circle twice instead, the two crossings are the
    // figure's, and a touch point between them would join the curves where
    // they are apart.
    {
        int cuts = 0;
        for (const SvgPoint& x : Crossings(curves_[14], curves_[kInnerCurve])) {
            const Real u = curves_[14].ParameterOf(x), w = curves_[kInnerCurve].ParameterOf(x);
            cuts += u >= 0.0L && u <= 1.0L && w >= 0.0L && w <= 1.0L;
        }
        if (cuts >= 2) {
            incidences.erase(std::remove_if(incidences.begin(), incidences.end(),
                                            [](const FigureIncidence& inc) { return inc.point == kTouchPoint; }),
                             incidences.end());
        }
    }
    for (const FigureIncidence& inc : incidences) {
        const int v = static_cast<int>(vertices_.size());
        vertices_.push_back(place[inc.point]);
        pointVertex_[inc.point] = v;
        for (int c : inc.curves) {
            splits[c].push_back({curves_[c].ParameterOf(place[inc.point]), v, true});
            meetings[c].push_back(inc.point);
        }
    }
    // Each curve is drawn between the outermost points it meets by
    // construction: a stroke from its apex to its end point, a half circle
    // and the axis from bottom to top.
    for (int c = 1; c <= kFigureCurves; ++c) {
        Real lo = splits[c].front().u, hi = lo;
        for (const Split& s : splits[c]) {
            lo = std::fmin(lo, s.u);
            hi = std::fmax(hi, s.u);
        }
        curves_[c].from = lo;
        curves_[c].to = hi;
    }
    // Every other crossing of two drawn parts.
    for (int i = 1; i <= kFigureCurves; ++i) {
        for (int j = i + 1; j <= kFigureCurves; ++j) {
            const FigureCurve &p = curves_[i], &q = curves_[j];
            std::vector<SvgPoint> found = Crossings(p, q);
            // The crossing nearest a point where the two meet by construction
            // is that point.
            for (int t : meetings[i]) {
                if (std::find(meetings[j].begin(), meetings[j].end(), t) == meetings[j].end()) continue;
                auto nearest = found.end();
                for (auto it = found.begin(); it != found.end(); ++it) {
                    if (nearest == found.end() || Distance(*it, place[t]) < Distance(*nearest, place[t])) nearest = it;
                }
                if (nearest != found.end() && Distance(*nearest, place[t]) < kSameMeeting) found.erase(nearest);
            }
            for (const SvgPoint& x : found) {
                const Real ui = p.ParameterOf(x), uj = q.ParameterOf(x);
                if (!(ui > p.from && ui < p.to && uj > q.from && uj < q.to)) continue;
                const int v = static_cast<int>(vertices_.size());
                vertices_.push_back(x);
                splits[i].push_back({ui, v, false});
                splits[j].push_back({uj, v, false});
            }
        }
    }
    // The pieces between consecutive splits are the edges.
    around_.assign(vertices_.size(), {});
    for (int c = 1; c <= kFigureCurves; ++c) {
        std::vector<Split>& s = splits[c];
        std::sort(s.begin(), s.end(), [](const Split& a, const Split& b) { return a.u < b.u; });
        for (std::size_t k = 1; k < s.size(); ++k) {
            if (s[k].vertex == s[k - 1].vertex || !(s[k].u > s[k - 1].u)) continue;
            edges_.push_back({c, s[k - 1].u, s[k].u, s[k - 1].vertex, s[k].vertex});
        }
    }
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        const Edge& g = edges_[e];
        const FigureCurve& k = curves_[g.curve];
        for (bool forward : {true, false}) {
            const Real u0 = forward ? g.u0 : g.u1, u1 = forward ? g.u1 : g.u0;
            const SvgPoint v = k.Velocity(u0);
            const Real speed = std::hypot(v.x, v.y);
            Real du = speed > 0.0L ? kDirectionReach / speed : 0.0L;
            du = std::fmin(du, std::fabs(u1 - u0) / 3.0L);
            // The chord from the edge's own end over a short reach: past a
            // tangency, the curves' different bending parts them.
            const SvgPoint p0 = k.At(u0), p1 = k.At(u0 + (u1 > u0 ? du : -du));
            const int h = static_cast<int>(halves_.size());
            halves_.push_back({static_cast<int>(e), forward, std::atan2(p1.y - p0.y, p1.x - p0.x)});
            around_[forward ? g.v0 : g.v1].push_back(h);
        }
    }
    for (std::vector<int>& ring : around_) {
        std::sort(ring.begin(), ring.end(), [&](int a, int b) { return halves_[a].angle < halves_[b].angle; });
    }
}

Stroke FigureArrangement::DrawnStroke(const StarState& st, int e) const {
    Stroke k = StrokeOf(st, e);
    if (curves_.empty()) return k;
    const FigureCurve& c = curves_[e];
    k.apex = c.At(c.from);
    k.end = c.At(c.to);
    if (k.arc) {
        k.theta0 = c.theta0 + c.from * c.sweep;
        k.sweep = (c.to - c.from) * c.sweep;
    }
    return k;
}

int FigureArrangement::Origin(int h) const {
    const Edge& g = edges_[halves_[h].edge];
    return halves_[h].forward ? g.v0 : g.v1;
}

SvgPolyline FigureArrangement::FaceAt(int point, Real angle, Real tolerance, int* face) const {
    if (curves_.empty() || point < 0 || point >= kFigurePointSlots) return {};
    const int v = pointVertex_[point];
    if (v < 0 || around_[v].empty()) return {};
    const std::vector<int>& ring = around_[v];
    while (angle >= kPi) angle -= 2.0L * kPi;
    while (angle < -kPi) angle += 2.0L * kPi;
    // The first edge counter-clockwise past the direction; the face lies
    // clockwise of it, to the left of its way back.
    std::size_t k = 0;
    while (k < ring.size() && !(halves_[ring[k]].angle > angle)) ++k;
    const int start = ring[k % ring.size()] ^ 1;
    SvgPolyline boundary;
    int h = start, least = start;
    // Twice the signed area, from the curves themselves: a thin cell's
    // sampled outline may wind either way, its exact one cannot.
    Real area2 = 0.0L;
    for (std::size_t steps = 0; steps <= halves_.size(); ++steps) {
        const Edge& g = edges_[halves_[h].edge];
        const bool forward = halves_[h].forward;
        curves_[g.curve].Sample(forward ? g.u0 : g.u1, forward ? g.u1 : g.u0, tolerance, boundary, false);
        least = std::min(least, h);
        area2 += TwiceSweptArea(curves_[g.curve], forward ? g.u0 : g.u1, forward ? g.u1 : g.u0);
        // Leave the next vertex by the edge next clockwise from the one
        // arrived by.
        const std::vector<int>& next = around_[Target(h)];
        const auto back = std::find(next.begin(), next.end(), h ^ 1) - next.begin();
        h = next[(static_cast<std::size_t>(back) + next.size() - 1) % next.size()];
        if (h == start) {
            if (!(area2 > 0.0L)) return {};  // clockwise: the outside of the half
            if (face != nullptr) *face = least;
            return boundary;
        }
    }
    return {};
}

}  // namespace tavrim
