#include "draw/svg_faces.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace tavrim {

namespace {

struct Segment {
    SvgPoint a, b;
    Real minX, maxX;
    std::vector<Real> cuts;  // parameters along a -> b where other segments cross
};

Real Cross(Real ax, Real ay, Real bx, Real by) { return ax * by - ay * bx; }

std::uint64_t CellKey(long long i, long long j) {
    return (static_cast<std::uint64_t>(i) << 32) ^ static_cast<std::uint64_t>(j & 0xFFFFFFFFll);
}

}  // namespace

int Arrangement::Vertex(SvgPoint p) {
    const long long ci = static_cast<long long>(std::floor(p.x / snap_));
    const long long cj = static_cast<long long>(std::floor(p.y / snap_));
    for (long long i = ci - 1; i <= ci + 1; ++i) {
        for (long long j = cj - 1; j <= cj + 1; ++j) {
            auto it = grid_.find(CellKey(i, j));
            if (it == grid_.end()) continue;
            for (int v : it->second) {
                if (std::hypot(points_[v].x - p.x, points_[v].y - p.y) <= snap_) return v;
            }
        }
    }
    points_.push_back(p);
    around_.emplace_back();
    grid_[CellKey(ci, cj)].push_back(static_cast<int>(points_.size()) - 1);
    return static_cast<int>(points_.size()) - 1;
}

Arrangement::Arrangement(const std::vector<SvgPolyline>& curves, Real snap) : snap_(snap) {
    std::vector<Segment> segs;
    for (const SvgPolyline& c : curves) {
        for (std::size_t k = 1; k < c.size(); ++k) {
            Segment s{c[k - 1], c[k], std::fmin(c[k - 1].x, c[k].x), std::fmax(c[k - 1].x, c[k].x), {}};
            segs.push_back(s);
        }
    }
    // Every crossing of two segments, found among pairs whose x ranges
    // overlap (sweeping in x keeps this near-linear for curves like these).
    std::vector<int> order(segs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return segs[a].minX < segs[b].minX; });
    for (std::size_t oi = 0; oi < order.size(); ++oi) {
        Segment& s = segs[order[oi]];
        const Real rx = s.b.x - s.a.x, ry = s.b.y - s.a.y;
        for (std::size_t oj = oi + 1; oj < order.size() && segs[order[oj]].minX <= s.maxX; ++oj) {
            Segment& o = segs[order[oj]];
            if (std::fmax(s.a.y, s.b.y) < std::fmin(o.a.y, o.b.y) ||
                std::fmax(o.a.y, o.b.y) < std::fmin(s.a.y, s.b.y))
                continue;
            const Real sx = o.b.x - o.a.x, sy = o.b.y - o.a.y;
            const Real denom = Cross(rx, ry, sx, sy);
            if (denom == 0.0L) continue;  // parallel: no single crossing
            const Real qx = o.a.x - s.a.x, qy = o.a.y - s.a.y;
            const Real t = Cross(qx, qy, sx, sy) / denom;
            const Real u = Cross(qx, qy, rx, ry) / denom;
            if (t < 0.0L || t > 1.0L || u < 0.0L || u > 1.0L) continue;
            s.cuts.push_back(t);
            o.cuts.push_back(u);
        }
    }
    // Each segment becomes the pieces between its cuts.
    std::set<std::pair<int, int>> edges;
    for (Segment& s : segs) {
        std::sort(s.cuts.begin(), s.cuts.end());
        int prev = Vertex(s.a);
        auto link = [&](int v) {
            if (v != prev) edges.insert({std::min(prev, v), std::max(prev, v)});
            prev = v;
        };
        for (Real t : s.cuts) link(Vertex({s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)}));
        link(Vertex(s.b));
    }
    for (const auto& [u, v] : edges) {
        around_[u].push_back(v);
        around_[v].push_back(u);
    }
    for (std::size_t v = 0; v < points_.size(); ++v) {
        auto angle = [&](int w) { return std::atan2(points_[w].y - points_[v].y, points_[w].x - points_[v].x); };
        std::sort(around_[v].begin(), around_[v].end(), [&](int a, int b) { return angle(a) < angle(b); });
    }
}

Real DistanceToSegment(SvgPoint p, SvgPoint a, SvgPoint b) {
    const Real dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    Real t = len2 > 0.0L ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0L;
    t = std::fmin(std::fmax(t, 0.0L), 1.0L);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Real Arrangement::DistanceToCurves(SvgPoint p) const {
    Real best = INFINITY;
    for (std::size_t u = 0; u < points_.size(); ++u) {
        for (int v : around_[u]) {
            best = std::fmin(best, DistanceToSegment(p, points_[u], points_[v]));
        }
    }
    return best;
}

SvgPolyline Arrangement::FaceAround(SvgPoint p) const {
    // The first edge hit by a ray from p toward +x; of its two directions,
    // the one that has p on its left (the one going up).
    int from = -1, to = -1;
    Real nearest = 0.0L;
    for (std::size_t u = 0; u < points_.size(); ++u) {
        for (int v : around_[u]) {
            const SvgPoint a = points_[u], b = points_[v];
            if (!(a.y <= p.y && p.y < b.y)) continue;  // upward edges only; each edge once
            const Real x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x <= p.x) continue;
            if (from < 0 || x < nearest) {
                nearest = x;
                from = static_cast<int>(u);
                to = v;
            }
        }
    }
    if (from < 0) return {};
    // Walk with the face on the left: at each vertex leave by the edge next
    // clockwise from the one we came in by.
    SvgPolyline face;
    Real area2 = 0.0L;
    const int startFrom = from, startTo = to;
    const std::size_t limit = 4 * points_.size() + 8;
    do {
        face.push_back(points_[from]);
        area2 += Cross(points_[from].x, points_[from].y, points_[to].x, points_[to].y);
        const std::vector<int>& ring = around_[to];
        const auto back = std::find(ring.begin(), ring.end(), from) - ring.begin();
        const int next = ring[(back + ring.size() - 1) % ring.size()];
        from = to;
        to = next;
        if (face.size() > limit) return {};
    } while (from != startFrom || to != startTo);
    if (area2 <= 0.0L) return {};  // the outer boundary: p lies outside everything
    return face;
}

}  // namespace tavrim
