#include "draw/picture_style.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "draw/png_writer.h"

namespace tavrim {

void ApplyLook(Look look, PrintStyle& style) {
    switch (look) {
        case Look::Colour:
            return;
        case Look::Outline:
            style.fillCells1 = style.fillCells2 = false;
            break;
        case Look::Mono:
            style.fillCells1 = style.fillCells2 = true;
            style.cellColour1 = kMonoGrey1;
            style.cellColour2 = kMonoGrey2;
            break;
    }
    // Black and white all through: the line numbers too.
    style.lineLabelColour = clBlack;
}

bool RestylesRaster(const PrintStyle& style) {
    return style.cellColour1 != clRed || style.cellColour2 != clBlue || !style.fillCells1 || !style.fillCells2 ||
           style.transparent || style.background != clWhite;
}

namespace {

// The pixels outside the outer circle: those a fill from the corners of the
// picture reaches, each corner's area of pixels that are not black, joined
// through their sides, over the whole canvas. One bit a pixel: the raster is
// restyled row by row without a second canvas.
class OutsideArea {
public:
    OutsideArea(const Canvas& canvas, int width, int height)
        : canvas_(canvas), w_(canvas.Width()), h_(canvas.Height()),
          bits_((static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) + 63) / 64, 0) {
        for (int corner = 0; corner < 4; ++corner) {
            Reach(corner % 2 == 0 ? 0 : width - 1, corner < 2 ? 0 : height - 1);
        }
    }

    bool Has(std::int64_t x, std::int64_t y) const {
        const std::size_t i = Index(x, y);
        return (bits_[i >> 6] >> (i & 63) & 1) != 0;
    }

private:
    std::size_t Index(std::int64_t x, std::int64_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
    }
    bool Open(std::int64_t x, std::int64_t y) const {
        return canvas_.Pixels()[Index(x, y)] != clBlack && !Has(x, y);
    }
    void Mark(std::int64_t x, std::int64_t y) {
        const std::size_t i = Index(x, y);
        bits_[i >> 6] |= std::uint64_t{1} << (i & 63);
    }

    // A scanline fill from (x, y): each run found is marked whole, and the
    // first pixel of each open run above and below it is searched from next.
    void Reach(std::int64_t x, std::int64_t y) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || !Open(x, y)) return;
        std::vector<std::pair<std::int64_t, std::int64_t>> seeds{{x, y}};
        while (!seeds.empty()) {
            const auto [sx, sy] = seeds.back();
            seeds.pop_back();
            if (!Open(sx, sy)) continue;
            std::int64_t left = sx, right = sx;
            while (left > 0 && Open(left - 1, sy)) --left;
            while (right < w_ - 1 && Open(right + 1, sy)) ++right;
            for (std::int64_t i = left; i <= right; ++i) Mark(i, sy);
            for (const std::int64_t ny : {sy - 1, sy + 1}) {
                if (ny < 0 || ny >= h_) continue;
                for (std::int64_t i = left; i <= right; ++i) {
                    if (Open(i, ny) && (i == left || !Open(i - 1, ny))) seeds.emplace_back(i, ny);
                }
            }
        }
    }

    const Canvas& canvas_;
    std::int64_t w_, h_;
    std::vector<std::uint64_t> bits_;
};

// Row y of the restyled raster, 4 bytes a pixel.
void RestyledRow(const Canvas& canvas, const OutsideArea& outside, int y, int width, const PrintStyle& style,
                 unsigned char* rgba) {
    const Colour cell1 = style.fillCells1 ? style.cellColour1 : clWhite;
    const Colour cell2 = style.fillCells2 ? style.cellColour2 : clWhite;
    const Colour* row = canvas.Pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.Width());
    for (int x = 0; x < width; ++x) {
        const Colour was = row[x];
        Colour c = was;
        unsigned char alpha = 255;
        if (outside.Has(x, y)) {
            c = style.background;
            if (style.transparent) alpha = 0;
        } else if (was == clRed) {
            c = cell1;
        } else if (was == clBlue) {
            c = cell2;
        }
        unsigned char* out = rgba + static_cast<std::size_t>(x) * 4;
        out[0] = static_cast<unsigned char>(c >> 16 & 0xFF);
        out[1] = static_cast<unsigned char>(c >> 8 & 0xFF);
        out[2] = static_cast<unsigned char>(c & 0xFF);
        out[3] = alpha;
    }
}

void NeedPixels(const Canvas& canvas, int width, int height) {
    if (!canvas.HasPixels() || width <= 0 || height <= 0 || width > canvas.Width() || height > canvas.Height()) {
        throw std::invalid_argument("restyled region outside the canvas");
    }
}

}  // namespace

void RestyledRasterRows(const Canvas& canvas, int width, int height, const PrintStyle& style,
                        const std::function<void(int y, const unsigned char* rgba)>& row) {
    NeedPixels(canvas, width, height);
    const OutsideArea outside(canvas, width, height);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        RestyledRow(canvas, outside, y, width, style, rgba.data());
        row(y, rgba.data());
    }
}

void WriteRestyledRasterPng(const Canvas& canvas, const PrintStyle& style, ByteSink& sink, int dpi) {
    const int width = canvas.Width(), height = canvas.Height();
    NeedPixels(canvas, width, height);
    const OutsideArea outside(canvas, width, height);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * 4);
    const bool alpha = style.transparent;
    const int bytes = alpha ? 4 : 3;
    // Each row is made when the encoder asks for it.
    WritePngRows(sink, width, height, alpha, dpi, [&](int y, unsigned char* row) {
        RestyledRow(canvas, outside, y, width, style, rgba.data());
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < bytes; ++c) row[x * bytes + c] = rgba[static_cast<std::size_t>(x) * 4 + c];
        }
    });
}

}  // namespace tavrim
