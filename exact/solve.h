// Newton's method on the Star's four closing conditions in MPFR, with the
// exact Jacobian from forward-mode derivatives.
#pragma once

#include <array>
#include <string>

#include "exact/exact_angle.h"
#include "exact/mp_real.h"
#include "exact/star_geometry.h"

namespace tavrim::exact {

using MpParameters = std::array<MpReal, 4>;  // B[3], B[10], Y[2], Y[31]
using Parameters80 = std::array<long double, 4>;

MpParameters ToMp(const Parameters80& p);

// The four residuals at p, at the thread's working precision; r[k - 1] is
// the residual of level k. False when the figure cannot be built there (a
// negative radicand, a zero divisor: the conditions are not defined at p).
bool ClosingConditions(const ExactAngle& angle, const MpParameters& p, MpReal r[4]);

struct NewtonOutcome {
    bool converged = false;
    int iterations = 0;
    long double lastStep = 0.0L;  // largest step of the last iteration, relative
    std::string failure;          // why it did not converge
};

// Where the Newton steps take the Jacobian of the closing conditions.
enum class Jacobians {
    // At every accepted point, in MPFR with forward derivatives: Newton's
    // method, for any start.
    EveryStep,
    // For a start near the root (an 80-bit Star, a root at lower precision):
    // the 80-bit one, kept while each step shrinks to a small fraction of the
    // one before, and taken again in MPFR where it does not; each step with
    // a kept Jacobian evaluates the residuals alone, a fifth of the cost.
    Reused,
};

// Newton from p at `bits` of working precision; p holds the root on success
// (rounded to `bits`). Stops when the step falls to the precision's last
// bits or stops shrinking there (the level at which the construction's own
// rounding hides the root), judged only on a Newton step or on a kept
// Jacobian that has shown it contracts the error fast: the last step then
// bounds the error that remains.
NewtonOutcome SolveClosing(const ExactAngle& angle, MpParameters& p, mpfr_prec_t bits,
                           Jacobians jacobians = Jacobians::EveryStep);

// A few Newton steps in 80 bits (x87 arithmetic with forward derivatives),
// each kept only while it makes the residuals smaller: a cheap first stretch
// from a search's 7 digits toward the 80-bit noise floor. p stays as it was
// when no step helps.
void NewtonSteps80(const ExactAngle& angle, Parameters80& p, int steps);

// The Jacobian of the closing conditions in 80 bits (x87 arithmetic with
// forward derivatives) at p rounded to 80 bits; J[i][k] is the derivative
// of residual i by parameter k. False where it is not finite.
bool Jacobian80(const ExactAngle& angle, const MpParameters& p, long double J[4][4]);

// Bits the construction loses to cancellation at this angle, estimated
// generously from R (the ellipses of the great circles grow nearly
// degenerate as R grows), and 1 - 1/R (near 90 degrees the corners crowd
// the rim); more than kMaxCancellationBits means beyond the limit.
mpfr_prec_t CancellationBits(const ExactAngle& angle);

// The exact solves refuse a Star that loses more than this many bits: it
// would need hours at the precision it asks for.
inline constexpr mpfr_prec_t kMaxCancellationBits = 2048;

// Why the Star at `angle` is beyond the limit; empty when it is not.
std::string BeyondPrecisionLimit(const ExactAngle& angle);

// Largest relative difference of two parameter sets.
long double RelativeDifference(const MpParameters& a, const MpParameters& b);

}  // namespace tavrim::exact
