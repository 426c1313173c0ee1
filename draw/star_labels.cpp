/*
 * Tries every point number and then every line number of a Star and keeps those whose position
 * passes one shared bounds test, so the result can be shorter than the list of numbers tried.
 */
#include "draw/star_labels.h"

#include <cmath>

#include "draw/figure_points.h"
#include "draw/star_curves.h"

namespace tavrim {

namespace {

bool OnDrawing(SvgPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 1.05L && std::fabs(p.y) <= 1.05L;
}

}  // namespace

std::vector<StarLabel> StarLabels(const StarState& st) {
    std::vector<StarLabel> labels;
    for (int t = 1; t <= 33; ++t) {
        if (t == 17) continue;  // never built
        const SvgPoint p = FigurePoint(st, t);  // where the figure (and the export) has it
        if (OnDrawing(p)) labels.push_back({p, t, false});
    }
    for (int e = 1; e <= 18; ++e) {
        const Stroke k = StrokeOf(st, e);
        // Halfway in the ellipse's parameter, which is generally not halfway along the arc's
        // length.
        const SvgPoint mid = k.arc ? k.At(k.theta0 + k.sweep / 2.0L)
                                   : SvgPoint{(k.apex.x + k.end.x) / 2.0L, (k.apex.y + k.end.y) / 2.0L};
        if (OnDrawing(mid)) labels.push_back({mid, e, true});
    }
    return labels;
}

}  // namespace tavrim
