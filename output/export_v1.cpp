#include "output/export_v1.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tavrim {

namespace {

// The drawn lines through each point the computation builds, in both modes
// (points 35 to 38 differ by mode and are added below). Points on the y axis
// lie on a side line and on its mirror image alike.
struct PointLines {
    int point;
    std::vector<int> lines;
    const char* circle;
};

const std::vector<PointLines>& CommonPoints() {
    static const std::vector<PointLines> table = {
        {1, {6}, "outer"},        {2, {1, 7}, ""},        {3, {1, 14}, "outer"},    {4, {2, 8}, ""},
        {5, {2, 6, 14}, ""},      {6, {2, 17}, ""},       {7, {3, 9}, ""},          {8, {3, 7, 14}, ""},
        {9, {3, 6, 17}, ""},      {10, {3, 18}, "outer"}, {11, {4}, ""},            {12, {4, 8, 14}, ""},
        {13, {4, 7, 16}, ""},     {14, {5}, "inner"},     {15, {5, 9, 14}, ""},     {16, {5, 15}, ""},
        {18, {8, 16}, ""},        {19, {7, 17}, ""},      {20, {6, 18}, ""},        {21, {10, 14}, ""},
        {22, {9, 10, 16}, ""},    {23, {8, 10, 17}, ""},  {24, {11, 15}, ""},       {25, {9, 11, 17}, ""},
        {26, {7, 11, 18}, ""},    {27, {6, 11}, "outer"}, {28, {12, 16}, ""},       {29, {9, 12, 18}, ""},
        {30, {7, 12}, ""},        {31, {13, 17}, ""},     {32, {9, 13}, "outer"},   {33, {18}, "outer"},
    };
    return table;
}

// Planar mode: 35 to 38 are where lines 14, 9, 8 and 7 meet the x axis.
// Spherical mode: 35 is where line 16 crosses line 9, the point that the
// level-2 condition brings onto point 22.
const std::vector<PointLines>& ModePoints(bool planar) {
    static const std::vector<PointLines> plane = {
        {35, {14}, ""}, {36, {9}, ""}, {37, {8}, ""}, {38, {7}, ""}};
    static const std::vector<PointLines> sphere = {{35, {9, 16}, ""}};
    return planar ? plane : sphere;
}

struct LineShape {
    int line;
    int apex;    // the point on the y axis where it starts (a base: its height)
    int corner;  // where it ends, on the right
};

// The nine bases and the nine right-hand sides, with the drawing's end points.
const std::vector<LineShape>& Lines() {
    static const std::vector<LineShape> table = {
        {1, 2, 3},    {2, 4, 6},    {3, 7, 10},   {4, 11, 13},  {5, 14, 16},  {6, 1, 27},
        {7, 2, 30},   {8, 4, 23},   {9, 7, 32},   {10, 21, 23}, {11, 24, 27}, {12, 28, 30},
        {13, 31, 32}, {14, 21, 3},  {15, 24, 16}, {16, 28, 13}, {17, 31, 6},  {18, 33, 10},
    };
    return table;
}

bool IsBase(int e) { return (e >= 1 && e <= 5) || (e >= 10 && e <= 13); }

std::string Id(int n, bool mirror) { return std::to_string(n) + (mirror ? "'" : ""); }

// How far (x, y) is from the ellipse of line e, as the conic's value less 1.
Real EllipseMiss(const StarState& s, int e, Real x, Real y) {
    const Real c = Cos(s.Fi[e]), sn = Sin(s.Fi[e]);
    const Real along = Div(x * c + y * sn, s.R);
    const Real across = Div(y * c - x * sn, s.B[e]);
    return std::fabs(along * along + across * across - 1.0L);
}

// The ordinate of point t in the figure. In spherical mode the constructions
// choose crossings by point number: points up to 20 lie on or above the x
// axis and the others on or below it, while the value copied to a point on
// the y axis from a level line's second semi-axis (point 21 from B[10],
// which the search may leave negative) is only its size. Point 19 is the
// exception: lines 7 and 17 cross just below the x axis, as in the plane,
// and the crossing stored by number is its mirror image in that axis, so
// the side is taken from line 7 itself.
Real FigureY(const StarState& s, int t) {
    if (s.Planar != 0) return s.Y[t];
    const Real size = std::fabs(s.Y[t]);
    if (t == 19) {
        const Real below = 0.0L - size;
        return EllipseMiss(s, 7, s.X[t], below) < EllipseMiss(s, 7, s.X[t], size) ? below : size;
    }
    return t > 20 ? 0.0L - size : size;
}

// Spherical mode: lines 6 and 18 are mirror images in the x axis and cross
// on it, where the ellipse of line 6 meets the axis: K_xx x^2 = 1. The
// constructions find the ordinate 0 there and leave the abscissa as it was,
// so it is computed here.
Real SphericalPoint20X(const StarState& s) {
    const Real c = Div(Cos(s.Fi[6]), s.R);
    const Real sn = Div(Sin(s.Fi[6]), s.B[6]);
    return Div(1.0L, Sqrt(Fin(c * c + sn * sn)));
}

// sqrt((R - a)(R + a)), the height over the drawing plane of a point at
// distance a from the axis. Within a hair of 90 degrees R exceeds 1 by a
// few units in the last place, and a point or semi-axis on the rim may
// exceed R by its own rounding: that is height 0, not a fault.
Real HeightAbove(Real R, Real a) {
    const Real squared = (R - a) * (R + a);
    const Real ulp = std::nextafter(R, 2.0L * R) - R;
    if (squared < 0.0L && a - R <= 64.0L * ulp) return 0.0L;
    return Sqrt(Fin(squared));
}

void PlaceOnSphere(ExportPoint& p, Real R) {
    const Real rho = Sqrt(Fin(p.x * p.x + p.y * p.y));
    p.sx = p.x;
    p.sy = p.y;
    p.sz = HeightAbove(R, rho);
    p.polarAngle = x87::fpatan(rho, p.sz);  // the angle of (sz, rho), in [0, pi/2]
}

// The family side of a line: +1 for lines 1 to 9, whose apex lies above the
// centre, -1 for lines 10 to 18.
Real FamilySign(int e) { return e <= 9 ? 1.0L : -1.0L; }

void SetLineParameters(ExportLine& l, const StarState& s) {
    const int e = l.number;
    const Real fi = l.mirror ? 0.0L - s.Fi[e] : s.Fi[e];
    if (s.Planar != 0) {
        l.slope = fi;
        l.intercept = s.B[e];
        return;
    }
    // The ellipse E(Fi, b) is the shadow of two great circles through the
    // diameter at angle Fi, tilted one each way; the line is the one whose
    // upper half casts the side of the ellipse where its apex lies. Its pole
    // is R (s sin(tilt) sin Fi, -s sin(tilt) cos Fi, cos(tilt)), where s is
    // the side (the side of the axis at angle Fi that the apex is on; with
    // |Fi| < 90 degrees that is the apex's own side of the x axis).
    const Real R = s.R;
    const Real b = std::fabs(s.B[e]);
    const Real w = HeightAbove(R, b);  // R sin(tilt)
    const Real side = FamilySign(e);
    l.axisAngle = fi;
    l.semiAxis = b;
    l.tilt = x87::fpatan(w, b);
    l.poleX = side * w * Sin(fi);
    l.poleY = 0.0L - side * w * Cos(fi);
    l.poleZ = b;
}

}  // namespace

StarExport BuildStarExport(const StarState& s, const ExportMetadata& meta) {
    StarExport out;
    out.meta = meta;
    out.planar = s.Planar != 0;
    out.R = s.R;
    out.b3 = s.B[3];
    out.b10 = s.B[10];
    out.y2 = s.Y[2];
    out.y31 = s.Y[31];

    // Points, each followed by its mirror image when it lies off the y axis.
    std::vector<PointLines> built = CommonPoints();
    for (const PointLines& p : ModePoints(out.planar)) built.push_back(p);
    std::sort(built.begin(), built.end(), [](const auto& a, const auto& b) { return a.point < b.point; });
    for (const PointLines& info : built) {
        ExportPoint p;
        p.number = info.point;
        p.id = Id(info.point, false);
        p.x = s.X[info.point];
        if (info.point == 20 && !out.planar) p.x = SphericalPoint20X(s);
        p.y = FigureY(s, info.point);
        p.circle = info.circle;
        const bool onAxis = p.x == 0.0L;
        for (int e : info.lines) {
            p.lines.push_back(Id(e, false));
            if (onAxis && !IsBase(e)) p.lines.push_back(Id(e, true));
        }
        if (!out.planar) PlaceOnSphere(p, s.R);
        out.points.push_back(p);
        if (onAxis) continue;
        ExportPoint m = p;
        m.id = Id(info.point, true);
        m.mirror = true;
        m.x = 0.0L - p.x;
        m.sx = m.x;
        m.lines.clear();
        for (int e : info.lines) m.lines.push_back(Id(e, !IsBase(e)));
        out.points.push_back(m);
    }

    // Lines: the points on each, ordered from its start along the line.
    std::map<std::string, const ExportPoint*> byId;
    for (const ExportPoint& p : out.points) byId[p.id] = &p;
    for (const LineShape& shape : Lines()) {
        for (bool mirror : {false, true}) {
            const bool base = IsBase(shape.line);
            if (mirror && base) continue;  // a base is its own mirror image
            ExportLine l;
            l.number = shape.line;
            l.id = Id(shape.line, mirror);
            l.mirror = mirror;
            l.base = base;
            l.from = base ? Id(shape.corner, true) : Id(shape.apex, false);
            l.to = Id(shape.corner, mirror);
            for (const ExportPoint& p : out.points) {
                if (std::find(p.lines.begin(), p.lines.end(), l.id) != p.lines.end()) l.points.push_back(p.id);
            }
            const ExportPoint& start = *byId.at(l.from);
            std::stable_sort(l.points.begin(), l.points.end(), [&](const std::string& a, const std::string& b) {
                const ExportPoint& pa = *byId.at(a);
                const ExportPoint& pb = *byId.at(b);
                return std::hypot(pa.x - start.x, pa.y - start.y) < std::hypot(pb.x - start.x, pb.y - start.y);
            });
            SetLineParameters(l, s);
            out.lines.push_back(l);
        }
    }
    out.accuracy = MeasureExportAccuracy(out);
    return out;
}

}  // namespace tavrim
