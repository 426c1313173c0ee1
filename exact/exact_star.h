// Exact Stars for front ends: correctly rounded 80-bit parameters, any number
// of correct digits, and Stars at angles the search of the 80-bit code does
// not reach. Pure functions of plain values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "exact/exact_angle.h"
#include "exact/solve.h"

namespace tavrim::exact {

enum class ExactStatus {
    Ok,
    NotConverged,  // Newton's method found no root near the start
    NotVerified,   // the solves at two precisions kept disagreeing
};

const char* ExactStatusName(ExactStatus s);

struct PolishedParameters {
    Parameters80 p{};  // B[3], B[10], Y[2], Y[31], each the nearest 80-bit real to the root
    ExactStatus status = ExactStatus::NotConverged;
    std::string message;  // why, when not Ok
    int bits = 0;         // working precision of the solve that decided the rounding
};

// Newton's method on the four closing conditions at the exact angle, from
// `start` (a solved 80-bit Star), in enough MPFR precision that the root's
// rounding to 80 bits is settled: each parameter is then rounded once, to
// nearest. The steps keep one Jacobian while it contracts the error fast
// (Jacobians::Reused). The rounding is settled when the root's error bound
// (four times the last step, at least the precision's noise floor) stays
// inside one rounding interval; otherwise the precision doubles.
PolishedParameters PolishParameters(const ExactAngle& angle, const Parameters80& start);

// A Star to N significant digits, every one correct: solved with margin,
// then solved again at a higher precision and kept only if every number
// printed from the two solves agrees to the last digit.
struct PointDigits {
    int t;
    std::string x, y;
    std::string id;  // "5", or "5'" for the mirror image of point 5
    bool operator==(const PointDigits&) const = default;
};
struct LineDigits {
    int e;
    std::string b, fi;
    std::string id;  // "6", or "6'" for the mirror image of side 6
    bool operator==(const LineDigits&) const = default;
};
struct StarDigits {
    ExactStatus status = ExactStatus::NotConverged;
    std::string message;
    int digits = 0;
    int bits = 0;                            // precision of the lower of the two solves
    std::array<std::string, 4> parameters;   // B[3], B[10], Y[2], Y[31]
    std::string b11;                         // derived: B[3] on a sphere, -B[3] in the plane
    // The figure as drawn and exported (exact/drawn_figure.h): every point
    // it builds, each followed by its mirror image when off the y axis, with
    // the side of the x axis the picture has; lines 1 to 18, each side
    // followed by its mirror image.
    std::vector<PointDigits> points;
    std::vector<LineDigits> lines;
};
StarDigits SolveToDigits(const ExactAngle& angle, const Parameters80& start, int digits);

// Numbers of the points that the figure builds (in planar mode also the
// axis points 36 to 38).
std::vector<int> FigurePoints(bool planar);

// Newton continuation from a solved Star at `from` to the angle `to`, for
// angles the 80-bit search cannot reach (below about 0.1 degree, above
// 89.875 degrees). Steps in sin f, shrinking where Newton needs it; the end
// is polished and rounded as PolishParameters does.
struct ContinuedStar {
    PolishedParameters polished;
    int steps = 0;                 // continuation steps taken
    long double fromDegrees = 0.0L;
    std::string note;              // what the front end tells the user
};
ContinuedStar ContinueStar(const ExactAngle& from, const Parameters80& start, const ExactAngle& to);

// Where a Star can be given, as tried: beyond these ends Newton's method
// finds no Star in the precision the solves use (the figure degenerates
// toward the plane's or a right angle's), so a failure there says so.
inline constexpr const char* kStarRange =
    "Stars are found for D = 0 (the plane) and for D from 1e-16 to 89.99999999 degrees";

// How close to 90 degrees the Star exists: continuation from `from` toward
// 90 degrees until the distance to 90 degrees is `closest` (a decimal number
// of degrees, e.g. "1e-30"), or until no step finds a Star.
struct AngleLimit {
    bool reachedClosest = false;
    std::string lastFound;      // largest angle reached, degrees, 40 digits
    std::string firstMissing;   // where the last failed step aimed, when it failed
    Parameters80 lastParameters{};
    std::string reason;         // why the Star was not found beyond, when it was not
    int steps = 0;
};
AngleLimit FindLargestAngle(const ExactAngle& from, const Parameters80& start, const std::string& closest);

}  // namespace tavrim::exact
