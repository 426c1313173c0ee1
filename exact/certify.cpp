#include "exact/certify.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "exact/ball.h"
#include "exact/interruption.h"
#include "exact/jet.h"
#include "exact/star_geometry.h"
#include "num/elimination.h"

namespace tavrim::exact {

namespace {

using BallJet = Jet<Ball>;
using MpJet = Jet<MpReal>;

// R as a ball holding the exact radius of the angle.
Ball RadiusBall(const ExactAngle& a) {
    const slong prec = Ball::WorkingPrecision();
    Ball r;
    switch (a.kind) {
        case ExactAngle::Kind::Planar: return Ball(0);
        case ExactAngle::Kind::StoredRadius: return Ball(a.stored);
        case ExactAngle::Kind::Radius:
            if (arb_set_str(r.get(), a.decimal.c_str(), prec) != 0) throw std::invalid_argument(a.decimal);
            return r;
        case ExactAngle::Kind::Degrees: {
            Ball d;
            if (arb_set_str(d.get(), a.decimal.c_str(), prec) != 0) throw std::invalid_argument(a.decimal);
            const Ball f = d * Pi(d) / Ball(180);
            return Ball(1) / Sin(f);
        }
    }
    return r;
}

}  // namespace

bool InverseJacobian(const ExactAngle& angle, const MpParameters& centre, MpReal C[4][4]) {
    StarGeometry<MpJet> g(MpJet(RadiusOf(angle)), angle.IsPlanar(), false);
    MpJet x[4], r[4];
    for (int k = 0; k < 4; ++k) x[k] = MpJet::Variable(centre[k], k);
    g.Close(x, r);
    MpReal a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            a[i][k] = r[i].d[k];
            a[i][4 + k] = MpReal(i == k ? 1 : 0);
        }
    if (!Eliminate(a)) return false;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) C[i][k] = a[i][4 + k];
    return true;
}

namespace {

// The inverse of the 80-bit Jacobian at the centre: the Krawczyk test is
// sound with any preconditioner, and one this near the inverse contracts
// the box as the exact one does, for the cost of an 80-bit evaluation.
// False where the 80-bit figure gives none.
bool InverseJacobian80(const ExactAngle& angle, const MpParameters& centre, MpReal C[4][4]) {
    long double J[4][4];
    if (!Jacobian80(angle, centre, J)) return false;
    long double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            a[i][k] = J[i][k];
            a[i][4 + k] = i == k ? 1.0L : 0.0L;
        }
    if (!Eliminate(a)) return false;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) C[i][k] = MpReal(a[i][4 + k]);
    return true;
}

// Where I - C J(X) is no smaller than this at the midpoints, a failed test
// may be the preconditioner's fault rather than the box's.
constexpr long double kRoughPreconditioner = 1.0L / 64.0L;

struct KrawczykOutcome {
    Certificate certificate;
    bool roughPreconditioner = false;  // failed with the 80-bit inverse far from the exact one
};

// One Krawczyk test with balls of `bits` precision, preconditioned by the
// 80-bit inverse where `approximate` and the 80-bit figure gives one.
KrawczykOutcome KrawczykAt(const ExactAngle& angle, const MpParameters& centre, slong bits, bool approximate) {
    PollStop();
    ShowProgress("certify: the Krawczyk test at " + std::to_string(bits) + " bits");
    KrawczykOutcome outcome;
    Certificate& out = outcome.certificate;
    const mpfr_prec_t centreBits = mpfr_get_prec(centre[0].get());
    out.bits = static_cast<int>(bits);
    for (int k = 0; k < 4; ++k) out.centre[k] = centre[k].ToDecimal(static_cast<int>(centreBits * 0.30103) + 1);

    MpPrecision mpPrecision(static_cast<mpfr_prec_t>(bits));
    BallPrecision ballPrecision(bits);
    MpReal Cmp[4][4];
    approximate = approximate && InverseJacobian80(angle, centre, Cmp);
    if (!approximate && !InverseJacobian(angle, centre, Cmp)) {
        out.reason = "the Jacobian at the centre is singular";
        return outcome;
    }
    try {
        const Ball R = RadiusBall(angle);
        Ball xc[4], C[4][4];
        for (int k = 0; k < 4; ++k) xc[k] = Ball(centre[k]);
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) C[i][k] = Ball(Cmp[i][k]);

        // F at the centre, and the Newton correction C F there.
        StarGeometry<Ball> point(R, angle.IsPlanar(), false);
        Ball F[4];
        point.Close(xc, F);
        Ball CF[4];
        long double size = 0.0L;
        for (int i = 0; i < 4; ++i) {
            CF[i] = Ball(0);
            for (int k = 0; k < 4; ++k) CF[i] += C[i][k] * F[k];
            size = std::fmax(size, CF[i].MagnitudeUpper());
        }
        // The box: wide enough that the correction and the rounding of the
        // centre fit well inside, narrow enough that the Jacobian hardly varies.
        const long double floor = std::ldexp(1.0L, -static_cast<int>(centreBits) + 4);
        const long double rad = std::fmax(1024.0L * size, floor);
        Ball X[4];
        for (int k = 0; k < 4; ++k) {
            X[k] = xc[k];
            X[k].SetRadiusAtLeast(rad);
        }
        // The radius the balls hold (rad rounded up to a magnitude): the box
        // the proof is about.
        out.boxRadius = X[0].RadiusUpper();
        StarGeometry<BallJet> box(BallJet(R), angle.IsPlanar(), false);
        BallJet xj[4], rj[4];
        for (int k = 0; k < 4; ++k) xj[k] = BallJet::Variable(X[k], k);
        box.Close(xj, rj);

        // K = xc - C F(xc) + (I - C J(X)) (X - xc); K inside X proves the root.
        Ball dx[4];
        for (int k = 0; k < 4; ++k) dx[k] = X[k] - xc[k];
        bool inside = true;
        long double enclosure = 0.0L;
        for (int i = 0; i < 4; ++i) {
            Ball K = xc[i] - CF[i];
            for (int k = 0; k < 4; ++k) {
                Ball m = Ball(i == k ? 1 : 0);
                for (int j = 0; j < 4; ++j) m -= C[i][j] * rj[j].d[k];
                K += m * dx[k];
            }
            if (!arb_contains_interior(X[i].get(), K.get())) inside = false;
            enclosure = std::fmax(enclosure, (K - xc[i]).MagnitudeUpper());
        }
        if (!inside) {
            out.reason = "the Krawczyk test failed: the box maps outside itself";
            out.boxRadius = 0.0L;
            if (approximate) {
                long double offIdentity = 0.0L;
                for (int i = 0; i < 4; ++i)
                    for (int k = 0; k < 4; ++k) {
                        Ball m = Ball(i == k ? 1 : 0);
                        for (int j = 0; j < 4; ++j) {
                            Ball mid;
                            arb_get_mid_arb(mid.get(), rj[j].d[k].get());
                            m -= C[i][j] * mid;
                        }
                        offIdentity = std::fmax(offIdentity, m.MagnitudeUpper());
                    }
                outcome.roughPreconditioner = !(offIdentity < kRoughPreconditioner);
            }
            return outcome;
        }
        out.certified = true;
        out.enclosure = enclosure;
    } catch (const Undecided& u) {
        out.reason = u.what();
        out.boxRadius = 0.0L;
    }
    return outcome;
}

}  // namespace

Certificate CertifyRoot(const ExactAngle& angle, const MpParameters& centre) {
    // Ball arithmetic loses more than rounding does where the construction
    // cancels: its radii add up where the errors of floating point partly
    // cancel. So the precision grows until the box is as small as the
    // centre's own precision allows, or the test fails for a reason that
    // precision does not change.
    const mpfr_prec_t centreBits = mpfr_get_prec(centre[0].get());
    const long double wanted = std::ldexp(1.0L, -static_cast<int>(centreBits) + 24);
    slong extra = static_cast<slong>(CancellationBits(angle)) + 64;
    Certificate best;
    for (int attempt = 0; attempt < 4; ++attempt, extra *= 2) {
        const slong bits = static_cast<slong>(centreBits) + extra;
        KrawczykOutcome k = KrawczykAt(angle, centre, bits, true);
        if (k.roughPreconditioner) k = KrawczykAt(angle, centre, bits, false);
        Certificate c = std::move(k.certificate);
        if (c.certified && c.boxRadius <= wanted) return c;
        if (c.certified || !best.certified) best = std::move(c);
    }
    return best;
}

namespace {

// A centre of fewer bits makes a box too wide for the proof to hold.
constexpr mpfr_prec_t kMinCentreBits = 128;

// The root to `digits` significant digits from an 80-bit start, rounded to
// that many digits' worth of bits: the centre of the box to prove.
bool SolveCentre(const ExactAngle& angle, const Parameters80& start, int digits, MpParameters& centre,
                 std::string& failure) {
    Parameters80 near = start;
    NewtonSteps80(angle, near, 2);
    MpParameters p = ToMp(near);
    const mpfr_prec_t bits =
        std::max(static_cast<mpfr_prec_t>(std::ceil(digits * 3.3219280948873623L)) + 16, kMinCentreBits);
    // From the start near the root, each step evaluating the residuals
    // alone; a second solve only when the digits ask for more bits.
    const mpfr_prec_t lost = CancellationBits(angle);
    const mpfr_prec_t first = 64 + lost + 64;
    NewtonOutcome o = SolveClosing(angle, p, first, Jacobians::Reused);
    if (o.converged && bits + lost > first) o = SolveClosing(angle, p, bits + lost, Jacobians::Reused);
    if (!o.converged) {
        failure = "no root found near the start: " + o.failure;
        return false;
    }
    MpPrecision precision(bits);
    for (int k = 0; k < 4; ++k) centre[k] = MpReal(0) + p[k];
    return true;
}

}  // namespace

namespace {

// Evaluated over a box, the long chain of constructions widens the balls by
// the product of its cancellations (near 90 degrees and at tiny angles by
// 1e50 and more): a centre with more digits gives a smaller box, which
// survives that. Tries `digits`, then two, four and eight times as many.
Certificate CertifiedCentre(const ExactAngle& angle, const Parameters80& start, int digits, MpParameters& centre) {
    Certificate c;
    for (int factor : {1, 2, 4, 8}) {
        if (!SolveCentre(angle, start, digits * factor, centre, c.reason)) return c;
        c = CertifyRoot(angle, centre);
        if (c.certified) break;
    }
    return c;
}

}  // namespace

Certificate CertifyStar(const ExactAngle& angle, const Parameters80& start, int digits) {
    MpParameters centre;
    return CertifiedCentre(angle, start, digits, centre);
}

RecordCertificate CertifyRecord(long double R, const Parameters80& stored) {
    RecordCertificate out;
    const ExactAngle angle = ExactAngle::FromStoredRadius(R);
    MpParameters centre;
    // A record near a tangency of the figure needs a small box as well, to
    // keep a radicand's ball off 0.
    out.certificate = CertifiedCentre(angle, stored, 30, centre);
    if (!out.certificate.certified) return out;
    // |stored - root| <= |stored - centre| + enclosure, each bound rounded up.
    long double distance = 0.0L;
    {
        BallPrecision precision(256);
        for (int k = 0; k < 4; ++k) {
            const Ball d = Ball(stored[k]) - Ball(centre[k]);
            distance = std::fmax(distance, d.MagnitudeUpper());
        }
    }
    // The sum of two upper bounds, rounded up.
    out.distance = std::nextafter(distance + out.certificate.enclosure, 1.0L);
    // A damaged record can lead Newton's method to a Star far away: a
    // distance is stated only when the proof makes it small.
    if (!(out.distance <= kMaxRecordDistance)) {
        char text[160];
        std::snprintf(text, sizeof text, "the stored parameters lie %.3Le from the nearest exact Star found, over %.0Le",
                      out.distance, kMaxRecordDistance);
        out.certificate.certified = false;
        out.certificate.reason = text;
    }
    return out;
}

bool ProveCorrectlyRounded(const ExactAngle& angle, const Parameters80& polished, std::string& reason) {
    MpParameters centre;
    const Certificate c = CertifiedCentre(angle, polished, 40, centre);
    if (!c.certified) {
        reason = c.reason;
        return false;
    }
    MpPrecision precision(mpfr_get_prec(centre[0].get()) + 64);
    const MpReal e(c.enclosure);
    for (int k = 0; k < 4; ++k) {
        MpReal lo, hi;
        mpfr_sub(lo.get(), centre[k].get(), e.get(), MPFR_RNDD);
        mpfr_add(hi.get(), centre[k].get(), e.get(), MPFR_RNDU);
        if (lo.ToLongDouble(MPFR_RNDN) != polished[k] || hi.ToLongDouble(MPFR_RNDN) != polished[k]) {
            reason = "parameter " + std::to_string(k + 1) + " is not the nearest 80-bit real to the root";
            return false;
        }
    }
    return true;
}

}  // namespace tavrim::exact
