#include "exact/exact_reference.h"

#include <algorithm>
#include <cmath>

#include "exact/certify.h"

namespace tavrim::exact {

namespace {

// The largest difference of two figures' values, rounded up.
long double LargestDifference(const DrawnFigure& a, const DrawnFigure& b) {
    long double m = 0.0L;
    auto take = [&m](const MpReal& x, const MpReal& y) {
        MpReal d;
        mpfr_sub(d.get(), x.get(), y.get(), MPFR_RNDA);
        m = std::fmax(m, Abs(d).ToLongDouble(MPFR_RNDU));
    };
    for (std::size_t i = 0; i < a.points.size() && i < b.points.size(); ++i) {
        take(a.points[i].x, b.points[i].x);
        take(a.points[i].y, b.points[i].y);
    }
    for (std::size_t i = 0; i < a.lines.size() && i < b.lines.size(); ++i) {
        take(a.lines[i].b, b.lines[i].b);
        take(a.lines[i].fi, b.lines[i].fi);
    }
    return m;
}

}  // namespace

long double DistanceUp(const MpReal& a, long double b) {
    MpPrecision precision(std::max<mpfr_prec_t>(mpfr_get_prec(a.get()), kMinWorkingBits) + 64);
    MpReal d;
    mpfr_sub(d.get(), a.get(), MpReal(b).get(), MPFR_RNDA);
    return Abs(d).ToLongDouble(MPFR_RNDU);
}

ExactReference SolveReference(const ExactAngle& angle, const Parameters80& start) {
    ExactReference out;
    // Twice the 80-bit precision after the construction's losses: the
    // reference is then some 1e-19 times finer than what it measures.
    const mpfr_prec_t lower = 128 + CancellationBits(angle) + 32;
    const mpfr_prec_t higher = lower + 64;
    MpParameters p = ToMp(start);
    NewtonOutcome o = SolveClosing(angle, p, lower);
    if (!o.converged) {
        out.reason = "no exact Star near these parameters: " + o.failure;
        return out;
    }
    MpParameters q = p;
    o = SolveClosing(angle, q, higher);
    if (!o.converged) {
        out.reason = "the exact Star did not settle: " + o.failure;
        return out;
    }
    // Newton's method from the same start could still land on another root
    // than the one the 80-bit parameters approximate.
    if (RelativeDifference(q, ToMp(start)) > 1e-3L) {
        out.reason = "the nearest exact Star is far from these parameters";
        return out;
    }
    DrawnFigure coarse, fine;
    {
        MpPrecision precision(lower);
        coarse = BuildDrawnFigure(angle, p);
    }
    {
        MpPrecision precision(higher);
        fine = BuildDrawnFigure(angle, q);
    }
    out.found = true;
    out.bits = higher;
    out.p = q;
    out.figure = fine;
    // The finer figure is far closer to the truth than the coarser one is
    // to it: their difference bounds its error generously.
    out.ownError = LargestDifference(coarse, fine);
    const Certificate c = CertifyRoot(angle, q);
    out.proven = c.certified;
    out.enclosure = c.enclosure;
    return out;
}

}  // namespace tavrim::exact
