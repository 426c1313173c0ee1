#include "exact/exact_star.h"

#include <cmath>
#include <cstdio>

namespace tavrim::exact {

namespace {

constexpr mpfr_prec_t kBits80 = 64;

mpfr_prec_t PolishBits(const ExactAngle& angle) { return kBits80 + CancellationBits(angle) + 64; }

// Whether every value within `error` of v rounds to the same 80-bit real.
bool RoundingSettled(const MpReal& v, const MpReal& error, long double& rounded) {
    rounded = v.ToLongDouble(MPFR_RNDN);
    const MpReal lo = v - error, hi = v + error;
    return lo.ToLongDouble(MPFR_RNDN) == rounded && hi.ToLongDouble(MPFR_RNDN) == rounded;
}

// The error bound of a root that Newton's method has settled at `bits`.
MpReal ErrorBound(const MpReal& v, long double lastStep, mpfr_prec_t bits, const ExactAngle& angle) {
    const long double noise = std::ldexp(1.0L, -static_cast<int>(bits - CancellationBits(angle)));
    const long double relative = std::fmax(4.0L * lastStep, noise);
    MpReal scale = Abs(v);
    if (scale < MpReal(1.0L / 1024.0L)) scale = MpReal(1.0L / 1024.0L);
    return scale * MpReal(relative);
}

std::string DegreesText(long double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", d);
    return buf;
}

// Digits of one number, or "0" when it lies below the solve's noise floor
// (points on an axis, slopes of level lines).
std::string DigitsOf(const MpReal& v, int digits, const MpReal& floor) {
    if (Abs(v) <= floor) return "0";
    return v.ToDecimal(digits);
}

struct FigureDigits {
    std::array<std::string, 4> parameters;
    std::string b11;
    std::vector<PointDigits> points;
    std::vector<LineDigits> lines;
    bool operator==(const FigureDigits&) const = default;
};


FigureDigits Format(const ExactAngle& angle, const MpParameters& p, int digits, mpfr_prec_t bits) {
    MpPrecision precision(bits);
    const bool planar = angle.IsPlanar();
    StarGeometry<MpReal> g(RadiusOf(angle), planar, true);
    MpReal r[4];
    g.Close(p.data(), r);
    MpReal floor(1);
    mpfr_mul_2si(floor.get(), floor.get(), -static_cast<long>(bits - CancellationBits(angle) - 8), MPFR_RNDN);
    FigureDigits out;
    for (int i = 0; i < 4; ++i) out.parameters[i] = DigitsOf(p[i], digits, floor);
    out.b11 = DigitsOf(g.fig.B[11], digits, floor);
    for (int t : FigurePoints(planar)) {
        out.points.push_back({t, DigitsOf(g.fig.X[t], digits, floor), DigitsOf(g.fig.Y[t], digits, floor)});
    }
    for (int e = 1; e <= 18; ++e) {
        out.lines.push_back({e, DigitsOf(g.fig.B[e], digits, floor), DigitsOf(g.fig.Fi[e], digits, floor)});
    }
    return out;
}

}  // namespace

const char* ExactStatusName(ExactStatus s) {
    switch (s) {
        case ExactStatus::Ok: return "ok";
        case ExactStatus::NotConverged: return "not converged";
        case ExactStatus::NotVerified: return "not verified";
    }
    return "";
}

std::vector<int> FigurePoints(bool planar) {
    std::vector<int> t;
    for (int i = 1; i <= 33; ++i)
        if (i != 17) t.push_back(i);
    t.push_back(35);
    if (planar) {
        t.push_back(36);
        t.push_back(37);
        t.push_back(38);
    }
    return t;
}

PolishedParameters PolishParameters(const ExactAngle& angle, const Parameters80& start) {
    PolishedParameters out;
    MpParameters p = ToMp(start);
    mpfr_prec_t bits = PolishBits(angle);
    for (int attempt = 0; attempt < 4; ++attempt, bits *= 2) {
        const NewtonOutcome o = SolveClosing(angle, p, bits);
        out.bits = static_cast<int>(bits);
        if (!o.converged) {
            out.status = ExactStatus::NotConverged;
            out.message = o.failure;
            return out;
        }
        MpPrecision precision(bits);
        bool settled = true;
        for (int i = 0; i < 4; ++i) {
            settled = RoundingSettled(p[i], ErrorBound(p[i], o.lastStep, bits, angle), out.p[i]) && settled;
        }
        if (settled) {
            out.status = ExactStatus::Ok;
            out.message.clear();
            return out;
        }
        out.status = ExactStatus::NotVerified;
        out.message = "the root lies too near a rounding boundary of the 80-bit reals";
    }
    return out;
}

StarDigits SolveToDigits(const ExactAngle& angle, const Parameters80& start, int digits) {
    StarDigits out;
    out.digits = digits;
    if (digits < 1 || digits > 100000) {
        out.message = "digits must be 1 to 100000";
        return out;
    }
    MpParameters p = ToMp(start);
    // First to the 80-bit root's neighbourhood cheaply, then to the digits.
    NewtonOutcome o = SolveClosing(angle, p, PolishBits(angle));
    const mpfr_prec_t wanted = static_cast<mpfr_prec_t>(std::ceil(digits * 3.3219280948873623L));
    mpfr_prec_t bits = wanted + CancellationBits(angle) + 32;
    for (int attempt = 0; attempt < 4 && o.converged; ++attempt) {
        o = SolveClosing(angle, p, bits);
        if (!o.converged) break;
        MpParameters q = p;
        const mpfr_prec_t higher = bits + std::max<mpfr_prec_t>(64, bits / 2);
        const NewtonOutcome check = SolveClosing(angle, q, higher);
        if (!check.converged) {
            o = check;
            break;
        }
        const FigureDigits lower = Format(angle, p, digits, bits);
        const FigureDigits upper = Format(angle, q, digits, higher);
        out.bits = static_cast<int>(bits);
        if (lower == upper) {
            out.status = ExactStatus::Ok;
            out.parameters = upper.parameters;
            out.b11 = upper.b11;
            out.points = upper.points;
            out.lines = upper.lines;
            return out;
        }
        out.status = ExactStatus::NotVerified;
        out.message = "the solves at " + std::to_string(bits) + " and " + std::to_string(higher) +
                      " bits disagree in the last digits";
        p = q;
        bits = higher;
    }
    if (!o.converged) {
        out.status = ExactStatus::NotConverged;
        out.message = o.failure;
    }
    return out;
}

namespace {

// One continuation run from `from` toward the angle `toDegrees` (the final
// step uses `to` itself when given). Returns false, with the last Star
// reached, when a step cannot be made smaller than `minStep` degrees.
struct Walk {
    long double degrees;
    MpParameters p;
    int steps = 0;
    std::string failure;
    long double failedAt = 0.0L;
};

bool SameBranch(const MpParameters& a, const MpParameters& b) { return RelativeDifference(a, b) < 0.05L; }

bool WalkTo(Walk& w, long double toDegrees, const ExactAngle* to, long double minStep) {
    const bool down = toDegrees < w.degrees;
    long double ratio = 4.0L;      // going down: f shrinks by this factor a step
    long double step = 0.25L;      // going up: f grows by this many degrees a step
    bool havePrevious = false;
    long double previousDegrees = 0.0L;
    MpParameters previous;
    while (w.degrees != toDegrees) {
        long double next = down ? std::fmax(toDegrees, w.degrees / ratio) : std::fmin(toDegrees, w.degrees + step);
        const bool last = next == toDegrees;
        const ExactAngle angle = last && to != nullptr ? *to : ExactAngle::FromDegrees(DegreesText(next));
        MpParameters q = w.p;
        if (havePrevious) {
            // Straight-line prediction from the last two Stars.
            MpPrecision precision(128);
            const MpReal t = MpReal(next - w.degrees) / MpReal(w.degrees - previousDegrees);
            for (int k = 0; k < 4; ++k) q[k] = w.p[k] + (w.p[k] - previous[k]) * t;
        }
        const NewtonOutcome o = SolveClosing(angle, q, kBits80 + CancellationBits(angle) + 32);
        if (o.converged && SameBranch(q, w.p)) {
            previous = w.p;
            previousDegrees = w.degrees;
            havePrevious = true;
            w.p = q;
            w.degrees = next;
            ++w.steps;
            if (o.iterations <= 4) {
                ratio = std::fmin(ratio * ratio, 1e4L);
                step *= 1.5L;
            }
            continue;
        }
        w.failure = o.converged ? "Newton's method jumped to another root" : o.failure;
        w.failedAt = next;
        const long double gap = std::fabs(next - w.degrees);
        if (gap <= minStep) return false;
        ratio = std::sqrt(ratio);
        step /= 2.0L;
        if (down && ratio < 1.0L + 1e-6L) return false;
    }
    return true;
}

}  // namespace

ContinuedStar ContinueStar(const ExactAngle& from, const Parameters80& start, const ExactAngle& to) {
    ContinuedStar out;
    out.fromDegrees = DegreesOf(from);
    const long double target = DegreesOf(to);
    Walk w{out.fromDegrees, ToMp(start), 0, {}, 0.0L};
    {
        // The start itself, to the precision the walk works in.
        const NewtonOutcome o = SolveClosing(from, w.p, kBits80 + CancellationBits(from) + 32);
        if (!o.converged) {
            out.polished.status = ExactStatus::NotConverged;
            out.polished.message = "the start is no Star: " + o.failure;
            return out;
        }
    }
    if (to.IsPlanar() || from.IsPlanar()) {
        out.polished.status = ExactStatus::NotConverged;
        out.polished.message = "continuation runs between spherical Stars only";
        return out;
    }
    const bool reached = WalkTo(w, target, &to, 1e-12L * std::fmax(1.0L, target));
    out.steps = w.steps;
    if (!reached) {
        out.polished.status = ExactStatus::NotConverged;
        out.polished.message = "no Star found beyond " + DegreesText(w.degrees) + " degrees: " + w.failure;
        return out;
    }
    Parameters80 end;
    for (int k = 0; k < 4; ++k) end[k] = w.p[k].ToLongDouble();
    out.polished = PolishParameters(to, end);
    out.note = "reached by Newton continuation from " + from.Describe() + " in " + std::to_string(w.steps) +
               " steps";
    return out;
}

AngleLimit FindLargestAngle(const ExactAngle& from, const Parameters80& start, long double resolution) {
    AngleLimit out;
    Walk w{DegreesOf(from), ToMp(start), 0, {}, 0.0L};
    SolveClosing(from, w.p, kBits80 + CancellationBits(from) + 32);
    WalkTo(w, 90.0L - resolution / 4.0L, nullptr, resolution);
    out.lastFound = w.degrees;
    out.firstMissing = w.failure.empty() ? 90.0L : w.failedAt;
    out.reason = w.failure;
    for (int k = 0; k < 4; ++k) out.lastParameters[k] = w.p[k].ToLongDouble();
    return out;
}

}  // namespace tavrim::exact
