// The star command's pictures beyond the window's raster: a PDF and a
// print-quality PNG through the vector renderer, the style of both, labels
// and the PNG's physical resolution.
#pragma once

#include <string>

#include "draw/canvas.h"
#include "draw/vector_render.h"
#include "star/state.h"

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

// After the last vector picture of the process: cairo's and fontconfig's
// caches (the labels' font) are given back, so leak checkers see none.
void ReleaseFontCaches();

// A colour as #RRGGBB or one of a few names; false when it is neither.
bool ParseColour(const std::string& text, Colour& colour);

}  // namespace tavrim::cli
