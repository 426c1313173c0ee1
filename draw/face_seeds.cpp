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

// The 4-connected regions of pixels that are not black, numbered from 0;
// black pixels get -1. Returns the number of pixels of each region.
std::vector<std::int64_t> Regions(const Canvas& canvas, std::vector<int>& label) {
    const std::int64_t w = canvas.Width(), h = canvas.Height();
    label.assign(static_cast<std::size_t>(w * h), -1);
    std::vector<std::int64_t> sizes;
    std::vector<std::int64_t> stack;
    for (std::int64_t start = 0; start < w * h; ++start) {
        if (label[start] >= 0 || canvas.Pixel(start % w, start / w) == clBlack) continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        label[start] = id;
        stack.assign(1, start);
        while (!stack.empty()) {
            const std::int64_t i = stack.back();
            stack.pop_back();
            ++sizes[id];
            const std::int64_t x = i % w, y = i / w;
            const std::int64_t next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const std::int64_t j = n[1] * w + n[0];
                if (label[j] >= 0 || canvas.Pixel(n[0], n[1]) == clBlack) continue;
                label[j] = id;
                stack.push_back(j);
            }
        }
    }
    return sizes;
}

}  // namespace

std::vector<PixelSeed> FaceSeeds(const StarState& star, const Canvas& canvas, int scale) {
    const Real s = static_cast<Real>(scale);
    const Arrangement arrangement = StarArrangement(star, s);
    std::vector<int> label;
    const std::vector<std::int64_t> sizes = Regions(canvas, label);
    const std::int64_t w = canvas.Width();
    std::vector<PixelSeed> seeds;
    for (const FillSeed& seed : FillSeedPoints(star, 200)) {
        const SvgPolyline face = arrangement.FaceAround(seed.p);
        if (face.empty()) continue;
        Real minX = face[0].x, maxX = minX, minY = face[0].y, maxY = minY;
        for (const SvgPoint& q : face) {
            minX = std::fmin(minX, q.x);
            maxX = std::fmax(maxX, q.x);
            minY = std::fmin(minY, q.y);
            maxY = std::fmax(maxY, q.y);
        }
        // Pixel x covers world x from x / s - 1 to (x + 1) / s - 1; rows run down.
        const auto clampX = [&](Real v) {
            return static_cast<std::int64_t>(std::fmin(std::fmax(v, 0.0L), canvas.Width() - 1.0L));
        };
        const auto clampY = [&](Real v) {
            return static_cast<std::int64_t>(std::fmin(std::fmax(v, 0.0L), canvas.Height() - 1.0L));
        };
        const std::int64_t x0 = clampX(std::floor((1.0L + minX) * s)), x1 = clampX(std::floor((1.0L + maxX) * s));
        const std::int64_t y0 = clampY(std::floor((1.0L - maxY) * s)), y1 = clampY(std::floor((1.0L - minY) * s));
        // The pixels whose centres lie in the face, row by row: a centre is
        // inside when an odd number of the boundary's crossings of its row
        // lie to its right (the even-odd rule).
        const std::int64_t bw = x1 - x0 + 1, bh = y1 - y0 + 1;
        const auto box = [bw](std::int64_t i, std::int64_t j) { return static_cast<std::size_t>(j * bw + i); };
        std::vector<int> depth(static_cast<std::size_t>(bw * bh), 0);
        std::vector<Real> crossings;
        for (std::int64_t j = 0; j < bh; ++j) {
            const Real cy = 1.0L - (static_cast<Real>(y0 + j) + 0.5L) / s;
            crossings.clear();
            for (std::size_t i = 0, k = face.size() - 1; i < face.size(); k = i++) {
                const SvgPoint p = face[i], q = face[k];
                if ((p.y > cy) != (q.y > cy)) crossings.push_back(p.x + (cy - p.y) / (q.y - p.y) * (q.x - p.x));
            }
            std::sort(crossings.begin(), crossings.end());
            std::size_t left = 0;  // crossings at or left of the centre
            for (std::int64_t i = 0; i < bw; ++i) {
                const Real cx = (static_cast<Real>(x0 + i) + 0.5L) / s - 1.0L;
                while (left < crossings.size() && crossings[left] <= cx) ++left;
                depth[box(i, j)] = (crossings.size() - left) % 2 == 1 ? 1 : 0;
            }
        }
        // Depth in the face in chamfer steps (3 straight, 4 diagonal), with
        // everything outside the face or the box at 0.
        const auto pass = [&](std::int64_t i, std::int64_t j, std::int64_t di, std::int64_t dj) {
            if (depth[box(i, j)] == 0) return;
            // The first pass finds the mark 1 of an inside pixel, the second its first-pass depth.
            int d = di > 0 ? std::numeric_limits<int>::max() : depth[box(i, j)];
            const std::int64_t steps[4][3] = {{-di, 0, 3}, {0, -dj, 3}, {-di, -dj, 4}, {di, -dj, 4}};
            for (const auto& st : steps) {
                const std::int64_t ni = i + st[0], nj = j + st[1];
                const int nd = ni < 0 || nj < 0 || ni >= bw || nj >= bh ? 0 : depth[box(ni, nj)];
                d = std::min(d, nd + static_cast<int>(st[2]));
            }
            depth[box(i, j)] = d;
        };
        for (std::int64_t j = 0; j < bh; ++j)
            for (std::int64_t i = 0; i < bw; ++i) pass(i, j, 1, 1);
        for (std::int64_t j = bh - 1; j >= 0; --j)
            for (std::int64_t i = bw - 1; i >= 0; --i) pass(i, j, -1, -1);
        // Per region the face's pixels in it and its deepest pixel in the
        // face, the steps' ties settled by the exact distance to the boundary.
        struct Candidate {
            int region;
            std::int64_t inFace = 0, x = 0, y = 0;
            int steps = 0;
            Real depth = -1.0L;
        };
        std::vector<Candidate> found;
        for (int round = 0; round < 2; ++round)
            for (std::int64_t j = 0; j < bh; ++j)
                for (std::int64_t i = 0; i < bw; ++i) {
                    const int d = depth[box(i, j)];
                    const std::int64_t x = x0 + i, y = y0 + j;
                    const int region = label[static_cast<std::size_t>(y * w + x)];
                    if (d == 0 || region < 0) continue;
                    auto k = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.region == region; });
                    if (k == found.end()) k = found.insert(found.end(), Candidate{region});
                    if (round == 0) {
                        ++k->inFace;
                        k->steps = std::max(k->steps, d);
                        continue;
                    }
                    if (d < k->steps) continue;
                    const SvgPoint c{(static_cast<Real>(x) + 0.5L) / s - 1.0L, 1.0L - (static_cast<Real>(y) + 0.5L) / s};
                    const Real exact = DistanceToBoundary(face, c);
                    if (exact > k->depth) {
                        k->depth = exact;
                        k->x = x;
                        k->y = y;
                    }
                }
        // A region is this face's when most of its pixels lie in the face; a
        // face too thin to show has its few pixels in a neighbour's region.
        for (const Candidate& k : found) {
            if (2 * k.inFace > sizes[static_cast<std::size_t>(k.region)]) seeds.push_back({k.x, k.y, seed.group});
        }
    }
    return seeds;
}

}  // namespace tavrim
