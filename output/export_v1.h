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
// Version 2 measures the accuracy against the exact Star (ExportAccuracy);
// version 1 derived a position error from the closure error.
inline constexpr int kExportFormatVersion = 2;
// Every real is written with 21 significant digits, which read back to the
// same 80-bit value; the accuracy block says how many decimals of them are right.
inline constexpr int kExportDigitsPrinted = 21;
// The most decimals any export claims: the reals carry about 19, and the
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

// How far the exported numbers lie from the exact Star at the export's R
// (the root that --polish rounds), measured value by value.
struct ExportAccuracy {
    bool measured = false;
    std::string reason;             // why not, when not measured
    // The largest error of a point's coordinates and of a line's parameters
    // (slope and intercept in the plane, axis angle and semi-axis on the
    // sphere), rounded up; it includes the bound on the reference's own error.
    Real coordinateError = 0.0L;
    std::string worst;              // the value with that error: "point 19 y", "line 6' slope"
    // Decimal places of every such value that are right: each value rounded
    // to any number of decimals up to this is the exact value so rounded.
    int correctDecimals = 0;
    // Decimal places k at which every value lies within half a unit of the
    // k-th decimal of its exact value (a rounding may still differ there).
    int halfUnitDecimals = 0;
    Real parameterError = 0.0L;     // the largest error of b3, b10, y2 and y31, rounded up
    // A proof (the Krawczyk box about the exact root) bounds the four
    // parameters' error by provenParameterError.
    bool proven = false;
    Real provenParameterError = 0.0L;
};

struct StarExport {
    ExportMetadata meta;
    bool planar = true;
    Real R = 1.0L;
    Real b3 = 0.0L, b10 = 0.0L, y2 = 0.0L, y31 = 0.0L;
    ExportAccuracy accuracy;
    std::vector<ExportPoint> points;
    std::vector<ExportLine> lines;
};

// The export of a solved Star held in `s` (planar when s.Planar != 0), with
// its accuracy measured (MeasureExportAccuracy). Reads X, Y, B, Fi, R and
// Planar only. A point or line that cannot be placed (a line that misses
// the sphere) throws FpFault.
StarExport BuildStarExport(const StarState& s, const ExportMetadata& meta);

// Solves the exact Star at e's R from e's parameters and compares every
// exported coordinate and line parameter with it (output/export_v1_accuracy.cpp).
ExportAccuracy MeasureExportAccuracy(const StarExport& e);

// JSON (docs/export-v1.schema.json) and CSV (docs/export.md).
std::string StarExportJson(const StarExport& e);
std::string StarExportCsv(const StarExport& e);

}  // namespace tavrim
