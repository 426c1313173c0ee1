// Placeholder until the drawing lands: draws nothing.
#include "draw/draw_star.h"

namespace tavrim {
namespace {
Canvas* g_canvas = nullptr;
}
void SetImageCanvas(Canvas* canvas) { g_canvas = canvas; }
Canvas* ImageCanvas() { return g_canvas; }
void DrawStar() {}
void circ(Real) {}
void line() {}
void elips1() {}
void elips2() {}
void Fill() {}
}  // namespace tavrim
