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

// Marks of painted pixels, so a brush of the area's own colour still ends.
// Each fill stamps its own generation, so no fill clears another's marks;
// only the wrap of the counter clears them all, once in 255 fills.
struct Marks {
    std::vector<std::uint8_t> stamp;
    std::uint8_t generation = 0;

    std::uint8_t Next(std::size_t size) {
        if (stamp.size() < size) stamp.assign(size, 0);
        if (++generation == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            generation = 1;
        }
        return generation;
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
    const std::uint8_t gen = marks.Next(pixels_.size());
    std::uint8_t* const stamp = marks.stamp.data();
    const Colour brush = brush_;

    // Finds the run through fillable pixel px of row py, paints and marks it.
    auto paintRun = [&](std::ptrdiff_t px, int py, int fromLeft, int fromRight, int dir) {
        Colour* const row = pixels + py * w;
        std::uint8_t* const rowStamp = stamp + py * w;
        auto fillable = [&](std::ptrdiff_t i) { return rowStamp[i] != gen && row[i] != border; };
        std::ptrdiff_t left = px, right = px;
        while (left > 0 && fillable(left - 1)) --left;
        while (right < w - 1 && fillable(right + 1)) ++right;
        std::fill(row + left, row + right + 1, brush);
        std::memset(rowStamp + left, gen, static_cast<std::size_t>(right - left + 1));
        work.push_back({static_cast<int>(left), static_cast<int>(right), py, fromLeft, fromRight, dir});
        return right;
    };
    // Paints every run of row py that touches [from, to].
    auto searchRow = [&](const Run& r, int py, std::ptrdiff_t from, std::ptrdiff_t to, int dir) {
        const Colour* const row = pixels + py * w;
        const std::uint8_t* const rowStamp = stamp + py * w;
        for (std::ptrdiff_t px = from; px <= to; ++px) {
            if (rowStamp[px] != gen && row[px] != border) {
                px = paintRun(px, py, r.left, r.right, dir) + 1;  // px + 1 is blocked
            }
        }
    };

    work.clear();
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
