#include "exact/solve.h"

#include "exact/interruption.h"
#include "num/elimination.h"

#include <cmath>
#include <optional>
#include <utility>

namespace tavrim::exact {

namespace {

using MpJet = Jet<MpReal>;

// A parameter's scale for relative steps: they lie in (-1, 1), and none is
// near 0 where the Star exists.
MpReal Scale(const MpReal& v) {
    const MpReal a = Abs(v);
    const MpReal floor(1.0L / 1024.0L);
    return a > floor ? a : floor;
}

bool Finite(const MpReal& v) { return v.IsFinite(); }
bool Finite(long double v) { return std::isfinite(v); }

template <class T>
bool AllFinite(const T r[4]) {
    for (int i = 0; i < 4; ++i)
        if (!Finite(r[i])) return false;
    return true;
}

template <class T>
T Largest(const T r[4]) {
    T m(0);
    for (int i = 0; i < 4; ++i) {
        const T a = Abs(r[i]);
        if (a > m) m = a;
    }
    return m;
}

// Solves J d = -r.
template <class T>
bool LinearSolve(const T J[4][4], const T r[4], T d[4]) {
    T a[4][5];
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) a[i][k] = J[i][k];
        a[i][4] = -r[i];
    }
    if (!Eliminate(a)) return false;
    for (int i = 0; i < 4; ++i) d[i] = a[i][4];
    return true;
}

}  // namespace

namespace {

using Jet80 = Jet<long double>;

// The figure in x87 arithmetic with forward derivatives, on the sphere of
// the angle's radius rounded to 80 bits.
StarGeometry<Jet80> JetFigure80(const ExactAngle& angle) {
    long double R = 0.0L;
    if (!angle.IsPlanar()) {
        MpPrecision precision(128);
        R = RadiusOf(angle).ToLongDouble();
    }
    return StarGeometry<Jet80>(Jet80(R), angle.IsPlanar(), false);
}

}  // namespace

void NewtonSteps80(const ExactAngle& angle, Parameters80& p, int steps) {
    StarGeometry<Jet80> g = JetFigure80(angle);
    long double norm = -1.0L;
    Parameters80 best = p;
    for (int step = 0; step <= steps; ++step) {
        Jet80 x[4], rj[4];
        for (int k = 0; k < 4; ++k) x[k] = Jet80::Variable(p[k], k);
        g.Close(x, rj);
        long double r[4], J[4][4], d[4];
        for (int i = 0; i < 4; ++i) {
            r[i] = rj[i].v;
            for (int k = 0; k < 4; ++k) J[i][k] = rj[i].d[k];
        }
        if (!AllFinite(r)) break;
        const long double n = Largest(r);
        if (norm >= 0.0L && !(n < norm)) break;  // no longer helping: rounding noise
        norm = n;
        best = p;
        if (step == steps || !LinearSolve(J, r, d)) break;
        for (int k = 0; k < 4; ++k) p[k] += d[k];
    }
    p = best;
}

bool Jacobian80(const ExactAngle& angle, const MpParameters& p, long double J[4][4]) {
    StarGeometry<Jet80> g = JetFigure80(angle);
    Jet80 x[4], rj[4];
    for (int k = 0; k < 4; ++k) x[k] = Jet80::Variable(p[k].ToLongDouble(), k);
    g.Close(x, rj);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            if (!std::isfinite(rj[i].d[k])) return false;
            J[i][k] = rj[i].d[k];
        }
    return true;
}

MpParameters ToMp(const Parameters80& p) { return {MpReal(p[0]), MpReal(p[1]), MpReal(p[2]), MpReal(p[3])}; }

bool ClosingConditions(const ExactAngle& angle, const MpParameters& p, MpReal r[4]) {
    StarGeometry<MpReal> g(RadiusOf(angle), angle.IsPlanar(), false);
    g.Close(p.data(), r);
    return AllFinite(r);
}

mpfr_prec_t CancellationBits(const ExactAngle& angle) {
    if (angle.IsPlanar()) return 16;
    // In MPFR, whose exponent range holds any radius asked for: log2 R and
    // log2 of 1 - 1/R stay finite where a long double would overflow. Near
    // 90 degrees R - 1 vanishes at a low precision, so the precision grows
    // until it resolves R - 1.
    for (mpfr_prec_t bits = 64; bits <= 4 * kMaxCancellationBits; bits *= 4) {
        MpPrecision precision(bits);
        const MpReal R = RadiusOf(angle);
        const MpReal gap = (R - MpReal(1)) / R;
        MpReal resolved(1);
        mpfr_mul_2si(resolved.get(), resolved.get(), -static_cast<long>(bits) + 16, MPFR_RNDN);
        if (gap < resolved) continue;
        MpReal logR, rim;
        mpfr_log2(logR.get(), R.get(), MPFR_RNDU);
        mpfr_log2(rim.get(), gap.get(), MPFR_RNDD);
        // About four bits per doubling of R, measured from 1e-6 to 89.9 degrees;
        // near 90 degrees the Star's corners crowd the rim and lose a few more.
        const long double lost = 24.0L + 4.0L * std::fmax(logR.ToLongDouble(), 0.0L) +
                                 2.0L * std::fmax(-rim.ToLongDouble(), 0.0L);
        return static_cast<mpfr_prec_t>(std::fmin(lost, static_cast<long double>(kMaxCancellationBits + 1)));
    }
    return kMaxCancellationBits + 1;
}

std::string BeyondPrecisionLimit(const ExactAngle& angle) {
    if (CancellationBits(angle) <= kMaxCancellationBits) return {};
    return "the Star at " + angle.Describe() + " would need a working precision beyond the limit of " +
           std::to_string(kMaxCancellationBits) + " bits lost to cancellation";
}

long double RelativeDifference(const MpParameters& a, const MpParameters& b) {
    long double m = 0.0L;
    for (int i = 0; i < 4; ++i) {
        const long double d = (Abs(a[i] - b[i]) / Scale(b[i])).ToLongDouble();
        m = std::fmax(m, d);
    }
    return m;
}

namespace {

// A step that shrinks to this fraction of the one before, with the same
// Jacobian, shows that Jacobian contracts the error by as much at each step.
constexpr long double kFastContraction = 1.0L / 4096.0L;

}  // namespace

NewtonOutcome SolveClosing(const ExactAngle& angle, MpParameters& p, mpfr_prec_t bits, Jacobians jacobians) {
    NewtonOutcome out;
    const mpfr_prec_t lost = CancellationBits(angle);
    if (lost > kMaxCancellationBits) {
        out.failure = BeyondPrecisionLimit(angle);
        return out;
    }
    const bool reuse = jacobians == Jacobians::Reused;
    MpPrecision precision(bits);
    for (auto& v : p) v = MpReal(0) + v;  // to the working precision
    const MpReal R = RadiusOf(angle);
    // Each made when first needed: a kept Jacobian may need no jets at all.
    std::optional<StarGeometry<MpJet>> jets;
    std::optional<StarGeometry<MpReal>> values;
    const long double done = std::ldexp(1.0L, -static_cast<int>(bits) + 6);
    const long double floorLevel = std::ldexp(1.0L, -static_cast<int>(bits) / 3);
    // A step this small from a Jacobian shown to contract fast leaves an
    // error far below it, near the precision's noise: the root is there.
    const long double settled = std::fmin(std::ldexp(1.0L, -static_cast<int>(bits - lost) + 16), floorLevel);
    constexpr int kMaxEvaluations = 80;

    // The Jacobian the steps are solved with. Newton's method takes it at
    // every accepted point. Reused, it is first the 80-bit one, and it is
    // taken again in MPFR where the steps stop shrinking fast before the
    // root is reached (each step then costs a value-only evaluation).
    MpReal J[4][4];
    bool haveJacobian = false;
    if (long double J80[4][4]; reuse && Jacobian80(angle, p, J80)) {
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) J[i][k] = MpReal(J80[i][k]);
        haveJacobian = true;
    }
    bool retake = false;           // take the Jacobian at the next evaluation
    bool jacobianAtBase = false;   // the last step was solved with the Jacobian of its start
    int generation = 0;            // of the Jacobian, counted each time it is taken
    int stepGeneration = -1, previousGeneration = -1;
    bool fastContraction = false;  // shown by two steps of this generation
    long double contraction = 1.0L;  // the last ratio of two steps of this generation

    // The last accepted point and its Newton step; a step that makes the
    // residuals worse is halved, except at the root itself where the
    // residuals are noise and any small step is as good as none.
    MpParameters base = p;
    MpReal baseNorm, d[4];
    bool haveBase = false;
    long double step = 0.0L, previous = 1.0L;
    for (int evaluation = 0; evaluation < kMaxEvaluations; ++evaluation) {
        PollStop();
        MpReal r[4], here[4][4];
        const bool withJacobian = !reuse || !haveJacobian || retake;
        if (withJacobian) {
            MpJet x[4], rj[4];
            for (int k = 0; k < 4; ++k) x[k] = MpJet::Variable(p[k], k);
            if (!jets) jets.emplace(MpJet(R), angle.IsPlanar(), false);
            jets->Close(x, rj);
            for (int i = 0; i < 4; ++i) {
                r[i] = rj[i].v;
                for (int k = 0; k < 4; ++k) here[i][k] = rj[i].d[k];
            }
        } else {
            if (!values) values.emplace(R, angle.IsPlanar(), false);
            values->Close(p.data(), r);
        }
        const bool built = AllFinite(r);
        const MpReal norm = built ? Largest(r) : MpReal(0);
        if (haveBase && (!built || (norm > baseNorm && step >= floorLevel))) {
            if (reuse && !jacobianAtBase) {
                // The step came from a Jacobian taken elsewhere: back to its
                // start, and a Newton step from there.
                p = base;
                haveBase = false;
                retake = true;
                continue;
            }
            // Back off toward the accepted point.
            step /= 2.0L;
            if (step < 1e-30L * previous) {
                out.failure = "no step makes the closing conditions smaller";
                return out;
            }
            for (int k = 0; k < 4; ++k) {
                d[k] = d[k] / MpReal(2);
                p[k] = base[k] + d[k];
            }
            continue;
        }
        if (!built) {
            out.failure = "the figure cannot be built at these parameters";
            return out;
        }
        if (withJacobian) {
            for (int i = 0; i < 4; ++i)
                for (int k = 0; k < 4; ++k) std::swap(J[i][k], here[i][k]);
            if (reuse) {
                ++generation;
                fastContraction = false;
                contraction = 1.0L;
            }
            haveJacobian = true;
            retake = false;
        }
        if (haveBase) {
            ++out.iterations;
            out.lastStep = step;
            const bool stalled = step > previous / 16.0L;
            const bool sameJacobian = stepGeneration == previousGeneration;
            if (reuse && sameJacobian && previous > 0.0L) {
                contraction = step / previous;
                if (step <= previous * kFastContraction) fastContraction = true;
            }
            // Only a Newton step, or a step of a Jacobian shown to contract
            // fast, measures the error that remains.
            const bool measured = jacobianAtBase || fastContraction;
            if (measured && (step < done || (step < floorLevel && stalled))) {
                out.converged = true;
                return out;
            }
            previous = step;
            previousGeneration = stepGeneration;
            // Many more steps to go at this contraction, where the error is
            // already below it: a Jacobian taken here contracts by as much
            // as the error is small, and the steps after it go faster.
            const bool manyToGo = sameJacobian && contraction > step &&
                                  std::log2(step / settled) > 6.0L * -std::log2(contraction);
            if (reuse && !withJacobian && (manyToGo || (!fastContraction && (sameJacobian || step < done)))) {
                // The Jacobian contracts too slowly, or the step is too small
                // to tell: a Newton step from here.
                retake = true;
                haveBase = false;
                continue;
            }
        }
        if (!LinearSolve(J, r, d)) {
            out.failure = "the Jacobian of the closing conditions is singular";
            return out;
        }
        jacobianAtBase = withJacobian;
        stepGeneration = generation;
        base = p;
        baseNorm = norm;
        haveBase = true;
        step = 0.0L;
        for (int k = 0; k < 4; ++k) {
            step = std::fmax(step, (Abs(d[k]) / Scale(p[k])).ToLongDouble());
            p[k] = p[k] + d[k];
        }
        if (reuse && fastContraction && step <= settled) {
            ++out.iterations;
            out.lastStep = step;
            out.converged = true;
            return out;
        }
    }
    out.failure = "Newton's method did not settle";
    return out;
}

}  // namespace tavrim::exact
