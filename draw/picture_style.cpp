#include "draw/picture_style.h"

#include <vector>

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

void RestyledRasterRows(const Canvas& canvas, int side, const PrintStyle& style,
                        const std::function<void(int y, const unsigned char* rgba)>& row) {
    // The area outside the outer circle: what a fill from the corners
    // reaches, marked in a colour the drawing never uses.
    constexpr Colour kOutside = 0x010203;
    Canvas marked = canvas;
    marked.SetBrushColour(kOutside);
    for (int corner = 0; corner < 4; ++corner) {
        marked.FloodFill(corner % 2 == 0 ? 0 : side - 1, corner < 2 ? 0 : side - 1, clBlack);
    }
    const Colour cell1 = style.fillCells1 ? style.cellColour1 : clWhite;
    const Colour cell2 = style.fillCells2 ? style.cellColour2 : clWhite;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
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

}  // namespace tavrim
