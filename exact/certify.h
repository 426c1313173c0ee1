// Proofs that an exact Star exists, and is unique, near computed parameters:
// the Krawczyk test on the four closing conditions, evaluated on Arb balls
// with forward-mode derivatives, so that the Jacobian over the whole box is
// a rigorous enclosure.
#pragma once

#include <array>
#include <string>

#include "exact/exact_angle.h"
#include "exact/solve.h"

namespace tavrim::exact {

struct Certificate {
    bool certified = false;
    std::string reason;           // why not, when not certified
    long double boxRadius = 0.0L; // radius of the box proved to hold exactly one root
    long double enclosure = 0.0L; // bound on the distance from the centre to that root
    std::array<std::string, 4> centre;  // the box's centre, B[3], B[10], Y[2], Y[31]
    int bits = 0;                 // ball precision
};

// The inverse of the Jacobian of the closing conditions at p, in MPFR at the
// working precision; false when it is singular there.
bool InverseJacobian(const ExactAngle& angle, const MpParameters& p, MpReal C[4][4]);

// Proves the root near `centre` at the exact angle. On success the box of
// radius boxRadius about `centre` holds exactly one Star, and that Star lies
// within `enclosure` of `centre`, for every parameter.
Certificate CertifyRoot(const ExactAngle& angle, const MpParameters& centre);

// Solves to `digits` significant digits from an 80-bit start, then proves
// the root as CertifyRoot does.
Certificate CertifyStar(const ExactAngle& angle, const Parameters80& start, int digits);

// A stored record: its 80-bit R taken exactly, and its stored parameters.
// On success `distance` bounds, rigorously, how far each stored parameter
// lies from the exact Star at that R. A record whose proven distance is over
// kMaxRecordDistance (Newton's method from a damaged record can find a Star
// far away) is not certified.
inline constexpr long double kMaxRecordDistance = 1e-4L;
struct RecordCertificate {
    Certificate certificate;
    long double distance = 0.0L;
};
RecordCertificate CertifyRecord(long double R, const Parameters80& stored);

// Proves that each of `polished` is the 80-bit real nearest to the exact
// Star's parameter at the angle: the certified enclosure of the root lies
// inside the rounding interval of each. False, with the reason, otherwise.
bool ProveCorrectlyRounded(const ExactAngle& angle, const Parameters80& polished, std::string& reason);

}  // namespace tavrim::exact
