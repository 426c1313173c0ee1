#include "star/closure.h"

#include <cmath>

#include "star/state.h"

namespace tavrim {

namespace {

// Sine of the difference of the polar angles asin(a/R) and asin(b/R) on the
// sphere of radius R, written so that nothing cancels near the rim where
// both arcsines approach their steep end.
Real PolarAngleDifference(Real a, Real b, Real R) {
    const Real ca = std::sqrt((R - a) * (R + a));  // R * cos of the polar angle
    const Real cb = std::sqrt((R - b) * (R + b));
    const Real s = (a * cb - b * ca) / (R * R);
    return std::asin(std::fmin(std::fabs(s), 1.0L));
}

Real PlanarLineDistance(const StarState& s, Real x, Real y, int e) {
    return std::fabs(s.Fi[e] * x + s.B[e] - y) / std::sqrt(s.Fi[e] * s.Fi[e] + 1.0L);
}

// The ellipse E(Fi, B) is the shadow of two great circles, mirror images in
// the drawing plane: both contain the direction Fi and are tilted by alpha
// (cos alpha = B/R), one each way. A point of the ellipse lifted to the upper
// hemisphere lies on the one whose upper half casts that side of the
// ellipse, so the distance from the line is the smaller of the two angles.
Real SphericalLineAngle(const StarState& s, Real x, Real y, int e) {
    const Real R = s.R;
    const Real b = std::fabs(s.B[e]);
    const Real cosA = b / R;
    const Real sinA = std::sqrt((R - b) * (R + b)) / R;
    const Real z = std::sqrt(std::fmax((R - std::hypot(x, y)) * (R + std::hypot(x, y)), 0.0L));
    const Real across = sinA * (x * std::sin(s.Fi[e]) - y * std::cos(s.Fi[e]));
    const Real up = z * cosA;
    const Real dot = std::fmin(std::fabs(across + up), std::fabs(across - up));
    return std::asin(std::fmin(dot / R, 1.0L));
}

// A NaN is worse than any number: a Star that cannot be measured does not close.
bool Worse(Real a, Real b) { return std::isnan(a) || (!std::isnan(b) && a > b); }

}  // namespace

const std::vector<Incidence>& ClosureIncidences() {
    static const std::vector<Incidence> table = {
        // Three lines through one point.
        {5, {2, 6, 14}},   {8, {3, 7, 14}},    {9, {3, 6, 17}},   {12, {4, 8, 14}},
        {13, {4, 7, 16}},  {15, {5, 9, 14}},   {22, {9, 10, 16}}, {23, {8, 10, 17}},
        {25, {9, 11, 17}}, {26, {7, 11, 18}},  {29, {9, 12, 18}},
        // The apexes the free parameters Y[2] and Y[31] place: lines 1 and
        // 13 are built at their heights and lines 7 and 17 through them, so
        // a stored value that moved from its lines shows here.
        {2, {1, 7}},       {31, {13, 17}},
        // Corners on the outer circle.
        {1, {6, kOuterCircle}},       {3, {1, 14, kOuterCircle}},  {10, {3, 18, kOuterCircle}},
        {27, {6, 11, kOuterCircle}},  {32, {9, 13, kOuterCircle}}, {33, {18, kOuterCircle}},
    };
    return table;
}

Real PointLineError(const StarState& s, int t, int e) {
    const Real x = s.X[t], y = s.Y[t];
    if (e == kOuterCircle) {
        const Real rho = std::hypot(x, y);
        if (s.Planar != 0) return std::fabs(rho - 1.0L);
        return PolarAngleDifference(rho, 1.0L, s.R);
    }
    return s.Planar != 0 ? PlanarLineDistance(s, x, y, e) : SphericalLineAngle(s, x, y, e);
}

Real TangencyError(const StarState& s) {
    const Real inner = std::fabs(s.B[5]);
    if (s.Planar != 0) {
        const Real reach = std::fabs(s.B[14]) / std::sqrt(s.Fi[14] * s.Fi[14] + 1.0L);
        return std::fabs(reach - inner);
    }
    // B[14] is the ellipse's least distance from the centre: the shadow of
    // the great circle's point nearest the pole.
    return PolarAngleDifference(std::fabs(s.B[14]), inner, s.R);
}

Closure MeasureClosure(const StarState& s) {
    Closure c;
    c.tangency = TangencyError(s);
    c.worst = c.tangency;
    c.worstPoint = 0;
    c.worstLine = 14;
    for (const Incidence& inc : ClosureIncidences()) {
        ClosurePoint p{inc.point, inc.lines, {}, 0.0L, inc.lines.front()};
        for (int e : inc.lines) {
            const Real err = PointLineError(s, inc.point, e);
            p.errors.push_back(err);
            if (Worse(err, p.worst)) {
                p.worst = err;
                p.worstLine = e;
            }
        }
        if (Worse(p.worst, c.worst)) {
            c.worst = p.worst;
            c.worstPoint = p.point;
            c.worstLine = p.worstLine;
        }
        c.points.push_back(std::move(p));
    }
    return c;
}

}  // namespace tavrim
