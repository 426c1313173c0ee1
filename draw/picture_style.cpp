#include "draw/picture_style.h"

#include <algorithm>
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

void RestyledRasterRows(const Canvas& canvas, int width, int height, const PrintStyle& style,
                        const std::function<void(int y, const unsigned char* rgba)>& row) {
    // The area outside the outer circle: what a fill from the corners
    // reaches, marked in a colour the drawing never uses.
    constexpr Colour kOutside = 0x010203;
    Canvas marked = canvas;
    marked.SetBrushColour(kOutside);
    for (int corner = 0; corner < 4; ++corner) {
        marked.FloodFill(corner % 2 == 0 ? 0 : width - 1, corner < 2 ? 0 : height - 1, clBlack);
    }
    const Colour cell1 = style.fillCells1 ? style.cellColour1 : clWhite;
    const Colour cell2 = style.fillCells2 ? style.cellColour2 : clWhite;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour was = canvas.Pixel(x, y);
            Colour c = was;
            unsigned char alpha = 255;
            if (marked.Pixel(x, y) == kOutside) {
                c = style.background;
                if (style.transparent) alpha = 0;
            } else if (was == clRed) {
                c = cell1;
            } else if (was == clBlue) {
                c = cell2;
            }
            unsigned char* out = &rgba[static_cast<std::size_t>(x) * 4];
            out[0] = static_cast<unsigned char>(c >> 16 & 0xFF);
            out[1] = static_cast<unsigned char>(c >> 8 & 0xFF);
            out[2] = static_cast<unsigned char>(c & 0xFF);
            out[3] = alpha;
        }
        row(y, rgba.data());
    }
}

void WriteRestyledRasterPng(const Canvas& canvas, const PrintStyle& style, ByteSink& sink, int dpi) {
    const int width = canvas.Width(), height = canvas.Height();
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> rows(stride * height);
    RestyledRasterRows(canvas, width, height, style, [&](int y, const unsigned char* rgba) {
        std::copy(rgba, rgba + stride, rows.begin() + static_cast<std::ptrdiff_t>(y * stride));
    });
    const bool alpha = style.transparent;
    const int bytes = alpha ? 4 : 3;
    WritePngRows(sink, width, height, alpha, dpi, [&](int y, unsigned char* row) {
        const unsigned char* from = rows.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < bytes; ++c) row[x * bytes + c] = from[x * 4 + c];
        }
    });
}

}  // namespace tavrim
