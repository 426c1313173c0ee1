// Scanline flood fill. Each run of fillable pixels is painted as soon as it
// is found and goes on a work list, from which the rows above and below it
// are searched for further runs; 4-connectivity keeps the fill inside any
// 8-connected one-pixel line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/canvas.h"

namespace tavrim {

namespace {

// Marks of painted pixels, so a brush of the area's own colour still ends:
// one bit a pixel, a thirty-second of the canvas. Each fill clears the
// marks of the runs it painted when it ends, so the next one starts clear.
struct Marks {
    std::vector<std::uint64_t> bits;

    void Fit(std::size_t pixels) {
        const std::size_t words = (pixels + 63) / 64;
        if (bits.size() < words) bits.assign(words, 0);
    }
    bool Has(std::size_t i) const { return (bits[i >> 6] >> (i & 63) & 1) != 0; }
    // Sets (or clears) the bits first..last, both included.
    void Set(std::size_t first, std::size_t last, bool on) {
        std::size_t w = first >> 6;
        const std::size_t lastWord = last >> 6;
        for (; w <= lastWord; ++w) {
            const std::size_t lo = w == first >> 6 ? (first & 63) : 0;
            const std::size_t hi = w == lastWord ? (last & 63) : 63;
            const std::uint64_t mask = (hi == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (hi + 1)) - 1) &
                                       ~((std::uint64_t{1} << lo) - 1);
            bits[w] = on ? bits[w] | mask : bits[w] & ~mask;
        }
    }
};

// A painted run [left, right] of row y, found from the run [fromLeft,
// fromRight] of row y - dir (dir 0 for the seed's run).
struct Run {
    int left, right, y;
    int fromLeft, fromRight, dir;
};

}  // namespace

void Canvas::FloodFill(std::int64_t x, std::int64_t y, Colour border) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    const std::ptrdiff_t w = width_;
    Colour* const pixels = pixels_.data();
    if (pixels[y * w + x] == border) return;

    static thread_local Marks marks;
    static thread_local std::vector<Run> work;
    static thread_local std::vector<Run> painted;
    marks.Fit(pixels_.size());
    const Colour brush = brush_;

    // Finds the run through fillable pixel px of row py, paints and marks it.
    auto paintRun = [&](std::ptrdiff_t px, int py, int fromLeft, int fromRight, int dir) {
        Colour* const row = pixels + py * w;
        const std::size_t base = static_cast<std::size_t>(py) * static_cast<std::size_t>(w);
        auto fillable = [&](std::ptrdiff_t i) { return !marks.Has(base + i) && row[i] != border; };
        std::ptrdiff_t left = px, right = px;
        while (left > 0 && fillable(left - 1)) --left;
        while (right < w - 1 && fillable(right + 1)) ++right;
        const Run run{static_cast<int>(left), static_cast<int>(right), py, fromLeft, fromRight, dir};
        painted.push_back(run);  // first: a mark set is always one to clear
        std::fill(row + left, row + right + 1, brush);
        marks.Set(base + left, base + right, true);
        work.push_back(run);
        return right;
    };
    // Paints every run of row py that touches [from, to].
    auto searchRow = [&](const Run& r, int py, std::ptrdiff_t from, std::ptrdiff_t to, int dir) {
        const Colour* const row = pixels + py * w;
        const std::size_t base = static_cast<std::size_t>(py) * static_cast<std::size_t>(w);
        for (std::ptrdiff_t px = from; px <= to; ++px) {
            if (!marks.Has(base + px) && row[px] != border) {
                px = paintRun(px, py, r.left, r.right, dir) + 1;  // px + 1 is blocked
            }
        }
    };

    work.clear();
    painted.clear();
    // The marks are cleared however the fill ends (a failed allocation too).
    struct ClearMarks {
        ~ClearMarks() {
            for (const Run& r : painted) {
                const std::size_t base = static_cast<std::size_t>(r.y) * width;
                marks.Set(base + static_cast<std::size_t>(r.left), base + static_cast<std::size_t>(r.right), false);
            }
        }
        std::size_t width;
    } clear{static_cast<std::size_t>(w)};
    paintRun(x, static_cast<int>(y), 0, -1, 0);
    while (!work.empty()) {
        const Run r = work.back();
        work.pop_back();
        for (const int dir : {-1, 1}) {
            const int ny = r.y + dir;
            if (ny < 0 || ny >= height_) continue;
            if (dir == -r.dir) {
                // The run it came from is painted: search only beyond its ends.
                searchRow(r, ny, r.left, std::min(r.right, r.fromLeft - 1), dir);
                searchRow(r, ny, std::max(r.left, r.fromRight + 1), r.right, dir);
            } else {
                searchRow(r, ny, r.left, r.right, dir);
            }
        }
    }
}

}  // namespace tavrim
