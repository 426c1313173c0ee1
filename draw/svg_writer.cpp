#include "draw/svg_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/svg_faces.h"
#include "star/constants.h"
#include "star/state.h"

namespace tavrim {

namespace {

Real S() { return static_cast<Real>(StarState.Scale); }

// Parameter step that keeps a chord within 0.02 pixel of a curve whose
// radius is at most r.
Real Step(Real r) { return std::sqrt(0.16L / (r * S())); }

std::string Num(Real v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6Lf", v);
    return buf;
}
std::string PixelX(Real x) { return Num(S() * (1.0L + x)); }
std::string PixelY(Real y) { return Num(S() * (1.0L - y)); }

// A drawn line's right stroke, from its apex to its end: the ellipse of a
// spherical line or the segment of a planar one.
struct Stroke {
    SvgPoint apex, end;
    bool arc = false;
    Real F = 0.0L, b = 0.0L, theta0 = 0.0L, sweep = 0.0L;  // arc: angle, semi-axis, parameter span
    SvgPoint At(Real theta) const {
        const Real R = StarState.R, c = std::cos(F), s = std::sin(F);
        const Real u = R * std::cos(theta), v = b * std::sin(theta);
        return {u * c - v * s, u * s + v * c};
    }
    Real ThetaOf(SvgPoint p) const {
        const Real c = std::cos(F), s = std::sin(F);
        return std::atan2((-p.x * s + p.y * c) / b, (p.x * c + p.y * s) / StarState.R);
    }
};

Stroke StrokeOf(int e) {
    const auto& st = StarState;
    const int t = st.LineEnd[e];
    Stroke k;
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

// The right stroke as points; the parameters `extra` (e.g. where the line
// touches the inner circle) become points too when they lie on it.
SvgPolyline StrokePoints(const Stroke& k) {
    SvgPolyline pts;
    if (!k.arc) {
        pts = {k.apex, k.end};
        return pts;
    }
    const int n = static_cast<int>(std::ceil(std::fabs(k.sweep) / Step(StarState.R))) + 1;
    std::vector<Real> ts;
    for (int i = 0; i <= n; ++i) ts.push_back(k.sweep * i / n);
    // The ends of the minor axis: where a line may touch the inner circle.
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
void AddPlanarFoot(int e, SvgPolyline& pts) {
    const auto& st = StarState;
    const Real F = st.Fi[e], b = pts.front().y - F * pts.front().x;
    const SvgPoint foot{0.0L - F * b / (1.0L + F * F), b / (1.0L + F * F)};
    if (foot.x > 0.0L && foot.x < pts.back().x) pts.insert(pts.begin() + 1, foot);
}

SvgPolyline Circle(Real r, std::vector<Real> extraAngles) {
    int n = static_cast<int>(std::ceil(2.0L * kPi / Step(r)));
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

std::string ArcTo(const Stroke& k, bool mirrored, SvgPoint to) {
    const Real rot = (mirrored ? k.F : 0.0L - k.F) * 180.0L / kPi;
    const bool worldCounterClockwise = (k.sweep > 0.0L) != mirrored;
    return " A " + Num(StarState.R * S()) + " " + Num(k.b * S()) + " " + Num(rot) + " " +
           (std::fabs(k.sweep) > kPi ? "1" : "0") + " " + (worldCounterClockwise ? "0" : "1") + " " +
           PixelX(to.x) + " " + PixelY(to.y);
}

// The seeds of the raster's Fill, as the world points at their pixels' centres.
struct Seed {
    SvgPoint p;
    const char* colour;
};
std::vector<Seed> FillSeeds() {
    const auto& st = StarState;
    const Real s = S();
    auto cut = [](Real v) { return std::trunc(v); };
    std::vector<Seed> seeds;
    auto add = [&](Real px, Real py, const char* colour) {
        seeds.push_back({{(px + 0.5L) / s - 1.0L, 1.0L - (py + 0.5L) / s}, colour});
    };
    for (int g = 1; g <= 4; ++g) {
        const char* colour = g % 2 == 1 ? "#ff0000" : "#0000ff";
        const int n = std::clamp(st.FillTab[0][g], 0, 3);
        int t = st.FillTab[1][g];
        add(s, s - cut(st.Y[t] * s) + 2.0L, colour);
        t = st.FillTab[2][g];
        add(s, s - cut(st.Y[t] * s) - 2.0L, colour);
        for (int j = 1; j <= n; ++j) {
            t = st.FillTab[2 + j][g];
            Real p = cut(st.X[t] * s + 0.5L), q = cut(st.Y[t] * s);
            add(s + p - 4.0L, s - q + 2.0L, colour);
            add(s - p + 4.0L, s - q + 2.0L, colour);
            const int u = st.FillTab[2 + n + j][g];
            p = cut(st.X[u] * s);
            q = cut(st.Y[u] * s);
            add(s + p - 4.0L, s - q - 2.0L, colour);
            add(s - p + 4.0L, s - q - 2.0L, colour);
        }
    }
    return seeds;
}

}  // namespace

std::string StarSvg() {
    const auto& st = StarState;
    const Real s = S();
    const std::string side = std::to_string(2 * st.Scale);
    const Real inner = std::fabs(st.B[5]);

    // The curves of the arrangement, in world units.
    std::vector<SvgPolyline> curves;
    std::vector<Stroke> strokes(19);
    std::vector<Real> touch;  // angles where line 14 meets the inner circle
    for (int e = 1; e <= 18; ++e) {
        strokes[e] = StrokeOf(e);
        SvgPolyline right = StrokePoints(strokes[e]);
        if (!strokes[e].arc && e == 14) AddPlanarFoot(e, right);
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
        Extend(both, 0.1L / s);
        curves.push_back(both);
    }
    curves.push_back(Circle(1.0L, {}));
    curves.push_back(Circle(inner, touch));
    const Arrangement arrangement(curves, 1e-6L);

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + side + "\" height=\"" +
           side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + side + "\" height=\"" + side + "\" fill=\"#ffffff\"/>\n";
    out += "<g stroke=\"none\">\n";
    for (const Seed& seed : FillSeeds()) {
        const SvgPolyline face = arrangement.FaceAround(seed.p);
        if (face.empty()) continue;
        out += "<path fill=\"" + std::string(seed.colour) + "\" d=\"M";
        for (const SvgPoint& p : face) {
            out += ' ';
            out += PixelX(p.x);
            out += ' ';
            out += PixelY(p.y);
        }
        out += " Z\"/>\n";
    }
    out += "</g>\n<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1\">\n";
    for (Real r : {1.0L, inner}) {
        out += "<circle cx=\"" + Num(s) + "\" cy=\"" + Num(s) + "\" r=\"" + Num(r * s) + "\"/>\n";
    }
    for (int e = 1; e <= 18; ++e) {
        const Stroke& k = strokes[e];
        const SvgPoint left{0.0L - k.end.x, k.end.y};
        std::string apex = "M ";
        apex += PixelX(k.apex.x) + " " + PixelY(k.apex.y);
        out += "<path d=\"" + apex;
        out += k.arc ? ArcTo(k, false, k.end) : " L " + PixelX(k.end.x) + " " + PixelY(k.end.y);
        out += " " + apex;
        out += k.arc ? ArcTo(k, true, left) : " L " + PixelX(left.x) + " " + PixelY(left.y);
        out += "\"/>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

void WriteStarSvg(const std::string& path) {
    const std::string text = StarSvg();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw SvgWriteError(path + ": cannot create: " + std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) throw SvgWriteError(path + ": cannot write: " + std::strerror(errno));
}

}  // namespace tavrim
