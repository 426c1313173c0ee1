#include "draw/canvas_labels.h"

#include <cmath>
#include <string>

#include "draw/canvas.h"
#include "draw/star_labels.h"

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

}  // namespace

void DrawLabels(Canvas& canvas, const StarState& st, int scale) {
    const Real s = static_cast<Real>(scale);
    const std::int64_t k = scale < 300 ? 1 : (scale + 100) / 200;
    for (const StarLabel& label : StarLabels(st)) {
        // StarLabels keeps only points near the unit square, so these fit.
        const auto px = static_cast<std::int64_t>(std::floor((1.0L + label.at.x) * s));
        const auto py = static_cast<std::int64_t>(std::floor((1.0L - label.at.y) * s));
        const std::string text = std::to_string(label.number);
        const std::int64_t w = (4 * static_cast<std::int64_t>(text.size()) - 1) * k;
        if (label.line) {
            Text(canvas, text, px - w / 2, py - 5 * k / 2, k, kLineLabel);
        } else {
            // Above and right of the point, or left of it where the right would leave the picture.
            const std::int64_t x = px + 2 * k + w + k < canvas.Width() ? px + 2 * k : px - 2 * k - w;
            Text(canvas, text, x, py - 7 * k, k, clBlack);
        }
    }
}

}  // namespace tavrim
