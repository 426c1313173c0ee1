/*
 * Takes a Star solved in 80 bits to more accuracy or to another angle; SolveClosing does the
 * Newton work and refines the parameters it is given in place. Polishing and digit printing share
 * one pattern: solve, test whether the result is settled, and if not go on from the improved root
 * at more bits, at most four times. Continuation solves at its starting angle, lets WalkTo carry
 * angle and parameters along together, and hands the end to PolishParameters. The helpers compute
 * at the precision set by the enclosing MpPrecision, so that object must be in place first.
 */
#include "exact/exact_star.h"

#include "exact/drawn_figure.h"
#include "exact/interruption.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavrim::exact {

namespace {

// The format stores 80 bits, but its significand has 64, and that is what rounding depends on.
constexpr mpfr_prec_t kBits80 = 64;

// After the construction has lost its CancellationBits, 128 good bits remain, 64 more than the
// rounding needs.
mpfr_prec_t PolishBits(const ExactAngle& angle) { return kBits80 + CancellationBits(angle) + 64; }

// Whether every value within `error` of v rounds to the same 80-bit real.
bool RoundingSettled(const MpReal& v, const MpReal& error, long double& rounded) {
    // Rounding to nearest is monotone, so when both ends of the interval give the same value,
    // everything between them does too. `rounded` is written even when the answer is false.
    rounded = v.ToLongDouble(MPFR_RNDN);
    const MpReal lo = v - error, hi = v + error;
    return lo.ToLongDouble(MPFR_RNDN) == rounded && hi.ToLongDouble(MPFR_RNDN) == rounded;
}

// The error bound of a root that Newton's method has settled at `bits`, at
// an angle where the construction loses `lost` bits.
MpReal ErrorBound(const MpReal& v, long double lastStep, mpfr_prec_t bits, mpfr_prec_t lost) {
    // Both terms are relative errors. With bits = 192 and lost = 64 the noise is 2^-128, which
    // takes over once four times the last step is smaller.
    const long double noise = std::ldexp(1.0L, -static_cast<int>(bits - lost));
    const long double relative = std::fmax(4.0L * lastStep, noise);
    MpReal scale = Abs(v);
    // A purely relative bound would shrink to nothing for a root near zero, so below 1/1024 it
    // becomes absolute: 2^-10 times the relative error.
    if (scale < MpReal(1.0L / 1024.0L)) scale = MpReal(1.0L / 1024.0L);
    return scale * MpReal(relative);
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
    const DrawnFigure figure = BuildDrawnFigure(angle, p);
    // The floor is 2^-(bits - lost - 8). For 20 digits SolveToDigits asks for 67 + lost + 32 bits
    // (unless kMinWorkingBits is larger), so values up to 2^-91 print as "0". The higher solve has
    // a lower floor; a number between the two floors prints differently and counts as a
    // disagreement.
    MpReal floor(1);
    mpfr_mul_2si(floor.get(), floor.get(), -static_cast<long>(bits - CancellationBits(angle) - 8), MPFR_RNDN);
    FigureDigits out;
    for (int i = 0; i < 4; ++i) out.parameters[i] = DigitsOf(p[i], digits, floor);
    out.b11 = DigitsOf(figure.b11, digits, floor);
    for (const DrawnPoint& point : figure.points) {
        out.points.push_back({point.t, DigitsOf(point.x, digits, floor), DigitsOf(point.y, digits, floor), point.id});
    }
    for (const DrawnLine& line : figure.lines) {
        out.lines.push_back({line.e, DigitsOf(line.b, digits, floor), DigitsOf(line.fi, digits, floor), line.id});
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
    // 17 and 34 are left out, which gives 33 numbers on a sphere and 36 in the plane, in ascending
    // order.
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
    Parameters80 first = start;
    NewtonSteps80(angle, first, 2);
    MpParameters p = ToMp(first);
    const mpfr_prec_t lost = CancellationBits(angle);
    mpfr_prec_t bits = PolishBits(angle);
    // p carries over, so each attempt starts from the root of the one before. Without cancellation
    // the attempts run at 128, 256, 512 and 1024 bits. If the last is still unsettled, the result
    // is NotVerified, with that attempt's roundings in out.p.
    for (int attempt = 0; attempt < 4; ++attempt, bits *= 2) {
        const NewtonOutcome o = SolveClosing(angle, p, bits, Jacobians::Reused);
        out.bits = static_cast<int>(bits);
        if (!o.converged) {
            out.status = ExactStatus::NotConverged;
            out.message = o.failure;
            return out;
        }
        MpPrecision precision(bits);
        bool settled = true;
        for (int i = 0; i < 4; ++i) {
            // The call stands left of && on purpose: it also fills out.p[i], and with `settled`
            // first the remaining parameters would be skipped after one failure.
            settled = RoundingSettled(p[i], ErrorBound(p[i], o.lastStep, bits, lost), out.p[i]) && settled;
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
    // The factor is log2(10): 50 digits need 166.1 bits, rounded up to 167. Cancellation and 32
    // guard bits are added on top.
    const mpfr_prec_t wanted = static_cast<mpfr_prec_t>(std::ceil(digits * 3.3219280948873623L));
    mpfr_prec_t bits = std::max(wanted + CancellationBits(angle) + 32, kMinWorkingBits);
    for (int attempt = 0; attempt < 4 && o.converged; ++attempt) {
        ShowProgress(std::to_string(digits) + " digits: solving at " + std::to_string(bits) + " bits");
        o = SolveClosing(angle, p, bits);
        if (!o.converged) break;
        MpParameters q = p;
        // At least 64 bits more and otherwise half as many again, so 400 bits are checked against
        // 600. The check starts from a copy, which leaves p as the lower solve's root for Format.
        const mpfr_prec_t higher = bits + std::max<mpfr_prec_t>(64, bits / 2);
        const NewtonOutcome check = SolveClosing(angle, q, higher);
        if (!check.converged) {
            // Handing the failure to o lets the code after the loop report it, replacing a
            // NotVerified from an earlier round.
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
        // The checking solve becomes the lower solve of the next round, so its work is not lost.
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

// One continuation run. The walk moves the angle geometrically toward an
// anchor, 0 degrees (the plane) or 90 degrees, where the Star's parameters
// change fastest: the distance v from the anchor shrinks by a ratio each
// step, and the ratio shrinks where Newton's method needs smaller steps.
struct Walk {
    MpReal v;                  // distance of the current angle from the anchor, degrees
    // Belongs to v: WalkTo replaces both together once a step is accepted, so after a failure they
    // still describe the last Star found.
    MpParameters p;
    int steps = 0;
    std::string failure;
    MpReal failedAt;           // distance tried last without a Star
};

// A root that differs by 5 percent or more from the last one counts as a jump; WalkTo then retries
// with a smaller step.
bool SameBranch(const MpParameters& a, const MpParameters& b) { return RelativeDifference(a, b) < 0.05L; }

constexpr mpfr_prec_t kWalkBits = 256;  // for angles and predictions

ExactAngle AngleAt(const MpReal& v, bool towardNinety) {
    MpPrecision precision(kWalkBits);
    const MpReal d = towardNinety ? MpReal(90) - v : MpReal(0) + v;
    // Close to 90 degrees the leading nines use up digits: at a distance of 1e-30 they take 32 of
    // the 70, leaving 38 for the distance itself.
    return ExactAngle::FromDegrees(d.ToDecimal(70));
}

std::string AngleText(const MpReal& v, bool towardNinety) {
    MpPrecision precision(kWalkBits);
    return (towardNinety ? MpReal(90) - v : MpReal(0) + v).ToDecimal(12);
}

// Walks from distance w.v to vTarget (< w.v); the last step is at `to` when
// given. False when no step smaller than the ratio 1 + 1e-9 succeeds.
bool WalkTo(Walk& w, const MpReal& vTarget, bool towardNinety, const ExactAngle* to) {
    long double ratio = towardNinety ? 2.0L : 4.0L;
    bool havePrevious = false;
    MpReal previousV;
    MpParameters previous;
    while (w.v != vTarget) {
        PollStop();
        MpReal next;
        {
            MpPrecision precision(kWalkBits);
            next = w.v / MpReal(ratio);
            // Clamping makes the last step land exactly on vTarget, which is what ends the loop.
            if (next < vTarget) next = vTarget;
        }
        const bool last = next == vTarget;
        // The final solve uses the caller's angle as given, not a copy that went through 70
        // decimal digits.
        const ExactAngle angle = last && to != nullptr ? *to : AngleAt(next, towardNinety);
        ShowProgress("continuation: step " + std::to_string(w.steps + 1) + ", toward " +
                     AngleText(next, towardNinety) + " degrees");
        MpParameters q = w.p;
        if (havePrevious) {
            // Straight-line prediction from the last two Stars.
            MpPrecision precision(kWalkBits);
            // Both differences are negative, so t is positive. Going from 8 to 4 and now to 2
            // gives t = 0.5: the parameters are moved by half their last change.
            const MpReal t = (next - w.v) / (w.v - previousV);
            for (int k = 0; k < 4; ++k) q[k] = w.p[k] + (w.p[k] - previous[k]) * t;
        }
        const NewtonOutcome o = SolveClosing(angle, q, kBits80 + CancellationBits(angle) + 32);
        if (o.converged && SameBranch(q, w.p)) {
            previous = w.p;
            previousV = w.v;
            havePrevious = true;
            w.p = q;
            w.v = next;
            ++w.steps;
            // Quick convergence squares the ratio, for example 4, 16, 256, then the cap of 10000.
            if (o.iterations <= 4) ratio = std::fmin(ratio * ratio, 1e4L);
            continue;
        }
        w.failure = o.converged ? "Newton's method jumped to another root" : o.failure;
        w.failedAt = next;
        // After a failure w.v and w.p are unchanged and the same step is retried shorter. From a
        // ratio of 2 it takes 30 failures in a row to fall below 1 + 1e-9 and give up.
        ratio = std::sqrt(ratio);
        if (ratio < 1.0L + 1e-9L) return false;
    }
    return true;
}

std::string Text(const MpReal& v) { return v.ToDecimal(21); }

}  // namespace

ContinuedStar ContinueStar(const ExactAngle& from, const Parameters80& start, const ExactAngle& to) {
    ContinuedStar out;
    out.fromDegrees = DegreesOf(from);
    if (to.IsPlanar() || from.IsPlanar()) {
        out.polished.status = ExactStatus::NotConverged;
        out.polished.message = "continuation runs between spherical Stars only";
        return out;
    }
    const long double target = DegreesOf(to);
    const bool towardNinety = target > out.fromDegrees;
    MpPrecision precision(kWalkBits);
    auto distance = [&](const ExactAngle& a) {
        // A decimal angle is read from its text because 80-bit reals near 90 are about 7e-18
        // apart: 90 - 1e-20 would round to 90 and leave a distance of zero.
        const MpReal d = a.kind == ExactAngle::Kind::Degrees ? MpReal::FromDecimal(a.decimal) : MpReal(DegreesOf(a));
        return towardNinety ? MpReal(90) - d : d;
    };
    Walk w{distance(from), ToMp(start), 0, {}, MpReal(0)};
    // The walk has to begin on a root at full working precision, since SameBranch compares the
    // first step with it.
    const NewtonOutcome o = SolveClosing(from, w.p, kBits80 + CancellationBits(from) + 32);
    if (!o.converged) {
        out.polished.status = ExactStatus::NotConverged;
        out.polished.message = "the start is no Star: " + o.failure;
        return out;
    }
    const bool reached = WalkTo(w, distance(to), towardNinety, &to);
    out.steps = w.steps;
    if (!reached) {
        out.polished.status = ExactStatus::NotConverged;
        out.polished.message = "no Star found beyond " + Text(towardNinety ? MpReal(90) - w.v : w.v) +
                               " degrees: " + w.failure;
        return out;
    }
    Parameters80 end;
    // This rounding only gives PolishParameters a starting point; the returned parameters are
    // rounded from its own solve.
    for (int k = 0; k < 4; ++k) end[k] = w.p[k].ToLongDouble();
    out.polished = PolishParameters(to, end);
    out.note = "reached by Newton continuation from " + from.Describe() + " in " + std::to_string(w.steps) +
               " steps";
    return out;
}

AngleLimit FindLargestAngle(const ExactAngle& from, const Parameters80& start, const std::string& closest) {
    AngleLimit out;
    MpPrecision precision(kWalkBits);
    Walk w{MpReal(90) - MpReal(DegreesOf(from)), ToMp(start), 0, {}, MpReal(0)};
    SolveClosing(from, w.p, kBits80 + CancellationBits(from) + 32);
    // No exact end angle is passed, so the last step also goes through AngleAt.
    out.reachedClosest = WalkTo(w, MpReal::FromDecimal(closest), true, nullptr);
    out.lastFound = (MpReal(90) - w.v).ToDecimal(40);
    out.firstMissing = out.reachedClosest ? "" : (MpReal(90) - w.failedAt).ToDecimal(40);
    out.reason = out.reachedClosest ? "" : w.failure;
    out.steps = w.steps;
    // Rounded directly, without the interval test of PolishParameters, so the last bit is not
    // established.
    for (int k = 0; k < 4; ++k) out.lastParameters[k] = w.p[k].ToLongDouble();
    return out;
}

}  // namespace tavrim::exact
