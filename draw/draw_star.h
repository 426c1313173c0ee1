// Draws the current Star of StarState on the image canvas: the outer and
// inner circles, the 18 lines (straight in planar mode, elliptic arcs in
// spherical mode) and the coloured fill of its cells.
#pragma once

#include "star/reals.h"

namespace tavrim {

class Canvas;

// The canvas that stands for the window's image; the front end sets it.
// With none set, DrawStar draws nothing.
void SetImageCanvas(Canvas* canvas);
Canvas* ImageCanvas();

void DrawStar();

// The drawing's own operations, each working on ImageCanvas().
void circ(Real r);
void line();
void elips1();
void elips2();
void Fill();

}  // namespace tavrim
