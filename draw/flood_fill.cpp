// Scanline flood fill. A work list holds one seed per run of fillable pixels
// found next to a filled span; 4-connectivity keeps the fill inside any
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

struct Seed {
    int x, y;
};

}  // namespace

void Canvas::FloodFill(std::int64_t x, std::int64_t y, Colour border) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::ptrdiff_t w = width_;
    Colour* const pixels = pixels_.data();
    if (pixels[y * w + x] == border) return;

    static thread_local Marks marks;
    static thread_local std::vector<Seed> work;
    const std::uint8_t gen = marks.Next(pixels_.size());
    std::uint8_t* const stamp = marks.stamp.data();
    const Colour brush = brush_;

    work.clear();
    work.push_back({static_cast<int>(x), static_cast<int>(y)});
    while (!work.empty()) {
        const Seed seed = work.back();
        work.pop_back();
        const std::ptrdiff_t rowStart = seed.y * w;
        Colour* const row = pixels + rowStart;
        std::uint8_t* const rowStamp = stamp + rowStart;
        auto fillable = [&](std::ptrdiff_t px) { return rowStamp[px] != gen && row[px] != border; };
        if (!fillable(seed.x)) continue;
        std::ptrdiff_t left = seed.x, right = seed.x;
        while (left > 0 && fillable(left - 1)) --left;
        while (right < w - 1 && fillable(right + 1)) ++right;
        std::fill(row + left, row + right + 1, brush);
        std::memset(rowStamp + left, gen, static_cast<std::size_t>(right - left + 1));
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= height_) continue;
            const Colour* const next = pixels + ny * w;
            const std::uint8_t* const nextStamp = stamp + ny * w;
            // One seed at the start of each run of fillable pixels.
            bool inRun = false;
            for (std::ptrdiff_t px = left; px <= right; ++px) {
                const bool f = nextStamp[px] != gen && next[px] != border;
                if (f && !inRun) work.push_back({static_cast<int>(px), ny});
                inRun = f;
            }
        }
    }
}

}  // namespace tavrim
