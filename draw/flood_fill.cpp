// Scanline flood fill. A work list holds one seed per run of fillable pixels
// found next to a filled span; 4-connectivity keeps the fill inside any
// 8-connected one-pixel line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    // The marks outlive the call, all clear between fills: a Star takes some
    // fifty fills, and a fresh canvas-sized buffer for each was most of its cost.
    static thread_local std::vector<std::uint8_t> done;
    if (done.size() < pixels_.size()) done.assign(pixels_.size(), 0);
    auto fillable = [&](int px, int py) {
        const std::size_t i = at(px, py);
        return done[i] == 0 && pixels_[i] != border;
    };
    int top = static_cast<int>(y), bottom = top;
    int leftmost = static_cast<int>(x), rightmost = leftmost;
    // Clears the marks of the painted box however the fill ends.
    struct ClearMarks {
        const Canvas& canvas;
        const int &top, &bottom, &leftmost, &rightmost;
        ~ClearMarks() {
            const auto w = static_cast<std::ptrdiff_t>(canvas.Width());
            for (int py = top; py <= bottom; ++py) {
                std::fill(done.begin() + py * w + leftmost, done.begin() + py * w + rightmost + 1, 0);
            }
        }
    } clearMarks{*this, top, bottom, leftmost, rightmost};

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
            done[at(px, sy)] = 1;
        }
        top = std::min(top, sy);
        bottom = std::max(bottom, sy);
        leftmost = std::min(leftmost, left);
        rightmost = std::max(rightmost, right);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height_) continue;
            // One seed at the start of each run of fillable pixels.
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool f = fillable(px, ny);
                if (f && !inRun) work.emplace_back(px, ny);
                inRun = f;
            }
        }
    }
}

}  // namespace tavrim
