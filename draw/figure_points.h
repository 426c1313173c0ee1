// Where the figure has its points, and which drawn curves pass through each:
// the incidences the construction makes true, which the vector pictures
// take as the figure's topology rather than rediscovering them from
// crossings that the search leaves a little apart.
#pragma once

#include <vector>

#include "draw/svg_faces.h"
#include "star/state.h"

namespace tavrim {

// The curves of the right half of the figure: lines 1 to 18 (their right
// strokes), then the right halves of the two circles and the y axis between
// them, which bounds the half.
inline constexpr int kOuterCurve = 19;
inline constexpr int kInnerCurve = 20;
inline constexpr int kAxisCurve = 21;
inline constexpr int kFigureCurves = 21;

// Places where curves meet that have no number: where line 14 touches the
// inner circle, and the inner circle's lowest point on the axis.
inline constexpr int kTouchPoint = 34;
inline constexpr int kInnerBottom = 35;
inline constexpr int kFigurePointSlots = 36;

// The point t (1 to 33, not 17) where the figure has it, as the export gives
// it: in spherical mode points from 21 on lie on or below the x axis whatever
// the sign stored, point 19 is the crossing itself rather than its stored
// mirror image, and point 20's abscissa is computed (the stored one is stale).
SvgPoint FigurePoint(const StarState& st, int t);

struct FigureIncidence {
    int point;                // 1 to 33, kTouchPoint or kInnerBottom
    std::vector<int> curves;  // curve numbers as above
};

// Every point of the right half where curves meet by construction.
const std::vector<FigureIncidence>& FigureIncidences();

}  // namespace tavrim
