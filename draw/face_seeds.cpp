#include "draw/face_seeds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "draw/canvas.h"
#include "draw/star_curves.h"

namespace tavrim {

namespace {

Real DistanceToBoundary(const SvgPolyline& face, SvgPoint p) {
    Real best = INFINITY;
    for (std::size_t i = 0, j = face.size() - 1; i < face.size(); j = i++) {
        best = std::fmin(best, DistanceToSegment(p, face[j], face[i]));
    }
    return best;
}

// The pixels of a grid at `s` pixels per unit (pixel (x, y) covering world
// x from x / s - 1 to (x + 1) / s - 1, rows running down) that lie in the
// bounding box of `face`, clipped to width x height pixels, with each pixel's
// depth in the face in chamfer steps (3 straight, 4 diagonal): 0 outside.
struct DepthGrid {
    std::int64_t x0 = 0, y0 = 0, bw = 0, bh = 0;
    std::vector<int> depth;
    std::size_t At(std::int64_t i, std::int64_t j) const { return static_cast<std::size_t>(j * bw + i); }
};

DepthGrid FaceDepths(const SvgPolyline& face, Real s, std::int64_t width, std::int64_t height) {
    Real minX = face[0].x, maxX = minX, minY = face[0].y, maxY = minY;
    for (const SvgPoint& q : face) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    const auto clampX = [&](Real v) { return static_cast<std::int64_t>(std::fmin(std::fmax(v, 0.0L), width - 1.0L)); };
    const auto clampY = [&](Real v) { return static_cast<std::int64_t>(std::fmin(std::fmax(v, 0.0L), height - 1.0L)); };
    DepthGrid g;
    g.x0 = clampX(std::floor((1.0L + minX) * s));
    g.y0 = clampY(std::floor((1.0L - maxY) * s));
    g.bw = clampX(std::floor((1.0L + maxX) * s)) - g.x0 + 1;
    g.bh = clampY(std::floor((1.0L - minY) * s)) - g.y0 + 1;
    g.depth.assign(static_cast<std::size_t>(g.bw * g.bh), 0);
    // The pixels whose centres lie in the face, row by row: a centre is
    // inside when an odd number of the boundary's crossings of its row lie
    // to its right (the even-odd rule).
    std::vector<Real> crossings;
    for (std::int64_t j = 0; j < g.bh; ++j) {
        const Real cy = 1.0L - (static_cast<Real>(g.y0 + j) + 0.5L) / s;
        crossings.clear();
        for (std::size_t i = 0, k = face.size() - 1; i < face.size(); k = i++) {
            const SvgPoint p = face[i], q = face[k];
            if ((p.y > cy) != (q.y > cy)) crossings.push_back(p.x + (cy - p.y) / (q.y - p.y) * (q.x - p.x));
        }
        std::sort(crossings.begin(), crossings.end());
        std::size_t left = 0;  // crossings at or left of the centre
        for (std::int64_t i = 0; i < g.bw; ++i) {
            const Real cx = (static_cast<Real>(g.x0 + i) + 0.5L) / s - 1.0L;
            while (left < crossings.size() && crossings[left] <= cx) ++left;
            g.depth[g.At(i, j)] = (crossings.size() - left) % 2 == 1 ? 1 : 0;
        }
    }
    // Everything outside the face or the box counts as depth 0.
    const auto pass = [&](std::int64_t i, std::int64_t j, std::int64_t di, std::int64_t dj) {
        if (g.depth[g.At(i, j)] == 0) return;
        // The first pass finds the mark 1 of an inside pixel, the second its first-pass depth.
        int d = di > 0 ? std::numeric_limits<int>::max() : g.depth[g.At(i, j)];
        const std::int64_t steps[4][3] = {{-di, 0, 3}, {0, -dj, 3}, {-di, -dj, 4}, {di, -dj, 4}};
        for (const auto& st : steps) {
            const std::int64_t ni = i + st[0], nj = j + st[1];
            const int nd = ni < 0 || nj < 0 || ni >= g.bw || nj >= g.bh ? 0 : g.depth[g.At(ni, nj)];
            d = std::min(d, nd + static_cast<int>(st[2]));
        }
        g.depth[g.At(i, j)] = d;
    };
    for (std::int64_t j = 0; j < g.bh; ++j)
        for (std::int64_t i = 0; i < g.bw; ++i) pass(i, j, 1, 1);
    for (std::int64_t j = g.bh - 1; j >= 0; --j)
        for (std::int64_t i = g.bw - 1; i >= 0; --i) pass(i, j, -1, -1);
    return g;
}

SvgPoint PixelCentre(std::int64_t x, std::int64_t y, Real s) {
    return {(static_cast<Real>(x) + 0.5L) / s - 1.0L, 1.0L - (static_cast<Real>(y) + 0.5L) / s};
}

bool Inside(const SvgPolyline& face, SvgPoint c) {
    bool in = false;
    for (std::size_t i = 0, k = face.size() - 1; i < face.size(); k = i++) {
        const SvgPoint p = face[i], q = face[k];
        if ((p.y > c.y) != (q.y > c.y) && c.x < p.x + (c.y - p.y) / (q.y - p.y) * (q.x - p.x)) in = !in;
    }
    return in;
}

}  // namespace

std::vector<PixelSeed> LargeScaleSeeds(const StarStateRecord& st, const Canvas& canvas, int scale) {
    // The cells are found on a figure fine enough for pixels of 400 pixels
    // per unit, which is fine enough to find a deep point of every cell that
    // holds a seed at 200; each such point is then many pixels deep here.
    const int fine = std::min(scale, 400);
    const Real f = static_cast<Real>(fine), s = static_cast<Real>(scale);
    const Arrangement arrangement = StarArrangement(st, f);
    std::vector<PixelSeed> seeds;
    for (const FillSeed& seed : FillSeedPoints(st, 200)) {
        const SvgPolyline face = arrangement.FaceAround(seed.p);
        if (face.empty()) continue;
        const DepthGrid g = FaceDepths(face, f, 2 * fine + 1, 2 * fine + 1);
        int most = 0;
        for (int d : g.depth) most = std::max(most, d);
        if (most == 0) continue;
        // The deepest grid pixel, the chamfer steps' ties settled by the exact
        // distance to the boundary.
        SvgPoint best{0.0L, 0.0L};
        Real bestDepth = -1.0L;
        for (std::int64_t j = 0; j < g.bh; ++j)
            for (std::int64_t i = 0; i < g.bw; ++i) {
                if (g.depth[g.At(i, j)] != most) continue;
                const SvgPoint c = PixelCentre(g.x0 + i, g.y0 + j, f);
                const Real d = DistanceToBoundary(face, c);
                if (d > bestDepth) {
                    bestDepth = d;
                    best = c;
                }
            }
        // Its pixel here, or the nearest one around it that is not on a line
        // and has its centre in the cell: the raster's lines stray from the
        // exact curves by up to a pixel and a half.
        const auto px = static_cast<std::int64_t>(std::floor((1.0L + best.x) * s));
        const auto py = static_cast<std::int64_t>(std::floor((1.0L - best.y) * s));
        bool placed = false;
        for (std::int64_t r = 0; r <= 4 && !placed; ++r)
            for (std::int64_t y = py - r; y <= py + r && !placed; ++y)
                for (std::int64_t x = px - r; x <= px + r && !placed; ++x) {
                    if (std::max(std::llabs(x - px), std::llabs(y - py)) != r) continue;
                    if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height()) continue;
                    if (canvas.Pixel(x, y) == clBlack || !Inside(face, PixelCentre(x, y, s))) continue;
                    seeds.push_back({x, y, seed.group});
                    placed = true;
                }
    }
    return seeds;
}

std::vector<PixelSeed> SeedsAsAt200(const Canvas& lines, const Canvas& filled200, int scale) {
    const std::int64_t w = lines.Width(), h = lines.Height();
    const std::int64_t w2 = filled200.Width(), h2 = filled200.Height();
    const Colour* px = lines.Pixels().data();
    const Colour* px2 = filled200.Pixels().data();
    // The pixel at 200 under each column's and each row's centres.
    std::vector<std::int64_t> col(static_cast<std::size_t>(w)), rowBase(static_cast<std::size_t>(h));
    for (std::int64_t x = 0; x < w; ++x) col[x] = std::min((2 * x + 1) * 200 / (2 * scale), w2 - 1);
    for (std::int64_t y = 0; y < h; ++y) rowBase[y] = std::min((2 * y + 1) * 200 / (2 * scale), h2 - 1) * w2;

    // The regions in one pass over the rows: each run of pixels that are
    // not black (between two black ones in a row) joins the runs of the row
    // above that it touches, in a union-find forest of runs, and counts the
    // colours at 200 under its pixels (black ones there, the lines at 200,
    // have no say).
    struct Run {
        std::int64_t x0, x1, y;
        std::size_t parent;
        std::int64_t white = 0, red = 0, blue = 0;
    };
    std::vector<Run> runs;
    runs.reserve(static_cast<std::size_t>(h) * 16);
    const auto root = [&runs](std::size_t i) {
        while (runs[i].parent != i) i = runs[i].parent = runs[runs[i].parent].parent;
        return i;
    };
    std::size_t above = 0, aboveEnd = 0;  // the runs of the row above
    for (std::int64_t y = 0; y < h; ++y) {
        const Colour* row = px + y * w;
        const Colour* under = px2 + rowBase[y];
        const std::size_t first = runs.size();
        std::size_t j = above;
        for (std::int64_t x = 0; x < w;) {
            if (row[x] == clBlack) {
                ++x;
                continue;
            }
            Run r{x, x, y, runs.size()};
            for (; x < w && row[x] != clBlack; ++x) {
                const Colour c = under[col[x]];
                r.white += c == clWhite;
                r.red += c == clRed;
                r.blue += c == clBlue;
            }
            r.x1 = x - 1;
            runs.push_back(r);
            const std::size_t me = runs.size() - 1;
            // Runs above that share a column with this one (4-connected).
            while (j < aboveEnd && runs[j].x1 < r.x0) ++j;
            for (std::size_t k = j; k < aboveEnd && runs[k].x0 <= r.x1; ++k) {
                const std::size_t a = root(k), b = root(me);
                if (a != b) runs[std::max(a, b)].parent = std::min(a, b);
            }
        }
        above = first;
        aboveEnd = runs.size();
    }
    // Each region's votes gathered at its root, the run that comes first.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::size_t r = root(i);
        if (r == i) continue;
        runs[r].white += runs[i].white;
        runs[r].red += runs[i].red;
        runs[r].blue += runs[i].blue;
    }
    std::vector<PixelSeed> seeds;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        if (r.parent != i) continue;
        if (r.red > r.white && r.red > r.blue) seeds.push_back({r.x0, r.y, 1});
        if (r.blue > r.white && r.blue > r.red) seeds.push_back({r.x0, r.y, 2});
    }
    return seeds;
}

}  // namespace tavrim
