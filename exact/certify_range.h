// A proof over a whole range of angles at once: for every angle in [A, B]
// the four closing conditions have exactly one root whose whole figure lies
// in a narrow tube about the computed branch, and that root depends
// continuously on the angle.
//
// The range is cut into pieces. On each piece a parametric Krawczyk test
// runs on the figure's system (figure_system.h: every point and line the
// residuals need is an unknown, each construction one equation) with the
// angle itself a ball (the piece): the equations at the box's centre are
// enclosed for every angle of the piece in the mean-value form about the
// piece's middle, and the Jacobian over the box in the mean-value form with
// second derivatives. Where K(X) lies inside X, every angle of the piece has
// exactly one root in X, and the Jacobian is invertible on X, so the root is
// a smooth function of the angle there. At each angle two neighbouring
// pieces share, the root enclosed by one box is shown to lie in the other,
// so uniqueness makes the pieces' roots one continuous branch.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "exact/solve.h"

namespace tavrim::exact {

// What varies along the range: D in degrees, or the sphere's radius R.
enum class RangeVariable { Degrees, Radius };

struct RangeRequest {
    RangeVariable variable = RangeVariable::Degrees;
    std::string from, to;   // decimal numbers, from < to
    Parameters80 start{};   // a Star near `from`, as the search gives it
    // Pieces narrower than this part of the range are not cut again: the
    // proof fails there.
    long double narrowest = 1e-9L;
    // Tests of pieces (proven or not) before the proof gives up on the rest.
    long maxTests = 20000;
    // Polled once per piece; the proof stops with a failure when it is true.
    std::function<bool()> stopRequested;
    // Called after each piece with the part of the range done, 0 to 1.
    std::function<void(long double)> progress;
    // Called with one line per test of a piece: the sizes that limit its
    // width (see TraceOf in certify_range.cpp).
    std::function<void(const std::string&)> trace;
};

// One proven piece: for every value of the variable in [lo, hi] there is
// exactly one Star whose parameters and whole figure (every unknown of
// TheFigureSystem()) lie in the box of `radius` about `centre`.
struct RangePiece {
    std::string lo, hi;
    std::vector<std::string> centre;  // one per unknown: B[3], B[10], Y[2], Y[31], then the figure
    std::vector<std::string> radius;  // the box's half-width in each unknown
    long double enclosure = 0.0L;     // bound on |parameters - centre| over the piece
    long double tube = 0.0L;          // largest radius among the four parameters
    int bits = 0;                     // ball precision used
};

struct RangeFailure {
    std::string lo, hi;  // where it failed
    std::string reason;
};

struct RangeProof {
    RangeRequest request;
    std::vector<RangePiece> pieces;
    std::vector<RangeFailure> failures;
    long double widestTube = 0.0L;  // largest box radius among the pieces
    long double narrowestPiece = 0.0L, widestPiece = 0.0L;
    bool stopped = false;
    // The whole range and no failure.
    bool Proven() const { return failures.empty() && !stopped && !pieces.empty(); }
};

RangeProof CertifyRange(const RangeRequest& request);

// The method's name, as the certificate file states it.
inline constexpr const char* kRangeMethod =
    "parametric Krawczyk on the figure's system (every point and line an unknown, each construction "
    "one equation): K = c - C G(c, I) + (I - C J(X, I)) (X - c) inside X, with C any approximate "
    "inverse of J(c, middle); Arb balls with forward derivatives; the derivatives of crossings, lines through two "
    "points and rim points over the box also by the implicit function theorem on the curves they lie on";

// The certificate as JSON text: everything the proof used, numbers as
// decimal strings.
std::string RangeCertificateJson(const RangeProof& proof);

}  // namespace tavrim::exact
