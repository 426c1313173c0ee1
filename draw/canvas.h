// The image the Star is drawn on: a pixel buffer of 32-bit RGB colours with
// the few drawing operations the Star needs. It is the project's own raster,
// so every machine paints the same pixels and tests run without a display.
//
// Every operation takes 64-bit pixel coordinates, however far off the canvas,
// and paints only the visible part, in time bounded by the canvas size.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrim {

using Colour = std::uint32_t;  // 0xRRGGBB

inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clRed = 0xFF0000;
inline constexpr Colour clBlue = 0x0000FF;

class Canvas {
public:
    // The window's image.
    static constexpr int kImageWidth = 401;
    static constexpr int kImageHeight = 417;

    // A white canvas; throws std::invalid_argument for a size that is not
    // positive or too large to allocate sensibly.
    explicit Canvas(int width = kImageWidth, int height = kImageHeight);

    // A canvas of that size holding no pixels: every operation moves the
    // pen and keeps the brush as on a white canvas and paints nothing. A
    // drawing on it leaves the Star's record exactly as on a real one, at
    // the cost of its arithmetic alone: for the way to a Star and for the
    // vector pictures, which need the state a drawing leaves, not its raster.
    static Canvas WithoutPixels(int width, int height);
    bool HasPixels() const { return !pixels_.empty(); }

    // White all over again, brush white and pen at (0, 0), in place: no
    // second canvas is ever alive beside this one.
    void Clear();

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The colour of pixel (x, y); throws std::out_of_range off the canvas
    // and on a canvas without pixels.
    Colour Pixel(std::int64_t x, std::int64_t y) const;
    // Row-major, Width() * Height() colours; none without pixels.
    const std::vector<Colour>& Pixels() const { return pixels_; }

    Colour BrushColour() const { return brush_; }
    void SetBrushColour(Colour colour) { brush_ = colour; }
    static constexpr Colour PenColour() { return clBlack; }

    // Sets the current position; paints nothing.
    void MoveTo(std::int64_t x, std::int64_t y);
    // A one-pixel line from the current position up to, not including,
    // (x, y), which becomes the current position.
    void LineTo(std::int64_t x, std::int64_t y);
    // The ellipse inscribed in the box from (x1, y1) to (x2, y2), right and
    // bottom edges excluded: a closed outline with the pen, the inside with
    // the brush.
    void Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // The box from (x1, y1) to (x2, y2), right and bottom edges excluded:
    // outline with the pen, inside with the brush.
    void Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // Paints with the brush the 4-connected area around (x, y) bounded by
    // pixels of the border colour; nothing when the seed is off the canvas or
    // has the border colour.
    void FloodFill(std::int64_t x, std::int64_t y, Colour border);
    // Paints one pixel in `colour`; nothing off the canvas. The Star's own
    // drawing never uses it (labels and other overlays do).
    void PutPixel(std::int64_t x, std::int64_t y, Colour colour);

    std::int64_t PenX() const { return penX_; }
    std::int64_t PenY() const { return penY_; }

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
    Colour brush_ = clWhite;
    std::int64_t penX_ = 0;
    std::int64_t penY_ = 0;
};

}  // namespace tavrim
