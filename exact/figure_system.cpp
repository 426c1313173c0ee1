/*
 * Describes the figure's construction as a fixed list of steps on numbered unknowns, and evaluates
 * or differentiates one step at a time. Builder runs once: the four parameters become unknowns 0
 * to 3, every stage appends its outputs as new unknowns, and the residuals name pairs of values
 * that the closing conditions compare. EvaluateStep applies the same formulas to balls, jets and
 * second jets. ImplicitDerivatives instead takes a step's known outputs and differentiates the
 * curve equations they satisfy, returning false where it can't decide. Input and output slots must
 * keep the order that Builder gives them.
 */
#include "exact/figure_system.h"

#include <map>

namespace tavrim::exact {

namespace {

// Records the stages of the construction (the order of StarGeometry::Close
// without the parts no residual needs) as steps on unknowns.
class Builder {
public:
    FigureSystem system;

    Builder() {
        for (const char* n : {"B3", "B10", "Y2", "Y31"}) system.names.push_back(n);
        // -1 marks the four parameters as unknowns that no step produces.
        system.stepOf.assign(4, -1);
        system.outputOf.assign(4, -1);
        B[3] = Unknown(0);
        B[10] = Unknown(1);
        Y[2] = Unknown(2);
        Y[31] = Unknown(3);

        B[11] = B[3];
        Y[7] = B[3];
        Y[24] = Neg(B[3]);
        RimPoint(10, 3);
        RimPoint(27, 11);
        Y[1] = Constant(1);
        Y[33] = Constant(-1);
        LineThrough(6, 1, 27);
        LineThrough(18, 33, 10);
        Cross(9, 3, 6);
        Cross(26, 18, 11);

        B[13] = Neg(Y[31]);
        LineThrough(17, 31, 9);
        Cross(25, 11, 17);
        LineThrough(9, 7, 25);
        RimPoint(32, 13);
        // Line numbers 34 and 0 both stand for the outer circle, but Evaluate gives point 40 a
        // negative y with 34 and a positive one with 0.
        Cross(40, 34, 9);
        // The references are copied here, before point 40 is built again below; taken later, Y[40]
        // would name the second crossing.
        system.residual[3] = {Y[32], Y[40]};

        Cross(29, 9, 18);
        LevelLine(12, 29);
        // LevelLine yields B as a square root, never negative, so a point below the x axis takes
        // it with the sign reversed.
        Y[28] = Neg(B[12]);

        Y[21] = Neg(B[10]);
        B[1] = Y[2];
        LineThrough(7, 2, 26);
        Cross(8, 3, 7);
        LineThrough(14, 21, 8);
        RimPoint(3, 1);
        Cross(40, 0, 14);
        system.residual[2] = {Y[3], Y[40]};

        Cross(5, 14, 6);
        LevelLine(2, 5);
        Y[4] = B[2];
        Cross(22, 10, 9);
        Cross(23, 10, 17);
        LineThrough(8, 23, 4);
        Cross(12, 8, 14);
        LevelLine(4, 12);
        Cross(13, 4, 7);
        LineThrough(16, 28, 13);
        Cross(35, 9, 16);
        system.residual[1] = {Y[35], Y[22]};

        Cross(15, 14, 9);
        LevelLine(5, 15);
        Y[14] = B[5];
        system.residual[0] = {Y[14], B[14]};
    }

private:
    std::map<int, FigureRef> X, Y, B, Fi;
    // Lines whose B is assigned directly, such as 3, 10, 11 and 13, have no entry; operator[] then
    // gives false, which is right for level lines.
    std::map<int, bool> turned;
    std::map<std::string, int> uses;

    static FigureRef Unknown(int k) { return FigureRef{k, 1, 0}; }
    static FigureRef Constant(int c) { return FigureRef{-1, 1, c}; }
    static FigureRef Neg(FigureRef r) {
        // A constant carries its sign in `constant`, an unknown in `sign`; flipping the wrong
        // field would have no effect on the value.
        if (r.unknown < 0) r.constant = -r.constant;
        else r.sign = -r.sign;
        return r;
    }
    static FigureRef Of(std::map<int, FigureRef>& m, int k) {
        const auto it = m.find(k);
        return it == m.end() ? Constant(0) : it->second;
    }
    // A new unknown; a point built twice (the scratch point 40) gets a new
    // name each time.
    FigureRef Output(const std::string& what, int number, FigureStep& s) {
        std::string name = what + std::to_string(number);
        const int n = uses[name]++;
        // The second use gets the suffix b, so point 40 yields X40 and then X40b.
        if (n > 0) name += std::string(1, static_cast<char>('a' + n));
        const int k = system.Size();
        system.names.push_back(name);
        // The step is not in the list yet, so the current size is the index it will get. The stage
        // methods therefore push the step after creating its outputs, and nothing may be pushed in
        // between.
        system.stepOf.push_back(static_cast<int>(system.steps.size()));
        system.outputOf.push_back(s.outputs);
        s.out[static_cast<std::size_t>(s.outputs++)] = k;
        return Unknown(k);
    }
    static std::string Named(const char* what, int a, int b, int c) {
        std::string s = std::string(what) + "(" + std::to_string(a) + ", " + std::to_string(b);
        if (c >= 0) s += ", " + std::to_string(c);
        return s + ")";
    }

    void RimPoint(int t, int e) {
        FigureStep s;
        s.kind = FigureStepKind::RimPoint;
        s.t = t;
        s.e = e;
        s.name = Named("RimPoint", t, e, -1);
        s.in[0] = Of(B, e);
        s.inputs = 1;
        X[t] = Output("X", t, s);
        Y[t] = Output("Y", t, s);
        system.steps.push_back(s);
    }
    void LevelLine(int e, int t) {
        FigureStep s;
        s.kind = FigureStepKind::LevelLine;
        s.e = e;
        s.t = t;
        s.name = Named("LevelLine", e, t, -1);
        s.in = {Of(X, t), Of(Y, t)};
        s.inputs = 2;
        B[e] = Output("B", e, s);
        turned[e] = false;
        system.steps.push_back(s);
    }
    void LineThrough(int e, int t1, int t2) {
        FigureStep s;
        s.kind = FigureStepKind::LineThrough;
        s.e = e;
        s.t = t1;
        s.t2 = t2;
        s.name = Named("LineThrough", e, t1, t2);
        s.in = {Of(X, t1), Of(Y, t1), Of(X, t2), Of(Y, t2)};
        s.inputs = 4;
        // The outputs are angle first, then B, whereas Cross takes B first, then the angle.
        // LineDerivatives has to swap them for CurveOf.
        Fi[e] = Output("Fi", e, s);
        B[e] = Output("B", e, s);
        turned[e] = true;
        system.steps.push_back(s);
    }
    void Cross(int t, int e1, int e2) {
        FigureStep s;
        s.kind = FigureStepKind::Cross;
        s.t = t;
        s.e = e1;
        s.e2 = e2;
        s.name = Named("Cross", t, e1, e2);
        s.circle = e1 == 0 || e1 == 34;
        // The circle has no entry in `turned`, and its input slots are filled with the constants 1
        // and 0, which the evaluation ignores.
        s.turned1 = !s.circle && turned[e1];
        s.turned2 = turned[e2];
        s.in = {s.circle ? Constant(1) : Of(B, e1), s.circle ? Constant(0) : Of(Fi, e1), Of(B, e2), Of(Fi, e2)};
        s.inputs = 4;
        X[t] = Output("X", t, s);
        Y[t] = Output("Y", t, s);
        system.steps.push_back(s);
    }
};

template <class Real>
struct Conic {
    Real A, H, C;
};

// The curve has half-axis R along direction F and half-axis b across it. A level line is the case
// F = 0, where H is exactly zero and no sine or cosine is needed: R = 2 and b = 0.5 give A = 0.25,
// H = 0, C = 4. Since b enters squared, its sign is lost, and the point and line numbers decide
// the signs of the results.
template <class Real>
Conic<Real> ConicOf(const Real& b, const Real& F, bool turned, const Real& R) {
    const Real one(1), iR = one / R, ib = one / b;
    if (!turned) return Conic<Real>{iR * iR, Real(0), ib * ib};
    const Real cF = Cos(F), sF = Sin(F);
    const Real a1 = cF / R, a2 = sF / b, c1 = sF / R, c2 = cF / b;
    return Conic<Real>{a1 * a1 + a2 * a2, Sin(Real(2) * F) * (iR * iR - ib * ib), c1 * c1 + c2 * c2};
}

// Two such curves meet in two pairs of opposite points. These points take the pair with the larger
// |y|, the others the smaller.
bool TakesFarPair(int t, int e2) {
    switch (t) {
        case 8: case 9: case 13: case 23: case 25: case 26: return true;
        case 16: return e2 == 8;
        default: return false;
    }
}

template <class Real>
void Evaluate(const FigureStep& s, const Real in[4], const Real& R, Real out[2]) {
    const Real zero(0), one(1), two(2), four(4);
    switch (s.kind) {
        case FigureStepKind::RimPoint: {
            SetConstructionContext("RimPoint", s.t, s.e, -1);
            const Real& b = in[0];
            const Real iR = one / R;
            // Puts x^2 = 1 - y^2 into the level line's equation. With b = 0.5 and R = 2, y^2 =
            // 0.75 / 3.75 = 0.2, so the point is about (0.894, 0.447).
            const Real y = Sqrt((one - iR * iR) / (one / b / b - iR / R));
            out[0] = Sqrt(one - y * y);
            // Lines from 10 on have their rim point below the x axis.
            out[1] = s.e > 9 ? -y : y;
            return;
        }
        case FigureStepKind::LevelLine: {
            SetConstructionContext("LevelLine", s.e, s.t, -1);
            const Real xr = in[0] / R;
            out[0] = Sqrt(in[1] * in[1] / (one - xr * xr));
            return;
        }
        case FigureStepKind::LineThrough: {
            SetConstructionContext("LineThrough", s.e, s.t, s.t2);
            const Real pi4 = Pi(zero) / four;
            const Real c = Cos(pi4), sn = Sin(pi4);
            const Real &x1 = in[0], &x2 = in[2];
            const Real y1 = Abs(in[1]), y2 = Abs(in[3]);
            // Coordinates in axes turned by 45 degrees; the pi4 added to the angle below turns the
            // result back.
            const Real xi1 = y1 * sn + x1 * c, eta1 = y1 * c - x1 * sn;
            const Real xi2 = y2 * sn + x2 * c, eta2 = y2 * c - x2 * sn;
            const Real RR = R * R, halfRR = RR / two;
            const Real xi1s = xi1 * xi1, eta1s = eta1 * eta1, xi2s = xi2 * xi2, eta2s = eta2 * eta2;
            const Real P = halfRR * (eta1s + xi1s - eta2s - xi2s);
            const Real Q = xi1 * eta1 * (xi2s + eta2s - RR) - xi2 * eta2 * (xi1s + eta1s - RR);
            const Real T = halfRR * (eta1s - xi1s - eta2s + xi2s) - xi2s * eta1 * eta1 + xi1s * eta2 * eta2;
            const Real aT = Abs(T), w = Sqrt(Q * Q + T * T - P * P);
            const Real angle = ArcTan((aT * w - P * Q) / Abs(Q * w + P * aT)) / two + pi4;
            const Real F = s.e < 10 ? -angle : angle;
            const Real cF = Cos(F), sF = Sin(F);
            const Real across = in[3] * cF - x2 * sF;
            const Real along = (x2 * cF + in[3] * sF) / R;
            out[0] = F;
            out[1] = Sqrt(across * across / (one - along * along));
            // Solves along^2 + (across / B)^2 = 1 for B, so point t2 alone fixes B once the angle
            // is known.
            return;
        }
        case FigureStepKind::Cross: {
            SetConstructionContext("Cross", s.t, s.e, s.e2);
            const Conic<Real> first = s.circle ? Conic<Real>{one, zero, one} : ConicOf(in[0], in[1], s.turned1, R);
            const Conic<Real> second = ConicOf(in[2], in[3], s.turned2, R);
            const Real &A1 = first.A, &H1 = first.H, &C1 = first.C;
            const Real &A2 = second.A, &H2 = second.H, &C2 = second.C;
            const Real D1 = A1 * C2 - A2 * C1;
            const Real D2 = H1 * A2 - H2 * A1;
            // Eliminating x^2 from both equations gives x = p y + q / y. Put back into the first
            // curve, this leaves m2 y^4 + m1 y^2 + m0 = 0.
            const Real p = D1 / D2, q = (A2 - A1) / D2;
            const Real m2 = A1 * p * p + H1 * p + C1;
            const Real m1 = H1 * q + two * A1 * p * q - one;
            const Real m0 = A1 * q * q;
            const Real h = one - H1 * q;
            // This is the root of m1^2 - 4 m2 m0 with the terms in p^2 already cancelled by hand.
            const Real w = Sqrt(h * h - four * A1 * q * (p + C1 * q));
            // m0 = A1 q^2 vanishes with q; the nearer pair would then sit at y = 0, where q / y
            // has no value.
            if (m1 >= zero || m0 <= zero) throw Undecided("a crossing's second root is not real");
            // With m1 negative, w - m1 adds two positive numbers. Writing the smaller root as 2 m0
            // / (w - m1) avoids the cancelling difference -m1 - w.
            Real y = TakesFarPair(s.t, s.e2) ? Sqrt((w - m1) / two / m2) : Sqrt(two * m0 / (w - m1));
            // Points numbered above 20 lie below the x axis. Flipping y before x is computed flips
            // x too, which gives the opposite point on both curves.
            if (s.e != 0 && s.t > 20) y = -y;
            out[0] = p * y + q / y;  // the crossing's x; the construction keeps its size
            out[1] = y;
            return;
        }
    }
}

template <class Real>
void EvaluateAny(const FigureStep& s, const Real in[4], const Real& R, Real out[2]) {
    Evaluate(s, in, R, out);
    // Kept apart from Evaluate so that CrossingSide can still see the sign of x.
    if (s.kind == FigureStepKind::Cross) out[0] = Abs(out[0]);
}

// The curve of a crossing's input line (or the outer circle) as A X^2 + H X Y
// + C Y^2 = 1, with the derivatives of A, H, C in the line's B (slot 0), its
// angle (slot 1) and R (slot 2).
Conic<Jet<Ball>> CurveOf(bool circle, bool turned, const Ball& b, const Ball& F, const Ball& R) {
    using J = Jet<Ball>;
    if (circle) return Conic<J>{J(1), J(0), J(1)};
    return ConicOf(J::Variable(b, 0), J::Variable(F, 1), turned, J::Variable(R, 2));
}

}  // namespace

const FigureSystem& TheFigureSystem() {
    // Built on the first call and shared from then on; the reference stays valid until the program
    // ends.
    static const FigureSystem system = Builder().system;
    return system;
}

// The arrays have fixed sizes, but RimPoint and LevelLine read just their own inputs, and
// LevelLine writes out[0] alone.
void EvaluateStep(const FigureStep& s, const Ball in[4], const Ball& R, Ball out[2]) { EvaluateAny(s, in, R, out); }

void EvaluateStep(const FigureStep& s, const Jet<Ball> in[4], const Jet<Ball>& R, Jet<Ball> out[2]) {
    EvaluateAny(s, in, R, out);
}

void EvaluateStep(const FigureStep& s, const SecondJet<Ball> in[4], const SecondJet<Ball>& R,
                  SecondJet<Ball> out[2]) {
    EvaluateAny(s, in, R, out);
}

int CrossingSide(const FigureStep& s, const Ball in[4], const Ball& R) {
    Ball out[2];
    Evaluate(s, in, R, out);
    return SignOf(out[0]);
}

bool CrossingDerivatives(const FigureStep& s, const Ball in[4], const Ball out[2], const Ball& R, int side,
                         Ball d[2][5]) {
    const Conic<Jet<Ball>> k1 = CurveOf(s.circle, s.turned1, in[0], in[1], R);
    const Conic<Jet<Ball>> k2 = CurveOf(false, s.turned2, in[2], in[3], R);
    // out[0] is |x|, and (|x|, y) need not lie on the curves. Restoring the sign gives the real
    // crossing, where the equations and their gradients hold.
    const Ball x = side < 0 ? -out[0] : out[0], &y = out[1];
    const Ball xx = x * x, xy = x * y, yy = y * y;
    // The curves' gradients in the point and their derivatives in (B, angle, R).
    const Ball e1x = Ball(2) * k1.A.v * x + k1.H.v * y, e1y = k1.H.v * x + Ball(2) * k1.C.v * y;
    const Ball e2x = Ball(2) * k2.A.v * x + k2.H.v * y, e2y = k2.H.v * x + Ball(2) * k2.C.v * y;
    Ball e1[3], e2[3];
    for (int k = 0; k < 3; ++k) {
        e1[k] = k1.A.d[k] * xx + k1.H.d[k] * xy + k1.C.d[k] * yy;
        e2[k] = k2.A.d[k] * xx + k2.H.d[k] * xy + k2.C.d[k] * yy;
    }
    const Ball det = e1x * e2y - e1y * e2x;
    // If the determinant's ball contains zero, the curves may touch and the division would bound
    // nothing; d is left unwritten.
    if (!(det > Ball(0)) && !(det < Ball(0))) return false;
    // (dx, dy) = -E_P^-1 E_u: curve 1 moves with inputs 0, 1, curve 2 with
    // inputs 2, 3, both with R.
    const auto solve = [&](const Ball& u1, const Ball& u2, Ball& dx, Ball& dy) {
        dx = (e1y * u2 - e2y * u1) / det;
        dy = (e2x * u1 - e1x * u2) / det;
    };
    const Ball zero(0);
    Ball dx[5], dy[5];
    solve(e1[0], zero, dx[0], dy[0]);
    solve(e1[1], zero, dx[1], dy[1]);
    solve(zero, e2[0], dx[2], dy[2]);
    solve(zero, e2[1], dx[3], dy[3]);
    solve(e1[2], e2[2], dx[4], dy[4]);
    for (int k = 0; k < 5; ++k) {
        // The output is |x|, so its derivatives change sign along with x; those of y do not.
        d[0][k] = side < 0 ? -dx[k] : dx[k];
        d[1][k] = dy[k];
    }
    return true;
}

bool RimDerivatives(const FigureStep&, const Ball in[4], const Ball out[2], const Ball& R, Ball d[2][5]) {
    // The right end of a level line on the outer circle: the crossing of the
    // circle with that line, with X >= 0.
    FigureStep crossing;
    crossing.kind = FigureStepKind::Cross;
    crossing.circle = true;
    const Ball asCrossing[4] = {Ball(1), Ball(0), in[0], Ball(0)};
    Ball e[2][5];
    if (!CrossingDerivatives(crossing, asCrossing, out, R, 1, e)) return false;
    for (int o = 0; o < 2; ++o) {
        // The level line is the second curve, so its B sits in column 2. For B = 0.5 and R = 2 the
        // determinant is 15xy = 6, and dY/dB = 6.4x / 6, about 0.954.
        d[o][0] = e[o][2];
        d[o][1] = d[o][2] = d[o][3] = Ball(0);
        d[o][4] = e[o][4];
    }
    return true;
}

bool LineDerivatives(const FigureStep& s, const Ball in[4], const Ball out[2], const Ball& R, Ball d[2][5]) {
    // The angle is that of the curve through (x, |y|) of both points, turned
    // to F = -angle (its mirror image in the x axis) below line 10: that
    // curve holds (x, y) of each point whose y has the sign F makes, and
    // every point on the axis. B is then made from point t2 as it is, so the
    // curve is the line through both points exactly when both are such
    // points; elsewhere it is not, and nothing is claimed here.
    const int side = s.e < 10 ? -1 : 1;
    const auto sign = [](const Ball& v) { return arb_is_positive(v.get()) ? 1 : arb_is_negative(v.get()) ? -1 : 0; };
    // Decided from how the step was built, not from the ball: a constant X of 0 is exact, while a
    // computed X that merely contains zero does not count.
    const auto onAxis = [&s](int i) { return s.in[i].unknown < 0 && s.in[i].constant == 0; };
    if ((!onAxis(0) && sign(in[1]) != side) || (!onAxis(2) && sign(in[3]) != side)) return false;
    const Conic<Jet<Ball>> k = CurveOf(false, true, out[1], out[0], R);
    const Ball &x1 = in[0], &y1 = in[1], &x2 = in[2], &y2 = in[3];
    const Ball two(2);
    // The curve's equation at each point, its derivatives in the point and
    // in (B, F, R).
    const auto at = [&](const Ball& x, const Ball& y, Ball& ex, Ball& ey, Ball e[3]) {
        ex = two * k.A.v * x + k.H.v * y;
        ey = k.H.v * x + two * k.C.v * y;
        const Ball xx = x * x, xy = x * y, yy = y * y;
        for (int j = 0; j < 3; ++j) e[j] = k.A.d[j] * xx + k.H.d[j] * xy + k.C.d[j] * yy;
    };
    Ball e1x, e1y, e2x, e2y, e1[3], e2[3];
    at(x1, y1, e1x, e1y, e1);
    at(x2, y2, e2x, e2y, e2);
    const Ball det = e1[1] * e2[0] - e1[0] * e2[1];  // in (F, B)
    if (!arb_is_positive(det.get()) && !arb_is_negative(det.get())) return false;
    const Ball zero(0);
    // Each point moves its own equation only, while R moves both. Solving the pair for (F, B)
    // fills row 0 with the angle's derivatives and row 1 with those of B.
    const Ball u1[5] = {e1x, e1y, zero, zero, e1[2]}, u2[5] = {zero, zero, e2x, e2y, e2[2]};
    for (int j = 0; j < 5; ++j) {
        d[0][j] = (e1[0] * u2[j] - e2[0] * u1[j]) / det;
        d[1][j] = (e2[1] * u1[j] - e1[1] * u2[j]) / det;
    }
    return true;
}

bool ImplicitDerivatives(const FigureStep& s, const Ball in[4], const Ball out[2], const Ball& R,
                         const Ball inCentre[4], const Ball& Rmid, Ball d[2][5]) {
    switch (s.kind) {
        // The side is read at the centre of the inputs, where x is more sharply known than over
        // the whole ball; d then covers the full inputs.
        case FigureStepKind::Cross: return CrossingDerivatives(s, in, out, R, CrossingSide(s, inCentre, Rmid), d);
        case FigureStepKind::LineThrough: return LineDerivatives(s, in, out, R, d);
        case FigureStepKind::RimPoint: return RimDerivatives(s, in, out, R, d);
        // No implicit form is offered for a level line, so the caller gets false and must
        // differentiate another way.
        case FigureStepKind::LevelLine: return false;
    }
    return false;
}

}  // namespace tavrim::exact
