#include "star/constructions.h"

#include "star/figure80.h"

namespace tavrim {

void AxisCross(StarState& s, int t, int e) {
    Figure80 m(s);
    StarFigure<Figure80>(m).AxisCross(t, e);
}

void LevelLine(StarState& s, int e, int t) {
    Figure80 m(s);
    StarFigure<Figure80>(m).LevelLine(e, t);
}

void RimPoint(StarState& s, int t, int e) {
    Figure80 m(s);
    StarFigure<Figure80>(m).RimPoint(t, e);
}

void LineThrough(StarState& s, int e, int t1, int t2) {
    Figure80 m(s);
    StarFigure<Figure80>(m).LineThrough(e, t1, t2);
}

void Cross(StarState& s, int t, int e1, int e2) {
    Figure80 m(s);
    StarFigure<Figure80>(m).Cross(t, e1, e2);
}

void CircleCross(StarState& s, int t, int e1, int e2) {
    Figure80 m(s);
    StarFigure<Figure80>(m).CircleCross(t, e1, e2);
}

}  // namespace tavrim
