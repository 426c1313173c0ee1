// Draws a Star on a canvas: the outer and inner circles, the 18 lines
// (straight in planar mode, elliptic arcs in spherical mode) and the
// coloured fill of its cells, at s.Scale pixels per unit. The drawing uses
// the record's CurE and CurT and its point 40 as its scratch registers.
#pragma once

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

class Canvas;

// Pixels per unit of a drawing (the record's Scale). The window keeps 200;
// front ends that print larger or smaller pictures choose within the bounds.
inline constexpr int kDefaultDrawingScale = 200;
inline constexpr int kMinDrawingScale = 50;
inline constexpr int kMaxDrawingScale = 4000;

void DrawStar(StarState& s, Canvas& canvas);

// The drawing's own operations; line, elips1 and elips2 draw line CurE.
void circ(StarState& s, Canvas& canvas, Real r);
void line(StarState& s, Canvas& canvas);
void elips1(StarState& s, Canvas& canvas);
void elips2(StarState& s, Canvas& canvas);
void Fill(StarState& s, Canvas& canvas);

}  // namespace tavrim
