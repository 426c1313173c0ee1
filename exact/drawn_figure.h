// The exact Star's figure as the drawing and the export show it: every
// point the figure builds, on both halves (a point off the y axis and its
// mirror image "5'"), with the ordinate's side as drawn, and every drawn
// line with its mirror image. The constructions leave a few values as
// sizes only (a point's side of the x axis, the abscissa of point 20); the
// figure here places them where the picture has them.
#pragma once

#include <string>
#include <vector>

#include "exact/exact_angle.h"
#include "exact/mp_real.h"
#include "exact/solve.h"

namespace tavrim::exact {

struct DrawnPoint {
    std::string id;  // "5", or "5'" for the mirror image of point 5
    int t = 0;
    bool mirror = false;
    MpReal x, y;
};

struct DrawnLine {
    std::string id;  // "6", or "6'" for the mirror image of side 6 (a base is its own mirror)
    int e = 0;
    bool mirror = false;
    MpReal b, fi;    // the line's B and Fi; a mirror image has -Fi
};

struct DrawnFigure {
    MpReal b11;  // derived: B[3] on a sphere, -B[3] in the plane
    std::vector<DrawnPoint> points;
    std::vector<DrawnLine> lines;
};

// Builds the figure at the parameters p, at the thread's working precision.
DrawnFigure BuildDrawnFigure(const ExactAngle& angle, const MpParameters& p);

// Lines 1 to 5 and 10 to 13: the triangles' bases, each its own mirror image.
bool IsBaseLine(int e);

}  // namespace tavrim::exact
