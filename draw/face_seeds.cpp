#include "draw/face_seeds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "draw/canvas.h"
#include "draw/star_curves.h"

namespace tavrim {

namespace {

// Even-odd rule; the face's boundary is closed implicitly.
bool Inside(const SvgPolyline& face, SvgPoint p) {
    bool in = false;
    for (std::size_t i = 0, j = face.size() - 1; i < face.size(); j = i++) {
        const SvgPoint a = face[i], b = face[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
    }
    return in;
}

Real DistanceToBoundary(const SvgPolyline& face, SvgPoint p) {
    Real best = INFINITY;
    for (std::size_t i = 0, j = face.size() - 1; i < face.size(); j = i++) {
        const SvgPoint a = face[j], b = face[i];
        const Real dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        Real t = len2 > 0.0L ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0L;
        t = std::fmin(std::fmax(t, 0.0L), 1.0L);
        best = std::fmin(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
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

std::vector<PixelSeed> FaceSeeds(const Canvas& canvas, int scale) {
    const Real s = static_cast<Real>(scale);
    const Arrangement arrangement = StarArrangement(s);
    std::vector<int> label;
    const std::vector<std::int64_t> sizes = Regions(canvas, label);
    const std::int64_t w = canvas.Width();
    std::vector<PixelSeed> seeds;
    for (const FillSeed& seed : FillSeedPoints(200)) {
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
        // Per region the face's pixels in it and the deepest of them.
        struct Candidate {
            std::int64_t inFace = 0, x = 0, y = 0;
            Real depth = -1.0L;
        };
        std::vector<std::pair<int, Candidate>> found;
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x) {
                const int region = label[static_cast<std::size_t>(y * w + x)];
                if (region < 0) continue;
                const SvgPoint c{(static_cast<Real>(x) + 0.5L) / s - 1.0L, 1.0L - (static_cast<Real>(y) + 0.5L) / s};
                if (!Inside(face, c)) continue;
                auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == region; });
                if (it == found.end()) it = found.insert(found.end(), {region, Candidate{}});
                Candidate& k = it->second;
                ++k.inFace;
                const Real d = DistanceToBoundary(face, c);
                if (d > k.depth) k = {k.inFace, x, y, d};
            }
        // A region is this face's when most of its pixels lie in the face; a
        // face too thin to show has its few pixels in a neighbour's region.
        for (const auto& [region, k] : found) {
            if (2 * k.inFace > sizes[static_cast<std::size_t>(region)]) seeds.push_back({k.x, k.y, seed.group});
        }
    }
    return seeds;
}

}  // namespace tavrim
