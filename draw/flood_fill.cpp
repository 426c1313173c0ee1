// Scanline flood fill. A work list holds one seed per run of fillable pixels
// found next to a filled span; 4-connectivity keeps the fill inside any
// 8-connected one-pixel line.
#include <cstddef>
#include <utility>
#include <vector>

#include "draw/canvas.h"

namespace tavrim {

void Canvas::FloodFill(std::int64_t x, std::int64_t y, Colour border) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t w = static_cast<std::size_t>(width_);
    auto at = [&](int px, int py) {
        return static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px);
    };
    if (pixels_[at(static_cast<int>(x), static_cast<int>(y))] == border) return;

    // Marks painted pixels, so a brush of the area's own colour still ends.
    std::vector<bool> done(pixels_.size(), false);
    auto fillable = [&](int px, int py) {
        const std::size_t i = at(px, py);
        return !done[i] && pixels_[i] != border;
    };

    std::vector<std::pair<int, int>> work{{static_cast<int>(x), static_cast<int>(y)}};
    while (!work.empty()) {
        const auto [sx, sy] = work.back();
        work.pop_back();
        if (!fillable(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && fillable(left - 1, sy)) --left;
        while (right < width_ - 1 && fillable(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) {
            pixels_[at(px, sy)] = brush_;
            done[at(px, sy)] = true;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height_) continue;
            for (int px = left; px <= right; ++px) {
                if (fillable(px, ny) && (px == left || !fillable(px - 1, ny))) {
                    work.emplace_back(px, ny);
                }
            }
        }
    }
}

}  // namespace tavrim
