#include "draw/figure_points.h"

#include <cmath>

namespace tavrim {

namespace {

// How far (x, y) is from the ellipse of line e, as the conic's value less 1.
Real EllipseMiss(const StarState& s, int e, Real x, Real y) {
    const Real c = std::cos(s.Fi[e]), sn = std::sin(s.Fi[e]);
    const Real along = (x * c + y * sn) / s.R;
    const Real across = (y * c - x * sn) / s.B[e];
    return std::fabs(along * along + across * across - 1.0L);
}

}  // namespace

SvgPoint FigurePoint(const StarState& st, int t) {
    if (st.Planar != 0) return {st.X[t], st.Y[t]};
    const Real size = std::fabs(st.Y[t]);
    Real x = st.X[t], y = t > 20 ? 0.0L - size : size;
    if (t == 19) {
        // Lines 7 and 17 cross just below the x axis; the stored point is
        // the mirror image of the crossing, so the side comes from line 7.
        const Real below = 0.0L - size;
        y = EllipseMiss(st, 7, x, below) < EllipseMiss(st, 7, x, size) ? below : size;
    }
    if (t == 20) {
        // Lines 6 and 18 cross on the x axis, where line 6's ellipse meets it.
        const Real c = std::cos(st.Fi[6]) / st.R, sn = std::sin(st.Fi[6]) / st.B[6];
        x = 1.0L / std::sqrt(c * c + sn * sn);
        y = 0.0L;
    }
    return {x, y};
}

const std::vector<FigureIncidence>& FigureIncidences() {
    constexpr int O = kOuterCurve, I = kInnerCurve, A = kAxisCurve;
    static const std::vector<FigureIncidence> table = {
        {1, {6, O, A}},     {2, {1, 7, A}},     {3, {1, 14, O}},    {4, {2, 8, A}},    {5, {2, 6, 14}},
        {6, {2, 17}},       {7, {3, 9, A}},     {8, {3, 7, 14}},    {9, {3, 6, 17}},   {10, {3, 18, O}},
        {11, {4, A}},       {12, {4, 8, 14}},   {13, {4, 7, 16}},   {14, {5, I, A}},   {15, {5, 9, 14}},
        {16, {5, 15}},      {18, {8, 16}},      {19, {7, 17}},      {20, {6, 18}},     {21, {10, 14, A}},
        {22, {9, 10, 16}},  {23, {8, 10, 17}},  {24, {11, 15, A}},  {25, {9, 11, 17}}, {26, {7, 11, 18}},
        {27, {6, 11, O}},   {28, {12, 16, A}},  {29, {9, 12, 18}},  {30, {7, 12}},     {31, {13, 17, A}},
        {32, {9, 13, O}},   {33, {18, O, A}},   {kTouchPoint, {14, I}},  {kInnerBottom, {I, A}},
    };
    return table;
}

}  // namespace tavrim
