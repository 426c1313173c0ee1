// The star command's pictures beyond the window's raster: a PDF and a
// print-quality PNG through the vector renderer, the style of both, labels
// and the PNG's physical resolution.
#pragma once

#include <string>

#include "draw/vector_render.h"

namespace CLI {
class App;
}

namespace tavrim::cli {

struct StarOptions;

struct PrintOptions {
    std::string pdf;             // empty: no PDF
    bool printStyle = false;     // --style print: the PNG is the anti-aliased vector picture
    bool styled = false;         // a line width, colours or background was given
    PrintStyle look;             // labels and dpi apply to every picture, the rest to vector ones
};

// Adds --pdf, --style, --line-width, --cell-colors, --background, --dpi and
// --labels to the star command.
void AddPrintOptions(CLI::App* starCmd, PrintOptions& options);

// What is wrong with the combination of picture options, or "" when nothing.
std::string PrintOptionsProblem(const StarOptions& options);

// Writes the --png picture (the raster, or the print style) and the PDF of
// the current Star, as asked.
void WriteStarPictures(const StarOptions& options);

// A colour as #RRGGBB or one of a few names; false when it is neither.
bool ParseColour(const std::string& text, Colour& colour);

}  // namespace tavrim::cli
