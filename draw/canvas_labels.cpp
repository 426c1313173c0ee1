#include "draw/canvas_labels.h"

#include <cmath>
#include <string>
#include <vector>
#include <algorithm>

#include "draw/canvas.h"
#include "draw/label_layout.h"

namespace tavrim {

namespace {

// Rows of each digit, top first; bit 2 is the left column.
constexpr unsigned char kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

constexpr Colour kLineLabel = 0x007000;

void Box(Canvas& c, std::int64_t x0, std::int64_t y0, std::int64_t w, std::int64_t h, Colour colour) {
    for (std::int64_t y = y0; y < y0 + h; ++y)
        for (std::int64_t x = x0; x < x0 + w; ++x) c.PutPixel(x, y, colour);
}

// `text` with its top-left corner at (x, y), each font dot k x k pixels, on a
// white box one dot wider all round.
void Text(Canvas& c, const std::string& text, std::int64_t x, std::int64_t y, std::int64_t k, Colour colour) {
    const std::int64_t n = static_cast<std::int64_t>(text.size());
    Box(c, x - k, y - k, (4 * n + 1) * k, 7 * k, clWhite);
    for (std::int64_t i = 0; i < n; ++i) {
        const auto& glyph = kDigits[text[static_cast<std::size_t>(i)] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row] >> (2 - col) & 1) Box(c, x + (4 * i + col) * k, y + row * k, k, k, colour);
    }
}

// A one-pixel line from (x0, y0) to (x1, y1), both ends painted.
void Leader(Canvas& c, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Colour colour) {
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const std::int64_t n = std::max(dx, dy);
    for (std::int64_t i = 0; i <= n; ++i) {
        // Rounded to the nearest pixel along the longer axis's steps.
        const std::int64_t x = n == 0 ? x0 : x0 + ((x1 - x0) * 2 * i + (x1 > x0 ? n : -n)) / (2 * n);
        const std::int64_t y = n == 0 ? y0 : y0 + ((y1 - y0) * 2 * i + (y1 > y0 ? n : -n)) / (2 * n);
        c.PutPixel(x, y, colour);
    }
}

}  // namespace

std::vector<PlacedLabel> RasterLabels(const StarState& st, int scale, int width, int height, bool points,
                                     bool lines) {
    const Real s = static_cast<Real>(scale);
    const Real k = static_cast<Real>(RasterLabelDot(scale));
    // Half a pixel more on every side than the box drawn: rounded to whole
    // pixels, boxes apart stay apart.
    const LabelLook look{4.0L * k, 5.0L * k, k + 0.5L, k, k};
    const LabelBox canvas{-s, -s, static_cast<Real>(width) - s, static_cast<Real>(height) - s};
    std::vector<StarLabel> chosen;
    for (const StarLabel& l : StarLabels(st)) {
        if (l.line ? lines : points) chosen.push_back(l);
    }
    return LayOutLabels(chosen, s, look, canvas);
}

int RasterLabelDot(int scale) { return scale < 300 ? 1 : (scale + 100) / 200; }

void DrawLabels(Canvas& canvas, const StarState& st, int scale, bool points, bool lines) {
    const std::int64_t k = RasterLabelDot(scale);
    const std::vector<PlacedLabel> placed = RasterLabels(st, scale, canvas.Width(), canvas.Height(), points, lines);
    auto pixel = [&](Real v) { return static_cast<std::int64_t>(std::floor(static_cast<Real>(scale) + v)); };
    // Leaders first: the boxes cover their ends.
    for (const PlacedLabel& p : placed) {
        if (!p.leader) continue;
        const SvgPoint end = p.LeaderEnd();
        Leader(canvas, pixel(p.anchor.x), pixel(p.anchor.y), pixel(end.x), pixel(end.y),
               p.label.line ? kLineLabel : clBlack);
    }
    for (const PlacedLabel& p : placed) {
        // The drawn box lies half a pixel inside the laid-out one.
        const std::int64_t x = pixel(p.box.left + 0.5L) + k, y = pixel(p.box.top + 0.5L) + k;
        Text(canvas, p.text, x, y, k, p.label.line ? kLineLabel : clBlack);
    }
}

}  // namespace tavrim
