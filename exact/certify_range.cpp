#include "exact/certify_range.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "exact/ball.h"
#include "exact/certify.h"
#include "exact/jet.h"
#include "exact/star_geometry.h"

namespace tavrim::exact {

namespace {

using BallJet = Jet<Ball>;

Ball BallOfDecimal(const std::string& text) {
    Ball b;
    if (arb_set_str(b.get(), text.c_str(), Ball::WorkingPrecision()) != 0) throw std::invalid_argument(text);
    return b;
}

// The smallest ball holding both.
Ball Hull(const Ball& a, const Ball& b) {
    Ball r;
    arb_union(r.get(), a.get(), b.get(), Ball::WorkingPrecision());
    return r;
}

// The sphere's radius over every value of the variable in the ball t.
Ball RadiusOver(RangeVariable variable, const Ball& t) {
    if (variable == RangeVariable::Radius) return t;
    return Ball(1) / Sin(t * Pi(t) / Ball(180));
}

// The place a fraction u of the way from `from` to `to`, as a decimal with
// enough digits to tell the pieces of a fine cut apart. Both ends are the
// texts asked.
class RangePlaces {
public:
    RangePlaces(const std::string& from, const std::string& to) : from_(from), to_(to) {
        MpPrecision precision(kBits);
        a_ = MpReal::FromDecimal(from);
        const MpReal b = MpReal::FromDecimal(to);
        if (!(a_ < b)) throw std::invalid_argument("the range must go from a smaller to a larger value");
        span_ = b - a_;
        // Digits of the larger end over the span, and 19 more for the cut.
        const long double scale = std::fmax(std::fabs(a_.ToLongDouble()), std::fabs(b.ToLongDouble()));
        const long double ratio = std::log10(scale) - std::log10(span_.ToLongDouble());
        digits_ = static_cast<int>(std::ceil(std::fmax(ratio, 0.0L))) + 19;
    }
    std::string At(long double u) const {
        if (u <= 0.0L) return from_;
        if (u >= 1.0L) return to_;
        MpPrecision precision(kBits);
        return (a_ + span_ * MpReal(u)).ToDecimal(digits_);
    }
    long double Span() const { return span_.ToLongDouble(); }

private:
    static constexpr mpfr_prec_t kBits = 512;
    std::string from_, to_;
    MpReal a_, span_;
    int digits_ = 19;
};

// A decimal of three significant digits above v: 1% up, then rounded to
// nearest, which moves it by at most half a percent.
std::string DecimalAbove(long double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v * 1.01L, std::chars_format::scientific, 2);
    return std::string(buf, r.ptr);
}

long double ValueOf(const std::string& decimal) {
    MpPrecision precision(128);
    return MpReal::FromDecimal(decimal).ToLongDouble();
}

ExactAngle AngleAt(RangeVariable variable, const std::string& decimal) {
    return variable == RangeVariable::Degrees ? ExactAngle::FromDegrees(decimal) : ExactAngle::FromRadius(decimal);
}

// The box of a piece and what the Krawczyk operator gives at its two ends,
// for joining it to its neighbours.
struct TestedPiece {
    RangePiece piece;
    Ball lower[4], upper[4];  // balls holding the box's exact bounds c - r and c + r
    Ball atLo[4], atHi[4];    // K at the two end values of the variable
};

bool InsideBox(const Ball K[4], const TestedPiece& box) {
    for (int k = 0; k < 4; ++k)
        if (!arb_gt(K[k].get(), box.lower[k].get()) || !arb_lt(K[k].get(), box.upper[k].get())) return false;
    return true;
}

// The residuals at the centre for the variable in t.
void ResidualsOver(RangeVariable variable, const Ball& t, const Ball xc[4], Ball F[4]) {
    StarGeometry<Ball> g(RadiusOver(variable, t), false, false);
    g.Close(xc, F);
}

// K = c - C F(c, t) + M (X - c), with M = I - C J(X, piece) already enclosed.
void Krawczyk(const Ball C[4][4], const Ball F[4], const Ball M[4][4], const Ball xc[4], const Ball dx[4],
              Ball K[4]) {
    for (int i = 0; i < 4; ++i) {
        K[i] = xc[i];
        for (int j = 0; j < 4; ++j) K[i] -= C[i][j] * F[j];
        for (int k = 0; k < 4; ++k) K[i] += M[i][k] * dx[k];
    }
}

// The parametric Krawczyk test on the piece [lo, hi] about the centre.
// Empty reason on success.
std::string TestPiece(RangeVariable variable, const std::string& lo, const std::string& hi,
                      const MpParameters& centre, const ExactAngle& middle, slong bits, TestedPiece& out) {
    BallPrecision ballPrecision(bits);
    RangePiece& piece = out.piece;
    piece.lo = lo;
    piece.hi = hi;
    piece.bits = static_cast<int>(bits);
    const int digits = static_cast<int>(mpfr_get_prec(centre[0].get()) * 0.30103) + 1;
    for (int k = 0; k < 4; ++k) piece.centre[k] = centre[k].ToDecimal(digits);

    MpReal Cmp[4][4];
    {
        MpPrecision mpPrecision(static_cast<mpfr_prec_t>(bits));
        if (!InverseJacobian(middle, centre, Cmp)) return "the Jacobian at the centre is singular";
    }
    Ball C[4][4], xc[4];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            piece.C[i][k] = Cmp[i][k].ToDecimal(20);
            C[i][k] = BallOfDecimal(piece.C[i][k]);
        }
    for (int k = 0; k < 4; ++k) xc[k] = BallOfDecimal(piece.centre[k]);

    const Ball tLo = BallOfDecimal(lo), tHi = BallOfDecimal(hi);
    const Ball t = Hull(tLo, tHi);
    try {
        Ball F[4];
        ResidualsOver(variable, t, xc, F);
        long double size = 0.0L;
        for (int i = 0; i < 4; ++i) {
            Ball CF(0);
            for (int j = 0; j < 4; ++j) CF += C[i][j] * F[j];
            size = std::fmax(size, CF.MagnitudeUpper());
        }
        // Wide enough that the centre's correction, spread over the whole
        // piece, fits with room to spare, and that the root at a shared end
        // lies well inside; narrow enough that the Jacobian hardly varies.
        const long double floor = std::ldexp(1.0L, -static_cast<int>(bits) + 40);
        piece.radius = DecimalAbove(std::fmax(4.0L * size, floor));
        const Ball r = BallOfDecimal(piece.radius);
        Ball X[4], dx[4];
        for (int k = 0; k < 4; ++k) {
            out.lower[k] = xc[k] - r;
            out.upper[k] = xc[k] + r;
            X[k] = Hull(out.lower[k], out.upper[k]);
            dx[k] = X[k] - xc[k];
        }
        StarGeometry<BallJet> box(BallJet(RadiusOver(variable, t)), false, false);
        BallJet xj[4], rj[4];
        for (int k = 0; k < 4; ++k) xj[k] = BallJet::Variable(X[k], k);
        box.Close(xj, rj);
        Ball M[4][4];
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) {
                M[i][k] = Ball(i == k ? 1 : 0);
                for (int j = 0; j < 4; ++j) M[i][k] -= C[i][j] * rj[j].d[k];
            }
        Ball K[4];
        Krawczyk(C, F, M, xc, dx, K);
        if (!InsideBox(K, out)) return "the Krawczyk test failed: the box maps outside itself";
        long double enclosure = 0.0L;
        for (int k = 0; k < 4; ++k) enclosure = std::fmax(enclosure, (K[k] - xc[k]).MagnitudeUpper());
        piece.enclosure = enclosure;
        // The ends, for the joins: the same M serves, since J over the piece
        // holds J at each end.
        ResidualsOver(variable, tLo, xc, F);
        Krawczyk(C, F, M, xc, dx, out.atLo);
        ResidualsOver(variable, tHi, xc, F);
        Krawczyk(C, F, M, xc, dx, out.atHi);
    } catch (const Undecided& u) {
        return u.what();
    }
    return "";
}

// The Star at the middle of a piece, from a prediction.
bool SolveMiddle(const ExactAngle& middle, MpParameters& p, mpfr_prec_t bits, std::string& failure) {
    NewtonOutcome o = SolveClosing(middle, p, bits);
    if (!o.converged) {
        failure = "Newton's method found no root at the middle of the piece: " + o.failure;
        return false;
    }
    return true;
}

// A straight line through the last two centres.
MpParameters Predict(const MpParameters& last, const MpParameters& before, long double lastT, long double beforeT,
                     long double t, bool haveTwo) {
    if (!haveTwo || lastT == beforeT) return last;
    MpParameters p;
    const MpReal ratio((t - lastT) / (lastT - beforeT));
    for (int k = 0; k < 4; ++k) p[k] = last[k] + (last[k] - before[k]) * ratio;
    return p;
}

}  // namespace

RangeProof CertifyRange(const RangeRequest& request) {
    RangeProof proof;
    proof.request = request;
    const RangeVariable variable = request.variable;
    const RangePlaces places(request.from, request.to);
    if (AngleAt(variable, request.from).IsPlanar() || AngleAt(variable, request.to).IsPlanar())
        throw std::invalid_argument("the range must lie on the sphere (D > 0, R > 1)");
    const long double span = places.Span();

    // Places along the range as fractions u of it; the pieces' ends are the
    // decimals of RangePlaces, shared by neighbours.
    long double u = 0.0L;
    long double width = 1.0L / 64.0L;
    std::string lo = request.from;
    MpParameters last = ToMp(request.start), before = last;
    long double lastU = 0.0L, beforeU = 0.0L;
    bool haveTwo = false;
    bool joined = false;  // whether the last proven piece ends at lo
    TestedPiece previous;
    int consecutiveFailures = 0;
    long tests = 0;

    while (u < 1.0L) {
        if (++tests > request.maxTests) {
            proof.failures.push_back(
                {lo, request.to, "not attempted: " + std::to_string(request.maxTests) + " pieces were tested"});
            break;
        }
        // Stop point: the one place the proof polls a request to stop.
        if (request.stopRequested && request.stopRequested()) {
            proof.stopped = true;
            proof.failures.push_back({lo, request.to, "stopped before this was proven"});
            break;
        }
        long double uHi = u + width;
        if (uHi >= 1.0L - request.narrowest / 2) uHi = 1.0L;
        const std::string hi = places.At(uHi);
        const long double uMid = u + (uHi - u) / 2;
        const ExactAngle middle = AngleAt(variable, places.At(uMid));
        const mpfr_prec_t centreBits = 128 + CancellationBits(middle);
        const slong bits = static_cast<slong>(centreBits) + 32;

        std::string reason;
        MpParameters centre = Predict(last, before, lastU, beforeU, uMid, haveTwo);
        TestedPiece tested;
        if (SolveMiddle(middle, centre, centreBits, reason)) {
            try {
                reason = TestPiece(variable, lo, hi, centre, middle, bits, tested);
            } catch (const std::exception& e) {
                reason = e.what();
            }
            if (reason.empty() && joined && !InsideBox(previous.atHi, tested) && !InsideBox(tested.atLo, previous))
                reason = "the neighbouring boxes do not overlap at " + lo;
        }
        if (!reason.empty() && uHi - u > request.narrowest) {
            width = (uHi - u) / 2;
            continue;
        }
        if (!reason.empty()) {
            proof.failures.push_back({lo, hi, reason});
            joined = false;
            if (++consecutiveFailures >= 3) {
                if (uHi < 1.0L)
                    proof.failures.push_back({hi, request.to, "not attempted: the proof failed three times in a row"});
                break;
            }
        } else {
            consecutiveFailures = 0;
            const long double w = (uHi - u) * span;
            proof.narrowestPiece = proof.pieces.empty() ? w : std::fmin(proof.narrowestPiece, w);
            proof.widestPiece = std::fmax(proof.widestPiece, w);
            proof.widestTube = std::fmax(proof.widestTube, ValueOf(tested.piece.radius));
            proof.pieces.push_back(tested.piece);
            previous = std::move(tested);
            joined = true;
            before = std::move(last);
            beforeU = lastU;
            last = centre;
            lastU = uMid;
            haveTwo = beforeU != lastU;
            width = (uHi - u) * 1.5L;
        }
        lo = hi;
        u = uHi;
        if (request.progress) request.progress(u);
    }
    return proof;
}

namespace {

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string RangeCertificateJson(const RangeProof& proof) {
    const RangeRequest& q = proof.request;
    std::string out = "{\n";
    out += "  \"format\": \"tavrim range certificate 1\",\n";
    out += "  \"method\": " + Quoted(kRangeMethod) + ",\n";
    out += "  \"variable\": " + Quoted(q.variable == RangeVariable::Degrees ? "degrees" : "radius") + ",\n";
    out += "  \"parameters\": [\"B3\", \"B10\", \"Y2\", \"Y31\"],\n";
    out += "  \"from\": " + Quoted(q.from) + ",\n";
    out += "  \"to\": " + Quoted(q.to) + ",\n";
    out += std::string("  \"proven\": ") + (proof.Proven() ? "true" : "false") + ",\n";
    out += "  \"failures\": [";
    for (std::size_t i = 0; i < proof.failures.size(); ++i) {
        const RangeFailure& f = proof.failures[i];
        out += std::string(i ? ",\n" : "\n") + "    {\"lo\": " + Quoted(f.lo) + ", \"hi\": " + Quoted(f.hi) +
               ", \"reason\": " + Quoted(f.reason) + "}";
    }
    out += proof.failures.empty() ? "],\n" : "\n  ],\n";
    out += "  \"pieces\": [";
    for (std::size_t i = 0; i < proof.pieces.size(); ++i) {
        const RangePiece& p = proof.pieces[i];
        out += std::string(i ? ",\n" : "\n") + "    {\"lo\": " + Quoted(p.lo) + ", \"hi\": " + Quoted(p.hi) +
               ", \"bits\": " + std::to_string(p.bits) + ",\n     \"centre\": [";
        for (int k = 0; k < 4; ++k) out += (k ? ", " : "") + Quoted(p.centre[k]);
        out += "],\n     \"radius\": " + Quoted(p.radius) + ",\n     \"C\": [";
        for (int r = 0; r < 4; ++r) {
            out += r ? ", [" : "[";
            for (int k = 0; k < 4; ++k) out += (k ? ", " : "") + Quoted(p.C[r][k]);
            out += "]";
        }
        out += "]}";
    }
    out += proof.pieces.empty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

}  // namespace tavrim::exact
