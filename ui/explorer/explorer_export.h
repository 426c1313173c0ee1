// The explorer's export of one Star: the files `tavrim-cli star` writes for
// the same angle, scale and polish, made by the same job.
#pragma once

#include <string>

#include "app/star_angle.h"
#include "app/star_job.h"

namespace tavrim::ui {

struct StarExport {
    StarAngle angle;   // as typed
    bool polish = false;
    int scale = 200;   // pixels per unit of the PNG and the SVG (--scale)
    std::string png;   // empty: not written
    std::string svg;
    std::string json;  // what --json prints
    std::string csv;
    std::string pdf;   // the vector picture of --pdf
    bool pointLabels = false;  // the numbers the view shows, on every picture
    bool lineLabels = false;
};

// Computes the Star along the path from its start, as the command line does,
// and writes the files asked for, all or none. Throws FpFault, SearchLimit
// or ExactFailure from the computation, and FileWriteError naming the file
// that could not be written.
StarResult ExportStar(const StarExport& request);

}  // namespace tavrim::ui
