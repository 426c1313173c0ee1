#include "exact/drawn_figure.h"

#include "exact/exact_star.h"
#include "exact/star_geometry.h"

namespace tavrim::exact {

namespace {

std::string Id(int n, bool mirror) { return std::to_string(n) + (mirror ? "'" : ""); }

// How far (x, y) lies from the ellipse of line e, as the conic's value less 1.
MpReal EllipseMiss(const Figure<MpReal>& f, const MpReal& R, int e, const MpReal& x, const MpReal& y) {
    const MpReal c = Cos(f.Fi[e]), s = Sin(f.Fi[e]);
    const MpReal along = (x * c + y * s) / R;
    const MpReal across = (y * c - x * s) / f.B[e];
    return Abs(along * along + across * across - MpReal(1));
}

// On the sphere the crossings are chosen by number: points up to 20 lie on
// or above the x axis, the others on or below it, and a value copied from a
// semi-axis (point 21 from B[10], whose sign the start may leave negative)
// is only a size. Point 19, where lines 7 and 17 cross just below the axis,
// takes its side from line 7 itself.
MpReal SphericalY(const Figure<MpReal>& f, const MpReal& R, int t) {
    const MpReal size = Abs(f.Y[t]);
    if (t == 19) {
        const MpReal below = -size;
        return EllipseMiss(f, R, 7, f.X[t], below) < EllipseMiss(f, R, 7, f.X[t], size) ? below : size;
    }
    return t > 20 ? -size : size;
}

// Lines 6 and 18 cross on the x axis, where the ellipse of line 6 meets it;
// the crossing finds the ordinate 0 there and leaves the abscissa unset.
MpReal SphericalPoint20X(const Figure<MpReal>& f, const MpReal& R) {
    const MpReal c = Cos(f.Fi[6]) / R;
    const MpReal s = Sin(f.Fi[6]) / f.B[6];
    return MpReal(1) / Sqrt(c * c + s * s);
}

}  // namespace

bool IsBaseLine(int e) { return (e >= 1 && e <= 5) || (e >= 10 && e <= 13); }

DrawnFigure BuildDrawnFigure(const ExactAngle& angle, const MpParameters& p) {
    const bool planar = angle.IsPlanar();
    const MpReal R = RadiusOf(angle);
    StarGeometry<MpReal> g(R, planar, true);
    MpReal r[4];
    g.Close(p.data(), r);
    const Figure<MpReal>& f = g.fig;
    DrawnFigure out;
    out.b11 = f.B[11];
    for (int t : FigurePoints(planar)) {
        DrawnPoint point;
        point.id = Id(t, false);
        point.t = t;
        point.x = !planar && t == 20 ? SphericalPoint20X(f, R) : f.X[t];
        point.y = planar ? f.Y[t] : SphericalY(f, R, t);
        const bool onAxis = point.x == MpReal(0);
        out.points.push_back(point);
        if (onAxis) continue;
        point.id = Id(t, true);
        point.mirror = true;
        point.x = -point.x;
        out.points.push_back(point);
    }
    for (int e = 1; e <= 18; ++e) {
        out.lines.push_back({Id(e, false), e, false, f.B[e], f.Fi[e]});
        if (!IsBaseLine(e)) out.lines.push_back({Id(e, true), e, true, f.B[e], -f.Fi[e]});
    }
    return out;
}

}  // namespace tavrim::exact
