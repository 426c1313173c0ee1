// The explorer's export of one Star: the files `tavrim-cli star` writes for
// the same angle, scale and polish, made by the same functions.
#pragma once

#include <string>

#include "star/reals.h"

namespace tavrim::ui {

struct StarExport {
    Real degrees = 0.0L;
    bool polish = false;
    int scale = 200;   // pixels per unit of the PNG and the SVG (--scale)
    std::string png;   // empty: not written
    std::string svg;
    std::string json;  // what --json prints
    std::string csv;
    std::string pdf;   // the vector picture of --pdf
};

// Computes the Star along the path from its start, as the command line does,
// and writes the files asked for. Throws FpFault or SearchLimit from the
// computation, and std::runtime_error naming the file that could not be written.
void ExportStar(const StarExport& request);

}  // namespace tavrim::ui
