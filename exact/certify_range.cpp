#include "exact/certify_range.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "exact/ball.h"
#include "exact/certify.h"
#include "exact/jet.h"
#include "exact/figure_system.h"
#include "exact/interruption.h"
#include "exact/star_geometry.h"
#include "num/elimination.h"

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
    std::vector<Ball> lower, upper;  // balls holding the box's exact bounds c - r and c + r
    std::vector<Ball> atLo, atHi;    // K at the two end values of the variable
};

bool InsideBox(const std::vector<Ball>& K, const TestedPiece& box) {
    if (K.size() != box.lower.size()) return false;
    for (std::size_t k = 0; k < K.size(); ++k)
        if (!arb_gt(K[k].get(), box.lower[k].get()) || !arb_lt(K[k].get(), box.upper[k].get())) return false;
    return true;
}

std::string DecimalOf(const Ball& b, int digits) {
    MpPrecision precision(static_cast<mpfr_prec_t>(Ball::WorkingPrecision()));
    MpReal m;
    arf_get_mpfr(m.get(), arb_midref(b.get()), MPFR_RNDN);
    return m.ToDecimal(digits);
}

// The inputs of a step, from the unknowns' values.
template <class Real>
void InputsOf(const FigureStep& s, const std::vector<Real>& z, Real in[4]) {
    for (int i = 0; i < 4; ++i) in[i] = i < s.inputs ? Value(s.in[i], z.data()) : Real(0);
}

// The equations' values G(z, R): for an unknown defined by a step, the
// unknown minus what the step makes of its inputs; residual i for i < 4.
std::vector<Ball> Equations(const FigureSystem& sys, const std::vector<Ball>& z, const Ball& R) {
    std::vector<Ball> G(z.size());
    for (int i = 0; i < 4; ++i) G[i] = Value(sys.residual[i][0], z.data()) - Value(sys.residual[i][1], z.data());
    for (const FigureStep& s : sys.steps) {
        Ball in[4], out[2];
        InputsOf(s, z, in);
        EvaluateStep(s, in, R, out);
        for (int o = 0; o < s.outputs; ++o) G[s.out[o]] = z[s.out[o]] - out[o];
    }
    return G;
}

// The equations over every R of the ball R, in the mean-value form about
// Rmid: G(z, Rmid) + dG/dR(z, R) (R - Rmid). Evaluated directly, one
// construction widens the balls by orders of magnitude beyond the true
// spread; in this form the spread is that of the derivative times the width,
// and the derivative's own widening only enters the second order.
struct EquationsNear {
    std::vector<Ball> atMid, slope;  // G(z, Rmid) and dG/dR(z, R)
    Ball dR;                         // R - Rmid
};

EquationsNear EquationsOver(const FigureSystem& sys, const std::vector<Ball>& z, const Ball& R, const Ball& Rmid) {
    using Second = SecondJet<Ball>;
    EquationsNear g{Equations(sys, z, Rmid), std::vector<Ball>(z.size(), Ball(0)), R - Rmid};
    // The values over the ball of R narrowed to their mean-value forms too:
    // where a crossing nearly touches, the plain ball of a radicand reaches 0.
    const Ball offsets[5] = {Ball(0), Ball(0), Ball(0), Ball(0), g.dR};
    const SecondJetBox<Ball> box(offsets);
    for (const FigureStep& s : sys.steps) {
        Second in[4], out[2];
        for (int i = 0; i < 4; ++i) in[i] = Second(i < s.inputs ? Value(s.in[i], z.data()) : Ball(0));
        EvaluateStep(s, in, Second::Variable(R, Rmid, 4), out);
        for (int o = 0; o < s.outputs; ++o) g.slope[s.out[o]] = -out[o].d[4];
    }
    return g;
}

// C G over the ball of R: C G(z, Rmid) + (C dG/dR) (R - Rmid), the factor
// R - Rmid kept common so that its spread is not counted once per equation.
std::vector<Ball> Preconditioned(const std::vector<std::vector<Ball>>& C, const EquationsNear& g) {
    const std::size_t n = C.size();
    std::vector<Ball> CG(n);
    for (std::size_t i = 0; i < n; ++i) {
        Ball mid(0), slope(0);
        for (std::size_t j = 0; j < n; ++j) {
            mid += C[i][j] * g.atMid[j];
            slope += C[i][j] * g.slope[j];
        }
        CG[i] = mid + slope * g.dR;
    }
    return CG;
}

// A sparse row of the Jacobian: (column, entry).
using SparseRow = std::vector<std::pair<int, Ball>>;

// The Jacobian of the equations at the point z (balls of tiny radius) for R
// in the ball R.
std::vector<SparseRow> Jacobian(const FigureSystem& sys, const std::vector<Ball>& z, const Ball& R) {
    std::vector<SparseRow> J(z.size());
    for (int i = 0; i < 4; ++i)
        for (int side = 0; side < 2; ++side) {
            const FigureRef& ref = sys.residual[i][side];
            if (ref.unknown >= 0) J[i].push_back({ref.unknown, Ball(side == 0 ? ref.sign : -ref.sign)});
        }
    for (const FigureStep& s : sys.steps) {
        BallJet in[4], out[2];
        for (int i = 0; i < 4; ++i) in[i] = BallJet::Variable(i < s.inputs ? Value(s.in[i], z.data()) : Ball(0), i);
        EvaluateStep(s, in, BallJet(R), out);
        for (int o = 0; o < s.outputs; ++o) {
            SparseRow& row = J[s.out[o]];
            row.push_back({s.out[o], Ball(1)});
            for (int i = 0; i < s.inputs; ++i) {
                const FigureRef& ref = s.in[i];
                if (ref.unknown < 0) continue;
                row.push_back({ref.unknown, ref.sign < 0 ? out[o].d[i] : -out[o].d[i]});
            }
        }
    }
    return J;
}

// The Jacobian over the box Z about zc and every R of the ball R, in the
// mean-value form J(zc, Rmid) + J'(Z, R) ((Z, R) - (zc, Rmid)) with the
// second derivatives of each construction: evaluated over the box directly, a
// construction's derivatives widen by up to 10^5 times the box.
std::vector<SparseRow> JacobianOver(const FigureSystem& sys, const std::vector<Ball>& zc, const std::vector<Ball>& Z,
                                    const Ball& Rmid, const Ball& R) {
    using Second = SecondJet<Ball>;
    std::vector<SparseRow> J = Jacobian(sys, zc, Rmid);
    const Ball dR = R - Rmid;
    for (const FigureStep& s : sys.steps) {
        Second in[4], out[2];
        Ball d[5];
        for (int i = 0; i < 4; ++i) {
            const bool used = i < s.inputs;
            const Ball centre = used ? Value(s.in[i], zc.data()) : Ball(0);
            in[i] = Second::Variable(used ? Value(s.in[i], Z.data()) : Ball(0), centre, i);
            d[i] = used ? Value(s.in[i], Z.data()) - centre : Ball(0);
        }
        d[4] = dR;
        const SecondJetBox<Ball> box(d);
        EvaluateStep(s, in, Second::Variable(R, Rmid, 4), out);
        for (int o = 0; o < s.outputs; ++o) {
            SparseRow& row = J[s.out[o]];
            std::size_t at = 1;  // after the diagonal 1
            for (int i = 0; i < s.inputs; ++i) {
                const FigureRef& ref = s.in[i];
                if (ref.unknown < 0) continue;
                Ball spread = out[o].h[i][4] * dR;
                for (int l = 0; l < s.inputs; ++l) spread += out[o].h[i][l] * d[l];
                row[at++].second -= ref.sign < 0 ? -spread : spread;
            }
        }
    }
    return J;
}

long double MidpointOf(const Ball& b) {
    mpfr_t m;
    mpfr_init2(m, 64);
    arf_get_mpfr(m, arb_midref(b.get()), MPFR_RNDN);
    const long double v = mpfr_get_ld(m, MPFR_RNDN);
    mpfr_clear(m);
    return v;
}

// An approximate inverse of the midpoints of J. Any matrix makes the test
// sound; a good one makes it pass. Empty when the midpoint matrix is
// numerically singular.
std::vector<std::vector<long double>> ApproximateInverse(const std::vector<SparseRow>& J) {
    const std::size_t n = J.size();
    std::vector<std::vector<long double>> a(n, std::vector<long double>(2 * n, 0.0L));
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& [k, v] : J[i]) a[i][static_cast<std::size_t>(k)] += MidpointOf(v);
        a[i][n + i] = 1.0L;
    }
    if (!Eliminate(a)) return {};
    std::vector<std::vector<long double>> inverse(n, std::vector<long double>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < n; ++k) inverse[i][k] = a[i][n + k];
    return inverse;
}

// K = c - C G + M (X - c), with C G and M = I - C J(X, piece) already enclosed.
std::vector<Ball> Krawczyk(const std::vector<Ball>& CG, const std::vector<std::vector<Ball>>& M,
                           const std::vector<Ball>& xc, const std::vector<Ball>& dx) {
    const std::size_t n = xc.size();
    std::vector<Ball> K(n);
    for (std::size_t i = 0; i < n; ++i) {
        Ball k = xc[i] - CG[i];
        for (std::size_t j = 0; j < n; ++j) k += M[i][j] * dx[j];
        K[i] = std::move(k);
    }
    return K;
}

// Times a piece's box is widened where K leaves it before the piece counts
// as failed.
constexpr int kInflations = 3;

// The parametric Krawczyk test on the piece [lo, hi] about the figure of the
// Star `centre` at the piece's middle. Empty reason on success.
std::string TestPiece(RangeVariable variable, const std::string& lo, const std::string& hi,
                      const MpParameters& centre, const std::string& middle, slong bits, TestedPiece& out) {
    BallPrecision ballPrecision(bits);
    const FigureSystem& sys = TheFigureSystem();
    const std::size_t n = static_cast<std::size_t>(sys.Size());
    RangePiece& piece = out.piece;
    piece.lo = lo;
    piece.hi = hi;
    piece.bits = static_cast<int>(bits);
    const int digits = static_cast<int>(static_cast<double>(bits) * 0.30103) + 1;
    const Ball tMid = BallOfDecimal(middle);
    const Ball Rmid = RadiusOver(variable, tMid);

    // The figure of the centre, built at the middle and written as decimals.
    std::vector<Ball> xc(n);
    piece.centre.assign(n, "");
    for (int k = 0; k < 4; ++k) {
        piece.centre[k] = centre[k].ToDecimal(digits);
        xc[k] = BallOfDecimal(piece.centre[k]);
    }
    try {
        for (const FigureStep& s : sys.steps) {
            Ball in[4], o[2];
            InputsOf(s, xc, in);
            EvaluateStep(s, in, Rmid, o);
            for (int k = 0; k < s.outputs; ++k) {
                piece.centre[s.out[k]] = DecimalOf(o[k], digits);
                xc[s.out[k]] = BallOfDecimal(piece.centre[s.out[k]]);
            }
        }
    } catch (const Undecided& u) {
        return std::string("the figure at the middle of the piece cannot be built: ") + u.what();
    }

    const auto Cld = ApproximateInverse(Jacobian(sys, xc, Rmid));
    if (Cld.empty()) return "the Jacobian at the centre is singular";
    std::vector<std::vector<Ball>> C(n, std::vector<Ball>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < n; ++k) C[i][k] = Ball(Cld[i][k]);

    const Ball tLo = BallOfDecimal(lo), tHi = BallOfDecimal(hi);
    const Ball t = Hull(tLo, tHi);
    try {
        // The middle's decimal lies inside the piece; the hull makes the mean
        // values hold even if it did not.
        const Ball R = Hull(RadiusOver(variable, t), Rmid);
        const EquationsNear near = EquationsOver(sys, xc, R, Rmid);
        const std::vector<Ball> CG = Preconditioned(C, near);
        // Wide enough that the centre's correction, spread over the whole
        // piece, fits with room to spare, and that the root at a shared end
        // lies well inside; narrow enough that the Jacobian hardly varies.
        const long double floor = std::ldexp(1.0L, -static_cast<int>(bits) + 40);
        std::vector<long double> want(n);
        for (std::size_t i = 0; i < n; ++i) want[i] = std::fmax(4.0L * CG[i].MagnitudeUpper(), floor);
        std::vector<Ball> X(n), dx(n), K;
        std::vector<std::vector<Ball>> M(n, std::vector<Ball>(n));
        // The box starts at four times the centre's correction in each
        // unknown; where K leaves it, that unknown's radius grows to twice
        // what K needs (the spread of the other unknowns feeds it through M),
        // and the test is run again, a few times at most.
        for (int round = 0;; ++round) {
            piece.radius.assign(n, "");
            out.lower.assign(n, Ball());
            out.upper.assign(n, Ball());
            piece.tube = 0.0L;
            for (std::size_t i = 0; i < n; ++i) {
                piece.radius[i] = DecimalAbove(want[i]);
                if (i < 4) piece.tube = std::fmax(piece.tube, ValueOf(piece.radius[i]));
                const Ball r = BallOfDecimal(piece.radius[i]);
                out.lower[i] = xc[i] - r;
                out.upper[i] = xc[i] + r;
                X[i] = Hull(out.lower[i], out.upper[i]);
                dx[i] = X[i] - xc[i];
            }
            const std::vector<SparseRow> J = JacobianOver(sys, xc, X, Rmid, R);
            for (std::size_t i = 0; i < n; ++i) {
                std::vector<Ball>& row = M[i];
                for (std::size_t k = 0; k < n; ++k) row[k] = Ball(i == k ? 1 : 0);
                for (std::size_t j = 0; j < n; ++j)
                    for (const auto& [k, v] : J[j]) row[static_cast<std::size_t>(k)] -= C[i][j] * v;
            }
            K = Krawczyk(CG, M, xc, dx);
            if (InsideBox(K, out)) break;
            if (round == kInflations) return "the Krawczyk test failed: the box maps outside itself";
            for (std::size_t i = 0; i < n; ++i) want[i] = std::fmax(want[i], 2.0L * (K[i] - xc[i]).MagnitudeUpper());
        }
        long double enclosure = 0.0L;
        for (int k = 0; k < 4; ++k) enclosure = std::fmax(enclosure, (K[k] - xc[k]).MagnitudeUpper());
        piece.enclosure = enclosure;
        // The ends, for the joins: the same M serves, since J over the piece
        // holds J at each end.
        // At an end the mean value lies between the end and the middle: the
        // slope over the whole piece serves, with the end's own step.
        EquationsNear atEnd = near;
        atEnd.dR = RadiusOver(variable, tLo) - Rmid;
        out.atLo = Krawczyk(Preconditioned(C, atEnd), M, xc, dx);
        atEnd.dR = RadiusOver(variable, tHi) - Rmid;
        out.atHi = Krawczyk(Preconditioned(C, atEnd), M, xc, dx);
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
        const std::string middleText = places.At(uMid);
        const ExactAngle middle = AngleAt(variable, middleText);
        const mpfr_prec_t centreBits = 128 + CancellationBits(middle);
        const slong bits = static_cast<slong>(centreBits) + 32;

        std::string reason;
        MpParameters centre = Predict(last, before, lastU, beforeU, uMid, haveTwo);
        TestedPiece tested;
        try {
            PollStop();
            if (SolveMiddle(middle, centre, centreBits, reason)) {
                try {
                    reason = TestPiece(variable, lo, hi, centre, middleText, bits, tested);
                } catch (const Stopped&) {
                    throw;
                } catch (const std::exception& e) {
                    reason = e.what();
                }
                if (reason.empty() && joined && !InsideBox(previous.atHi, tested) &&
                    !InsideBox(tested.atLo, previous))
                    reason = "the neighbouring boxes do not overlap at " + lo;
            }
        } catch (const Stopped&) {
            // A signal: what is proven so far is reported, the rest is not.
            proof.stopped = true;
            proof.failures.push_back({lo, request.to, "stopped before this was proven"});
            break;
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
            proof.widestTube = std::fmax(proof.widestTube, tested.piece.tube);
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
    const FigureSystem& sys = TheFigureSystem();
    std::string out = "{\n";
    out += "  \"format\": \"tavrim range certificate 2\",\n";
    out += "  \"method\": " + Quoted(kRangeMethod) + ",\n";
    out += "  \"variable\": " + Quoted(q.variable == RangeVariable::Degrees ? "degrees" : "radius") + ",\n";
    out += "  \"unknowns\": [";
    for (int k = 0; k < sys.Size(); ++k) out += (k ? ", " : "") + Quoted(sys.names[static_cast<std::size_t>(k)]);
    out += "],\n";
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
        for (std::size_t k = 0; k < p.centre.size(); ++k) out += (k ? ", " : "") + Quoted(p.centre[k]);
        out += "],\n     \"radius\": [";
        for (std::size_t k = 0; k < p.radius.size(); ++k) out += (k ? ", " : "") + Quoted(p.radius[k]);
        out += "]}";
    }
    out += proof.pieces.empty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

}  // namespace tavrim::exact
