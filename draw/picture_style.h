// The looks of a Star's picture: the window's colours, outlines only, or
// black lines on cells in two greys; and the same looks for the raster.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "draw/canvas.h"
#include "draw/vector_render.h"

namespace tavrim {

class ByteSink;

enum class Look { Colour, Outline, Mono };

// The two greys of the mono look: lightgray and darkgray.
inline constexpr Colour kMonoGrey1 = 0xD3D3D3;
inline constexpr Colour kMonoGrey2 = 0xA9A9A9;

// Sets the cells and the line labels' colour of `style` for `look`; the
// colour look leaves it as it is.
void ApplyLook(Look look, PrintStyle& style);

// Whether the style asks anything of the raster beyond its own colours:
// other cell colours or another background.
bool RestylesRaster(const PrintStyle& style);

// The raster's top-left width x height pixels with the style's cell colours
// and background: red and blue cells take the two cell colours (white for
// none), the area outside the outer circle the background. Calls
// `row(y, rgba)` for each row, 4 bytes a pixel, alpha 0 only for a
// transparent background.
void RestyledRasterRows(const Canvas& canvas, int width, int height, const PrintStyle& style,
                        const std::function<void(int y, const unsigned char* rgba)>& row);

// The whole raster as a PNG in the style's colours (RGBA when the
// background is transparent), at `dpi` when positive, into `sink`, which it
// finishes. Throws PngWriteError.
void WriteRestyledRasterPng(const Canvas& canvas, const PrintStyle& style, ByteSink& sink, int dpi);

}  // namespace tavrim
