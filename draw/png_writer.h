// Writes a canvas, or its top-left corner, to a PNG file.
#pragma once

#include <stdexcept>
#include <string>

#include "draw/canvas.h"

namespace tavrim {

// A PNG that could not be written; what() names the path and the reason.
class PngWriteError : public std::runtime_error {
public:
    PngWriteError(const std::string& path, const std::string& reason);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The whole canvas.
void WritePng(const Canvas& canvas, const std::string& path);
// The top-left width x height pixels (e.g. the Star's 400 x 400 square);
// throws std::invalid_argument when that region is empty or exceeds the canvas.
void WritePng(const Canvas& canvas, const std::string& path, int width, int height);

}  // namespace tavrim
