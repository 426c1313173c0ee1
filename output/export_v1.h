// The Star as data for its users, format version 1: which Star it is (mode,
// D, R, the four free parameters), how far its numbers can be trusted, the
// points the computation builds in that mode on both halves of the figure
// with their coordinates as drawn, and every drawn line with the points it
// passes through and its parameters (slope and intercept in the plane, the
// great circle's pole on the sphere). docs/export.md describes the fields.
#pragma once

#include <string>
#include <vector>

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

inline constexpr const char* kExportFormatName = "tavrim-star";
inline constexpr int kExportFormatVersion = 1;
// Every real is written with 21 significant digits, which read back to the
// same 80-bit value; the accuracy block says how many of them mean something.
inline constexpr int kExportDigitsPrinted = 21;
// The most digits any export claims: the reals carry about 19, and the
// constructions lose one or two of them.
inline constexpr int kExportMaxSignificantDigits = 18;

// What the record does not know about its Star; supplied by the caller.
struct ExportMetadata {
    std::string programVersion;  // e.g. "1.0.0"
    Real degrees = 0.0L;         // the sphere's angular radius D; 0 for the planar Star
    bool polished = false;       // refined beyond the search's tolerance
    Real closureError = 0.0L;    // largest closure error of the Star (star/closure.h)
};

struct ExportPoint {
    std::string id;                  // "5"; "5'" for the mirror image of point 5
    int number = 0;                  // the point's number (for a mirror, the point mirrored)
    bool mirror = false;
    Real x = 0.0L, y = 0.0L;         // in the drawing: centre at the origin, outer radius 1
    std::vector<std::string> lines;  // ids of the drawn lines through the point
    std::string circle;              // "outer", "inner" or empty: a circle the point lies on
    // Spherical mode: the point on the sphere of radius R (centre at the
    // origin, pole on +z) and its angular distance from the pole, radians.
    Real sx = 0.0L, sy = 0.0L, sz = 0.0L;
    Real polarAngle = 0.0L;
};

struct ExportLine {
    std::string id;                   // "6"; "6'" for the mirror image of line 6
    int number = 0;
    bool mirror = false;
    bool base = false;                // a base (level line) or a side of a triangle
    std::string from, to;             // the drawn segment: apex to corner, or corner' to corner
    std::vector<std::string> points;  // ids of the points on it, from `from` toward `to`
    // Planar mode: y = slope * x + intercept.
    Real slope = 0.0L, intercept = 0.0L;
    // Spherical mode: the great circle crosses the sphere's equator along the
    // diameter at angle axisAngle from the x axis (radians) and is tilted by
    // `tilt` against it; seen along the axis it is the ellipse with
    // semi-axes R (along axisAngle) and semiAxis = R cos(tilt) across.
    // pole: the circle's pole on the sphere of radius R, on the +z side.
    Real axisAngle = 0.0L, semiAxis = 0.0L, tilt = 0.0L;
    Real poleX = 0.0L, poleY = 0.0L, poleZ = 0.0L;
};

struct StarExport {
    ExportMetadata meta;
    bool planar = true;
    Real R = 1.0L;
    Real b3 = 0.0L, b10 = 0.0L, y2 = 0.0L, y31 = 0.0L;
    Real positionError = 0.0L;  // bound on the error of a coordinate, in drawing units
    int significantDigits = 0;  // correct decimal places of a coordinate that positionError justifies
    std::vector<ExportPoint> points;
    std::vector<ExportLine> lines;
};

// The export of a solved Star held in `s` (planar when s.Planar != 0).
// Reads X, Y, B, Fi, R and Planar only. A point or line that cannot be
// placed (a line that misses the sphere) throws FpFault.
StarExport BuildStarExport(const StarState& s, const ExportMetadata& meta);

// The digits a position error justifies, 0 to kExportMaxSignificantDigits.
int SignificantDigitsFor(Real positionError);

// JSON (docs/export-v1.schema.json) and CSV (docs/export.md).
std::string StarExportJson(const StarExport& e);
std::string StarExportCsv(const StarExport& e);

}  // namespace tavrim
