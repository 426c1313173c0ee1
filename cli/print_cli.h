// The star command's pictures beyond the window's raster: a PDF and a
// print-quality PNG through the vector renderer, the style of both, labels
// and the PNG's physical resolution.
#pragma once

#include <string>

#include "draw/canvas.h"
#include "draw/picture_style.h"
#include "draw/vector_render.h"
#include "star/state.h"

namespace CLI {
class App;
}

namespace tavrim::cli {

struct StarOptions;

struct PrintOptions {
    std::string pdf;             // empty: no PDF
    bool printStyle = false;     // --style print, outline or mono: the PNG is the anti-aliased vector picture
    Look lookName = Look::Colour;
    bool lineWidthGiven = false;
    bool coloursGiven = false;   // --cell-colors or --background
    bool cellColoursGiven = false;
    std::string paper;           // empty: the page is the picture
    bool landscape = false;
    std::string marginText;      // millimetres
    PrintStyle look;             // the style of every picture; the raster takes its colours only
};

// Adds --style, --line-width, --cell-colors, --background, --dpi, --labels
// and --paper, --landscape, --margin to a command that draws.
void AddStyleOptions(CLI::App* cmd, PrintOptions& options);

// Adds --pdf and the style options to the star command.
void AddPrintOptions(CLI::App* starCmd, PrintOptions& options);

// Settles the look and the paper from the options given (the look's cells,
// the page in millimetres); what is wrong, or "" when nothing.
std::string FinishStyle(PrintOptions& options);

// What is wrong with the combination of picture options, or "" when nothing.
std::string PrintOptionsProblem(const StarOptions& options);

// After the last vector picture of the process: cairo's and fontconfig's
// caches (the labels' font) are given back, so leak checkers see none.
void ReleaseFontCaches();


}  // namespace tavrim::cli
