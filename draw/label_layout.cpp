#include "draw/label_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tavrim {

namespace {

// How far out the candidates go: rings `step` apart, the first touching the
// gap around the point.
constexpr int kRings = 16;
constexpr Real kRingStep = 0.6L;  // of the box's height

// Costs of a candidate place: nearer rings and directions closer to the
// preferred one first; covering another named point or crossing a box with
// the leader only where nothing else is free; leaders that cross each other
// are avoided where a place a few rings out does without.
constexpr Real kPerRing = 10.0L;
constexpr Real kCoveredPoint = 1000.0L;
constexpr Real kLeaderCrossing = 300.0L;
constexpr Real kLeadersCrossing = 40.0L;
constexpr Real kOutsideSquare = 12.0L;

struct Direction {
    Real dx, dy;
};

// The eight ways from a point, right first, then turning upward.
constexpr Direction kDirections[8] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

constexpr Real kHalfRoot2 = 0.70710678118654752440L;

// Squared distance: the layout compares distances only.
Real Distance2(SvgPoint a, SvgPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

SvgPoint NearestOnBox(const LabelBox& b, SvgPoint p) {
    return {std::clamp(p.x, b.left, b.right), std::clamp(p.y, b.top, b.bottom)};
}

// Whether the segment from p to q passes through the inside of the box.
bool SegmentCrosses(SvgPoint p, SvgPoint q, const LabelBox& b) {
    Real t0 = 0.0L, t1 = 1.0L;
    const Real d[2] = {q.x - p.x, q.y - p.y};
    const Real lo[2] = {b.left - p.x, b.top - p.y};
    const Real hi[2] = {b.right - p.x, b.bottom - p.y};
    for (int a = 0; a < 2; ++a) {
        if (d[a] == 0.0L) {
            if (lo[a] >= 0.0L || hi[a] <= 0.0L) return false;
            continue;
        }
        Real u = lo[a] / d[a], v = hi[a] / d[a];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 >= t1) return false;
    }
    return true;
}

// Whether the segments p-q and r-t cross at a point inside both.
bool SegmentsCross(SvgPoint p, SvgPoint q, SvgPoint r, SvgPoint t) {
    auto side = [](SvgPoint a, SvgPoint b, SvgPoint c) {
        const Real v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        return v > 0.0L ? 1 : v < 0.0L ? -1 : 0;
    };
    return side(p, q, r) * side(p, q, t) < 0 && side(r, t, p) * side(r, t, q) < 0;
}

Real OverlapArea(const LabelBox& a, const LabelBox& b) {
    const Real w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const Real h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0.0L && h > 0.0L ? w * h : 0.0L;
}

struct Candidate {
    LabelBox box;
    Real cost;
    bool leader;
};

// The places tried for one label, cheapest first by ring and direction.
std::vector<Candidate> CandidatesFor(const StarLabel& label, SvgPoint anchor, Real w, Real h, const LabelLook& look) {
    // Away from the centre is where the figure thins out; a point on the
    // centre looks upward. Directions rank by their cosine with that way.
    Real ox = anchor.x, oy = anchor.y;
    if (ox * ox + oy * oy < 1e-18L) oy = -1.0L;
    int order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    Real turn[8];
    for (int i = 0; i < 8; ++i) {
        const Real k = kDirections[i].dx != 0.0L && kDirections[i].dy != 0.0L ? kHalfRoot2 : 1.0L;
        turn[i] = 0.0L - k * (kDirections[i].dx * ox + kDirections[i].dy * oy);
    }
    // Exactly equal cosines (a point on an axis) keep the fixed order.
    std::stable_sort(order, order + 8, [&](int a, int b) { return turn[a] < turn[b]; });

    std::vector<Candidate> out;
    if (label.line) {
        // A line's number may sit on its line, the halo opening the stroke.
        out.push_back({{anchor.x - w / 2.0L, anchor.y - h / 2.0L, anchor.x + w / 2.0L, anchor.y + h / 2.0L}, 0.0L,
                       false});
    }
    for (int ring = 0; ring < kRings; ++ring) {
        const Real d = look.gap + kRingStep * h * static_cast<Real>(ring);
        for (int rank = 0; rank < 8; ++rank) {
            const Direction& dir = kDirections[order[rank]];
            const Real k = dir.dx != 0.0L && dir.dy != 0.0L ? kHalfRoot2 : 1.0L;
            const Real cx = anchor.x + dir.dx * (k * d + w / 2.0L);
            const Real cy = anchor.y + dir.dy * (k * d + h / 2.0L);
            out.push_back({{cx - w / 2.0L, cy - h / 2.0L, cx + w / 2.0L, cy + h / 2.0L},
                           kPerRing * static_cast<Real>(ring) + static_cast<Real>(rank) + (label.line ? 1.0L : 0.0L),
                           ring > 0});
        }
    }
    return out;
}

}  // namespace

SvgPoint PlacedLabel::LeaderEnd() const { return NearestOnBox(box, anchor); }

std::vector<PlacedLabel> LayOutLabels(const std::vector<StarLabel>& labels, Real scale, const LabelLook& look,
                                      const std::optional<LabelBox>& within) {
    const std::size_t n = labels.size();
    std::vector<PlacedLabel> placed(n);
    std::vector<SvgPoint> points;  // the named points and their mirror images: no box covers one
    std::vector<std::size_t> owner;
    for (std::size_t i = 0; i < n; ++i) {
        placed[i].label = labels[i];
        placed[i].text = std::to_string(labels[i].number);
        placed[i].anchor = {scale * labels[i].at.x, 0.0L - scale * labels[i].at.y};
        if (labels[i].line) continue;
        points.push_back(placed[i].anchor);
        owner.push_back(i);
        if (placed[i].anchor.x > 0.5L) {
            points.push_back({0.0L - placed[i].anchor.x, placed[i].anchor.y});
            owner.push_back(n);  // nobody's own
        }
    }
    const Real h = look.digitHeight + 2.0L * look.padding;
    const Real pointRadius = 0.25L * look.digitHeight;

    // The most crowded labels choose first; ties by kind and number.
    std::vector<int> crowd(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && Distance2(placed[i].anchor, placed[j].anchor) < 6.25L * h * h) ++crowd[i];
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (crowd[a] != crowd[b]) return crowd[a] > crowd[b];
        if (labels[a].line != labels[b].line) return !labels[a].line;
        return labels[a].number < labels[b].number;
    });

    const LabelBox square{-scale, -scale, scale, scale};
    std::vector<LabelBox> taken;
    std::vector<std::pair<SvgPoint, SvgPoint>> leaders;
    for (const std::size_t i : order) {
        PlacedLabel& p = placed[i];
        const Real w = look.digitWidth * static_cast<Real>(p.text.size()) + 2.0L * look.padding;
        const std::vector<Candidate> candidates = CandidatesFor(p.label, p.anchor, w, h, look);
        const Candidate* best = nullptr;
        Real bestCost = std::numeric_limits<Real>::infinity();
        const Candidate* leastBad = nullptr;  // when every place inside `within` overlaps a box
        Real leastOverlap = std::numeric_limits<Real>::infinity();
        for (const Candidate& c : candidates) {
            if (within && !c.box.Inside(*within)) continue;
            const LabelBox room{c.box.left - look.apart, c.box.top - look.apart, c.box.right + look.apart,
                                c.box.bottom + look.apart};
            Real overlap = 0.0L;
            for (const LabelBox& t : taken) overlap += OverlapArea(room, t);
            Real cost = c.cost;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (owner[k] == i) continue;
                if (Distance2(NearestOnBox(c.box, points[k]), points[k]) < pointRadius * pointRadius) cost += kCoveredPoint;
            }
            if (c.leader) {
                const SvgPoint end = NearestOnBox(c.box, p.anchor);
                for (const LabelBox& t : taken) {
                    if (SegmentCrosses(p.anchor, end, t)) cost += kLeaderCrossing;
                }
                for (const auto& [from, to] : leaders) {
                    if (SegmentsCross(p.anchor, end, from, to)) cost += kLeadersCrossing;
                }
            }
            if (!within && !c.box.Inside(square)) cost += kOutsideSquare;
            if (overlap > 0.0L) {
                if (overlap * 1e6L + cost < leastOverlap) {
                    leastOverlap = overlap * 1e6L + cost;
                    leastBad = &c;
                }
                continue;
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = &c;
            }
        }
        if (best == nullptr) best = leastBad;
        if (best == nullptr) best = &candidates.front();  // larger than the whole picture
        p.box = best->box;
        p.leader = best->leader;
        taken.push_back(p.box);
        if (p.leader) leaders.emplace_back(p.anchor, p.LeaderEnd());
    }
    return placed;
}

Real LabelReach(const std::vector<PlacedLabel>& placed, Real scale) {
    Real reach = 0.0L;
    for (const PlacedLabel& p : placed) {
        reach = std::max({reach, -p.box.left - scale, p.box.right - scale, -p.box.top - scale, p.box.bottom - scale});
    }
    return reach;
}

}  // namespace tavrim
