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

// Writes the --png picture (the raster, or the print style) and the PDF of
// the Star `st`, as asked. `drawn` is the Star's raster as the command drew
// it at options.scale; the --labels of a raster PNG are painted onto it.
// Neither the Star nor its state is drawn again.
void WriteStarPictures(const StarState& st, Canvas& drawn, const StarOptions& options);

// A colour as #RRGGBB or one of a few names; false when it is neither.
bool ParseColour(const std::string& text, Colour& colour);

}  // namespace tavrim::cli
