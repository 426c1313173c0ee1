// Encodes a canvas, or its top-left corner, as a PNG into a sink (a file
// written whole or not at all, or memory), finishing the sink.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "draw/canvas.h"

namespace tavrim {

class ByteSink;

// A PNG that could not be written; what() names the path (the sink's name)
// and the reason.
class PngWriteError : public std::runtime_error {
public:
    PngWriteError(const std::string& path, const std::string& reason);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The whole canvas. A positive `dpi` records the physical resolution (pHYs).
void WritePng(const Canvas& canvas, ByteSink& sink, int dpi = 0);
// The top-left width x height pixels (e.g. the Star's 400 x 400 square);
// throws std::invalid_argument when that region is empty or exceeds the canvas.
void WritePng(const Canvas& canvas, ByteSink& sink, int width, int height, int dpi = 0);

// An image given row by row: `fill(y, row)` writes row y as 8-bit RGB, or
// RGBA when `alpha`, into `row`. Only one row is held at a time, so the
// memory does not grow with the picture.
using PngRowFill = std::function<void(int y, unsigned char* row)>;
void WritePngRows(ByteSink& sink, int width, int height, bool alpha, int dpi, const PngRowFill& fill);

}  // namespace tavrim
