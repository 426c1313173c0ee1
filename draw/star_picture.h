// The vector picture of a Star in world coordinates (x right, y up, outer
// radius 1): what the SVG, the PDF, the print-style PNG and the explorer all
// draw, from the one arrangement of the exact curves.
#pragma once

#include <vector>

#include "draw/star_curves.h"
#include "draw/star_labels.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

struct VectorPicture {
    std::vector<SvgPolyline> curves;  // the 18 lines with both strokes, then the outer and inner circles
    std::vector<FilledCell> cells;    // FigureCells
    std::vector<StarLabel> labels;    // StarLabels
};

// Polylines and cell outlines within 0.02 pixel of the curves when drawn at
// `scale` pixels per unit.
VectorPicture VectorPictureOf(const StarState& st, Real scale);

}  // namespace tavrim
