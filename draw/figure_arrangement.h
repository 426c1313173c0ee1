// The arrangement of the Star's drawn curves on the right half of the
// figure, from the exact curves: circles, straight strokes or elliptic arcs,
// and the y axis that bounds the half. Where the construction makes curves
// meet (FigureIncidences), they meet in one vertex, whatever distance the
// search leaves between their pairwise crossings; every other crossing is
// found from the curves themselves. The left half is the mirror image.
#pragma once

#include <vector>

#include "draw/figure_points.h"
#include "draw/star_curves.h"
#include "draw/svg_faces.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// One curve, as a function of a parameter u: a segment a + u·(b - a), or the
// centred ellipse with semi-axis R along the direction at angle F and
// `semi` across it, at eccentric angle theta0 + u·sweep. The drawn part is
// u from `from` to `to`.
struct FigureCurve {
    int id = 0;  // 1 to 18 a line, or kOuterCurve, kInnerCurve, kAxisCurve
    bool conic = false;
    SvgPoint a{0.0L, 0.0L}, b{0.0L, 0.0L};
    Real F = 0.0L, R = 0.0L, semi = 0.0L, theta0 = 0.0L, sweep = 0.0L;
    Real from = 0.0L, to = 1.0L;

    SvgPoint At(Real u) const;
    SvgPoint Velocity(Real u) const;  // d At / d u
    // The parameter of the curve's point nearest p, for p close to the curve.
    Real ParameterOf(SvgPoint p) const;
    // Points from parameter u0 to u1 (either way), u0's point first and u1's
    // last, each chord within `tolerance` of the curve.
    void Sample(Real u0, Real u1, Real tolerance, SvgPolyline& out, bool withLast) const;
};

// Drawn line `id`'s right stroke as a curve of the arrangement.
FigureCurve CurveOfStroke(const Stroke& k, int id);

class FigureArrangement {
public:
    explicit FigureArrangement(const StarState& st);

    const std::vector<FigureCurve>& Curves() const { return curves_; }  // by id, 0 unused

    // The face that touches vertex `point` (a number of FigureIncidences) in
    // the direction at `angle` radians from it (x right, y up): its boundary
    // counter-clockwise within `tolerance` of the curves, first point not
    // repeated; empty when the direction leaves the figure. `face`, when
    // given, receives a number that is the same for every way into one face.
    SvgPolyline FaceAt(int point, Real angle, Real tolerance, int* face = nullptr) const;

    // Line e's right stroke as drawn: from its apex to its end point, both
    // where the curves meet there. Without a figure, StrokeOf's.
    Stroke DrawnStroke(const StarState& st, int e) const;

    int Vertices() const { return static_cast<int>(vertices_.size()); }
    int Edges() const { return static_cast<int>(edges_.size()); }

private:
    struct Edge {
        int curve;
        Real u0, u1;
        int v0, v1;
    };
    struct HalfEdge {
        int edge;
        bool forward;
        Real angle;  // its direction leaving its origin, resolved past tangencies
    };
    int Origin(int h) const;
    int Target(int h) const { return Origin(h ^ 1); }

    std::vector<FigureCurve> curves_;
    std::vector<SvgPoint> vertices_;
    std::vector<int> pointVertex_;  // figure point number -> vertex (kTouchPoint at 0)
    std::vector<Edge> edges_;
    std::vector<HalfEdge> halves_;  // 2k forward along edge k, 2k+1 back
    std::vector<std::vector<int>> around_;  // outgoing half-edges of each vertex, counter-clockwise
};

}  // namespace tavrim
