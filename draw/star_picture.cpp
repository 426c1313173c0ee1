/*
 * Samples one arrangement of the Star's curves into polylines, then takes the cells from that same
 * arrangement with the same tolerance, so outlines and fills are approximated equally closely;
 * labels come from the state alone.
 */
#include "draw/star_picture.h"

#include <cmath>

#include "draw/figure_arrangement.h"
#include "draw/figure_cells.h"
#include "star/constants.h"

namespace tavrim {

VectorPicture VectorPictureOf(const StarState& st, Real scale) {
    const Real tolerance = 0.02L / scale;
    const FigureArrangement arrangement(st);
    VectorPicture picture;
    for (int e = 1; e <= 18; ++e) {
        const FigureCurve c = CurveOfStroke(arrangement.DrawnStroke(st, e), e);
        SvgPolyline right;
        c.Sample(0.0L, 1.0L, tolerance, right, true);
        SvgPolyline both;
        // Runs from the left end back to the apex; the append below skips the right half's first
        // point, which this loop already added.
        for (auto it = right.rbegin(); it != right.rend(); ++it) both.push_back({0.0L - it->x, it->y});
        both.insert(both.end(), right.begin() + 1, right.end());
        picture.curves.push_back(std::move(both));
    }
    for (Real r : {1.0L, std::fabs(st.B[5])}) {
        FigureCurve c;
        c.conic = true;
        c.R = c.semi = r;
        c.sweep = 2.0L * kPi;
        SvgPolyline circle;
        // An unusable radius still adds an empty polyline, so the circles keep indexes 18 and 19.
        if (r > 0.0L && std::isfinite(r)) c.Sample(0.0L, 1.0L, tolerance, circle, true);
        picture.curves.push_back(std::move(circle));
    }
    picture.cells = FigureCells(st, arrangement, tolerance);
    picture.labels = StarLabels(st);
    return picture;
}

}  // namespace tavrim
