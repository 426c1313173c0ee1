// The family on paper, for a printed handout: a PDF of pages with a grid
// of Stars, each captioned with its angle and parameters, or one Star per
// page with its labelled picture and the table of its points.
#pragma once

#include <string>
#include <vector>

#include "draw/paper.h"
#include "draw/vector_render.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

class ByteSink;

// One Star of the sheet with the texts printed beside it.
struct SheetStar {
    StarState state;
    std::vector<std::string> caption;  // lines under the picture (or its page's title)
    std::vector<std::string> table;    // one Star per page: the rows of its table of points
};

struct SheetLayout {
    PaperPage paper;
    int columns = 3, rows = 4;  // the grid
    bool starPerPage = false;   // one Star per page, its table beside it
    std::string title;          // at the top of every page; may be empty
};

// Writes the PDF into `sink` and finishes it; `scale` is the pixels per
// unit the style's line width is measured in. Throws VectorWriteError.
void WriteFamilySheet(const std::vector<SheetStar>& stars, int scale, const PrintStyle& style,
                      const SheetLayout& layout, ByteSink& sink);

}  // namespace tavrim
