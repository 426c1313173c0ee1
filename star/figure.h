// The Star's constructions and stages, written once for every number type.
//
// A model gives the figure its numbers and its store: the 80-bit Star
// (star/figure80.h) keeps them in a StarState, as 80-bit reals whose faults
// are named at the failing operation, with the current registers, the
// ellipse coefficients and the per-line memos, and runs the nested search
// at each level; the exact Stars
// (exact/star_geometry.h) keep them in a figure of their own number type
// and evaluate each level once. Every formula, its order of operations and
// every sign rule are here and nowhere else.
//
// What a model provides (M is the model, N its number type):
//   N, and kBallForms: the forms of LineThrough and Cross with the
//     cancellations worked out, for numbers whose width grows with each use
//   X(t), Y(t), B(e), Fi(e) and SetX, SetY, SetB, SetFi: the figure
//   Planar(), R(), Rc(), MinusRc(), RcSquared(), Whole(): the settings; without Whole()
//     only what the residuals depend on is built
//   Zero(), One(), Two(), Four(), Pi4(), CosPi4(), SinPi4(): constants
//   Minus(v): a sign change (a subtraction from zero in 80 bits)
//   SetCurE, SetCurT, SetCurE2: the current registers
//   Coefficients(e): the ellipse coefficients of line e, where kept
//   Turned(e): line e has a new angle
//   CosSin(e, c, s), Sin2F(e), ArcSin(e, S), InvRSquared(): the values of
//     line e's current angle and of R, remembered where that pays
//   RememberedConic(e, k): true and line e's conic when remembered
//   Solve(level): the search of a level, or one run of its stage
//   Resid(level, r): the residual a level's stage leaves
//   Stage(k): a stage starts (for counting)
//   Context(name, a, b, c), Undecidable(why): what an evaluation that cannot
//     decide reports
// and, where it judges a construction as a whole rather than each operation:
//   Guarded(writes, steps): runs steps(figure) for a figure of its own and,
//     if that faulted anywhere, undoes the fields named by writes and runs
//     steps again on a figure whose every operation is checked
#pragma once

#include "num/checked80.h"

namespace tavrim {

// The point and the line whose fields a construction writes (0: none),
// besides the current registers; one that writes a point may write B[34]
// too, one that writes neither writes Resid.
struct ConstructionWrites {
    int t = 0;
    int e = 0;
};

template <class Num>
struct ConicOf {  // A*x^2 + H*x*y + C*y^2 = 1
    Num A, H, C;
};

template <class Model>
class StarFigure {
public:
    using Num = typename Model::Num;
    using Conic = ConicOf<Num>;

    explicit StarFigure(Model& model) : m_(model) {}

    // The constructions and the residuals of the stages, each run through
    // Construction; the steps themselves follow them.
    void AxisCross(int t, int e) {
        Construction({t, 0}, [=](auto& f) { f.AxisCrossSteps(t, e); });
    }
    void LevelLine(int e, int t) {
        Construction({0, e}, [=](auto& f) { f.LevelLineSteps(e, t); });
    }
    void RimPoint(int t, int e) {
        Construction({t, 0}, [=](auto& f) { f.RimPointSteps(t, e); });
    }
    void LineThrough(int e, int t1, int t2) {
        Construction({0, e}, [=](auto& f) { f.LineThroughSteps(e, t1, t2); });
    }
    void Cross(int t, int e1, int e2) {
        Construction({t, 0}, [=](auto& f) { f.CrossSteps(t, e1, e2); });
    }
    void CircleCross(int t, int e1, int e2) {
        Construction({t, 0}, [=](auto& f) { f.CircleCrossSteps(t, e1, e2); });
    }
    void CoeffsFor(int e) {
        Construction({0, e}, [=](auto& f) { f.CoeffsForSteps(e); });
    }
    void Tangency() {
        Construction({0, 0}, [](auto& f) { f.TangencySteps(); });
    }
    void Gap(int level, int t1, int t2) {
        Construction({0, 0}, [=](auto& f) { f.GapSteps(level, t1, t2); });
    }

    // where line e meets the x axis (planar mode)
    void AxisCrossSteps(int t, int e) {
        m_.Context("AxisCross", t, e, -1);
        m_.SetX(t, m_.Minus(m_.B(e) / m_.Fi(e)));
        m_.SetY(t, m_.Zero());
    }

    // level line e through point t
    void LevelLineSteps(int e, int t) {
        m_.Context("LevelLine", e, t, -1);
        m_.SetCurT(t);
        m_.SetCurE(e);
        if (m_.Planar()) {
            m_.SetB(e, m_.Y(t));
        } else {
            const Num yy = m_.Y(t) * m_.Y(t);
            const Num xr = m_.X(t) / m_.R();
            m_.SetB(e, Sqrt(yy / (m_.One() - xr * xr)));
        }
        m_.Coefficients(e);
    }

    // the right-hand end of level line e on the outer circle
    void RimPointSteps(int t, int e) {
        m_.Context("RimPoint", t, e, -1);
        m_.SetCurT(t);
        m_.SetCurE(e);
        const auto& b = m_.B(e);
        if (m_.Planar()) {
            m_.SetX(t, Sqrt(m_.One() - b * b));
            m_.SetY(t, b);
            return;
        }
        const Num rcR = m_.Rc() / m_.R();
        const Num num = m_.One() - rcR * rcR;
        const Num den = m_.One() / b / b - m_.One() / m_.R() / m_.R();
        const Num y = Sqrt(num / den);
        m_.SetY(t, y);
        m_.SetX(t, Sqrt(m_.RcSquared() - y * y));
        if (e > 9) m_.SetY(t, m_.Minus(y));
    }

    // the semi-axis b of line e (at its angle Fi) through point t
    void FitB(int e, int t) {
        const auto& x = m_.X(t);
        const auto& y = m_.Y(t);
        Num cF, sF;
        m_.CosSin(e, cF, sF);
        const Num across = y * cF - x * sF;
        const Num n = across * across;
        const Num along = (x * cF + y * sF) / m_.R();
        const Num d = m_.One() - along * along;
        m_.SetB(e, Sqrt(n / d));
    }

    // line e through points t1 and t2
    void LineThroughSteps(int e, int t1, int t2) {
        m_.Context("LineThrough", e, t1, t2);
        m_.SetCurE(e);
        m_.SetCurT(t1);
        m_.SetCurE2(t2);
        if (m_.Planar()) {
            const Num slope = (m_.Y(t1) - m_.Y(t2)) / (m_.X(t1) - m_.X(t2));
            m_.SetFi(e, slope);
            m_.SetB(e, m_.Y(t1) - slope * m_.X(t1));
            return;
        }
        const Num c = m_.CosPi4(), s = m_.SinPi4();
        // Fold each point into the upper half plane and turn it by -45 degrees.
        const auto& x1 = m_.X(t1);
        const Num y1 = Abs(m_.Y(t1));
        const Num xi1 = y1 * s + x1 * c;
        const Num eta1 = y1 * c - x1 * s;
        m_.SetCurT(t2);
        const auto& x2 = m_.X(t2);
        const Num y2 = Abs(m_.Y(t2));
        const Num xi2 = y2 * s + x2 * c;
        const Num eta2 = y2 * c - x2 * s;

        const Num RR = m_.R() * m_.R();
        const Num halfRR = RR / m_.Two();
        const Num xi1s = xi1 * xi1, eta1s = eta1 * eta1, xi2s = xi2 * xi2, eta2s = eta2 * eta2;
        const Num P = halfRR * (eta1s + xi1s - eta2s - xi2s);
        const Num Q = xi1 * eta1 * (xi2s + eta2s - RR) - xi2 * eta2 * (xi1s + eta1s - RR);
        const Num T = halfRR * (eta1s - xi1s - eta2s + xi2s) - xi2s * eta1 * eta1 + xi1s * eta2 * eta2;

        Num angle;
        if constexpr (Model::kBallForms) {
            // The same angle with the cancellations worked out by hand:
            // k1^2 - 4 k2 k0 = 4 T^2 (Q^2 + T^2 - P^2), and
            // 1 - S^2 = ((Q s + P |T|) / (Q^2 + T^2))^2 with s^2 = Q^2 + T^2 - P^2.
            // Over a ball the plain form loses its width many times over.
            const Num aT = Abs(T), root = Sqrt(Q * Q + T * T - P * P);
            angle = ArcTan((aT * root - P * Q) / Abs(Q * root + P * aT)) / m_.Two() + m_.Pi4();
        } else {
            const Num k2 = Q * Q + T * T;
            const Num k1 = m_.Two() * P * Q;
            const Num k0 = P * P - T * T;
            const Num w = Sqrt(k1 * k1 - m_.Four() * k2 * k0);
            // Both roots of k2 S^2 + k1 S + k0, the larger kept.
            const Num minusK1 = m_.Minus(k1);
            const Num lower = (minusK1 - w) / m_.Two() / k2;
            const Num upper = (minusK1 + w) / m_.Two() / k2;
            const Num S = upper > lower ? upper : lower;
            angle = m_.ArcSin(e, S) / m_.Two() + m_.Pi4();
        }
        m_.SetFi(e, e < 10 ? m_.Minus(angle) : angle);
        m_.Turned(e);
        FitB(e, t2);
        m_.Coefficients(e);
    }

    // a meeting point of lines e1 and e2; e1 = 0 or 34 is the outer circle
    void CrossSteps(int t, int e1, int e2) {
        m_.Context("Cross", t, e1, e2);
        m_.SetCurT(t);
        m_.SetCurE(e1);
        m_.SetCurE2(e2);
        if (m_.Planar()) {
            const Num x = (m_.B(e1) - m_.B(e2)) / (m_.Fi(e2) - m_.Fi(e1));
            m_.SetX(t, x);
            m_.SetY(t, m_.Fi(e1) * x + m_.B(e1));
            return;
        }
        Conic first;
        if (e1 == 0 || e1 == 34) {
            // The outer circle: Fi[34] is never written, so its conic is x^2 + y^2 = 1.
            m_.SetCurE(34);
            m_.SetB(34, m_.One());
            first = Conic{m_.One(), m_.Zero(), m_.One()};
        } else {
            first = ConicOfLine(e1);
        }
        m_.SetCurE(e2);
        const Conic second = ConicOfLine(e2);
        const Num &A1 = first.A, &H1 = first.H, &C1 = first.C;
        const Num &A2 = second.A, &H2 = second.H, &C2 = second.C;

        // Eliminating x^2 and the constant gives D2*x*y - D1*y^2 = A2 - A1,
        // so every meeting point has x = p*y + q/y.
        const Num D1 = A1 * C2 - A2 * C1;
        const Num D2 = H1 * A2 - H2 * A1;
        const Num p = D1 / D2;
        const Num q = (A2 - A1) / D2;
        const Num m2 = A1 * p * p + H1 * p + C1;
        const Num m1 = H1 * q + m_.Two() * A1 * p * q - m_.One();
        const Num m0 = A1 * q * q;

        Num y;
        if constexpr (Model::kBallForms) {
            // The same crossing with the cancellations worked out by hand:
            // m1^2 - 4 m2 m0 = (1 - H1 q)^2 - 4 A1 q (p + C1 q). Both roots
            // exist when m1 < 0 and m0 > 0 (m2 > 0, the conic being an
            // ellipse); the smaller is then 2 m0 / (w - m1) by Vieta, and the
            // larger the far one.
            const Num h = m_.One() - H1 * q;
            const Num w = Sqrt(h * h - m_.Four() * A1 * q * (p + C1 * q));
            if (m1 >= m_.Zero() || m0 <= m_.Zero()) m_.Undecidable("a crossing's second root is not real");
            y = TakesFarPair(t, e2) ? Sqrt((w - m1) / m_.Two() / m2) : Sqrt(m_.Two() * m0 / (w - m1));
        } else {
            const Num w = Sqrt(m1 * m1 - m_.Four() * m2 * m0);
            const Num yPlus = Sqrt((w - m1) / m_.Two() / m2);
            const Num yMinus = Sqrt((m_.Minus(w) - m1) / m_.Two() / m2);
            if (TakesFarPair(t, e2)) {
                y = yPlus >= yMinus ? yPlus : yMinus;
            } else {
                y = yPlus <= yMinus ? yPlus : yMinus;
            }
        }
        if (e1 != 0 && t > 20) y = m_.Minus(y);
        m_.SetY(t, y);
        if (y != m_.Zero()) m_.SetX(t, Abs(p * y + q / y));
    }

    // the meeting point of line e2 with the outer circle
    void CircleCrossSteps(int t, int e1, int e2) {
        if (!m_.Planar()) {
            CrossSteps(t, e1, e2);
            return;
        }
        m_.Context("CircleCross", t, e1, e2);
        m_.SetCurE(e2);
        m_.SetCurT(t);
        const auto& F = m_.Fi(e2);
        const auto& b = m_.B(e2);
        const Num a = F * F + m_.One();
        const Num k = F * m_.Two() * b;
        const Num c = b * b - m_.One();
        const Num root = Sqrt(k * k - m_.Four() * a * c);
        const Num x = (root + m_.Minus(k)) / m_.Two() / a;
        m_.SetX(t, x);
        m_.SetY(t, F * x + b);
    }

    // Level 1, B[3]: line 14 touches the inner circle.
    void Stage1() {
        m_.Stage(1);
        m_.SetB(11, m_.B(3));
        if (m_.Planar()) m_.SetB(11, m_.Minus(m_.B(11)));
        StageBase();
        m_.Solve(2);
        if (m_.Whole()) Cross(18, 8, 16);
        Cross(15, 14, 9);
        LevelLine(5, 15);
        m_.SetY(14, m_.B(5));
        if (m_.Whole()) {
            // Point 16: the crossing of line 5 with line 8 or line 16, whichever
            // is nearer the axis, always with the ordinate of the crossing with line 8.
            Cross(16, 5, 8);
            m_.SetX(40, m_.X(16));
            m_.SetY(40, m_.Y(16));
            Cross(16, 5, 16);
            if (m_.X(16) > m_.X(40)) m_.SetX(16, m_.X(40));
            m_.SetY(16, m_.Y(40));
            Cross(19, 7, 17);
            Cross(20, 6, 18);
            LineThrough(15, 24, 16);
        }
        if (m_.Planar() && m_.Whole()) {
            AxisCross(35, 14);
            AxisCross(36, 9);
            AxisCross(37, 8);
            AxisCross(38, 7);
        }
        Tangency();
    }

    // Level 1's residual: line 14 against the inner circle.
    void TangencySteps() {
        if (m_.Planar()) {
            // Height of line 5 minus the distance of line 14 from the centre.
            m_.Context("the tangency of line", 14, -1, -1);
            const auto& b14 = m_.B(14);
            const auto& f14 = m_.Fi(14);
            const Num bb = b14 * b14;
            const Num dist = Sqrt(bb / (f14 * f14 + m_.One()));
            m_.Resid(1, m_.Y(14) - dist);
        } else {
            // B[14], the second semi-axis, is the ellipse's least distance from the centre.
            m_.Resid(1, m_.Y(14) - m_.B(14));
        }
    }

    // The ellipse coefficients of a line whose B a stage has just set itself.
    void CoeffsForSteps(int e) {
        m_.SetCurE(e);
        m_.Coefficients(e);
    }

    // A level's residual: the height of point t1 less that of point t2.
    void GapSteps(int level, int t1, int t2) { m_.Resid(level, m_.Y(t1) - m_.Y(t2)); }

    // The part of level 1 before level 2.
    void StageBase() {
        m_.SetY(7, m_.B(3));
        m_.SetY(24, m_.Minus(m_.B(11)));
        if (m_.Planar()) m_.SetY(24, m_.Minus(m_.Y(24)));
        CoeffsFor(3);
        CoeffsFor(11);
        RimPoint(10, 3);
        RimPoint(27, 11);
        m_.SetY(1, m_.Rc());
        m_.SetY(33, m_.MinusRc());
        LineThrough(6, 1, 27);
        LineThrough(18, 33, 10);
        Cross(9, 3, 6);
        Cross(26, 18, 11);
        m_.Solve(4);
        Cross(29, 9, 18);
        LevelLine(12, 29);
        m_.SetY(28, m_.Minus(m_.B(12)));
        if (m_.Planar()) m_.SetY(28, m_.Minus(m_.Y(28)));
    }

    // Level 4, Y[31]: lines 9 and 13 meet on the outer circle.
    void Stage4() {
        m_.Stage(4);
        m_.SetB(13, m_.Minus(m_.Y(31)));
        if (m_.Planar()) m_.SetB(13, m_.Minus(m_.B(13)));
        CoeffsFor(13);
        LineThrough(17, 31, 9);
        Cross(25, 11, 17);
        LineThrough(9, 7, 25);
        RimPoint(32, 13);
        CircleCross(40, 34, 9);
        Gap(4, 32, 40);
    }

    // Level 2, B[10]: lines 9, 10 and 16 pass through one point.
    void Stage2() {
        m_.Stage(2);
        m_.Solve(3);
        Cross(5, 14, 6);
        LevelLine(2, 5);
        m_.SetY(4, m_.B(2));
        if (m_.Whole()) {
            Cross(30, 12, 7);
            Cross(6, 2, 17);
        }
        CoeffsFor(10);
        Cross(22, 10, 9);
        Cross(23, 10, 17);
        LineThrough(8, 23, 4);
        Cross(12, 8, 14);
        LevelLine(4, 12);
        if (m_.Whole()) m_.SetY(11, m_.B(4));
        Cross(13, 4, 7);
        LineThrough(16, 28, 13);
        Cross(35, 9, 16);
        Gap(2, 35, 22);
    }

    // Level 3, Y[2]: lines 1 and 14 meet on the outer circle.
    void Stage3() {
        m_.Stage(3);
        m_.SetY(21, m_.Minus(m_.B(10)));
        if (m_.Planar()) m_.SetY(21, m_.Minus(m_.Y(21)));
        m_.SetB(1, m_.Y(2));
        CoeffsFor(1);
        LineThrough(7, 2, 26);
        Cross(8, 3, 7);
        LineThrough(14, 21, 8);
        RimPoint(3, 1);
        CircleCross(40, 0, 14);
        Gap(3, 3, 40);
    }

private:
    // Runs a construction's steps as they stand, or through a model that
    // judges them as a whole.
    template <class Steps>
    void Construction(ConstructionWrites writes, Steps steps) {
        if constexpr (requires { m_.Guarded(writes, steps); }) {
            m_.Guarded(writes, steps);
        } else {
            steps(*this);
        }
    }

    // Points whose Cross takes the pair of meeting points farther from the x axis.
    static bool TakesFarPair(int t, int e2) {
        switch (t) {
            case 8: case 9: case 13: case 23: case 25: case 26: return true;
            case 16: return e2 == 8;
            default: return false;
        }
    }

    // The conic of line e at its angle F and semi-axis b, with r = R; most
    // lines crossed were just given their ellipse coefficients, which
    // remember this conic too where the model keeps them.
    Conic ConicOfLine(int e) {
        Conic k;
        if (m_.RememberedConic(e, k)) return k;
        const auto& b = m_.B(e);
        Num cF, sF;
        m_.CosSin(e, cF, sF);
        const Num a1 = cF / m_.R(), a2 = sF / b;
        k.A = a1 * a1 + a2 * a2;
        const Num sin2F = m_.Sin2F(e);
        const Num invR2 = m_.InvRSquared();
        const Num ib = m_.One() / b;
        k.H = sin2F * (invR2 - ib * ib);
        const Num c1 = sF / m_.R(), c2 = cF / b;
        k.C = c1 * c1 + c2 * c2;
        return k;
    }

    Model& m_;
};

}  // namespace tavrim
