// The Star's constructions and stages written once for any real type: long
// double, MpReal at any precision, Jet<MpReal> for Newton's method, and
// Jet<Ball> for proofs. The real type is named once, as the template
// parameter; every formula below is the same for all of them.
//
// With the four free parameters fixed, one pass through the stages builds
// the whole figure and leaves the four closing residuals: r[0] of level 1
// (line 14 touches the inner circle), r[1] of level 2 (lines 9, 10 and 16
// meet in one point), r[2] of level 3 (lines 1 and 14 meet on the outer
// circle) and r[3] of level 4 (lines 9 and 13 meet on the outer circle). The
// Star is the root of these four functions of (B[3], B[10], Y[2], Y[31]).
#pragma once

#include "exact/ball.h"
#include "exact/jet.h"

#include <type_traits>

namespace tavrim::exact {

inline constexpr int kFigureSize = 51;  // points and lines are numbered 1..50

// Balls, and derivatives over balls, take some formulas in an equivalent
// form with the cancellations worked out: a ball's width grows with every
// use of a quantity, where the errors of floating point partly cancel.
template <class Real>
inline constexpr bool kBallBased = std::is_same_v<Real, Ball> || std::is_same_v<Real, Jet<Ball>>;

// The Star's free parameters in the order of the search levels.
enum Parameter { kB3 = 0, kB10 = 1, kY2 = 2, kY31 = 3 };

template <class Real>
struct Figure {
    Real X[kFigureSize], Y[kFigureSize], B[kFigureSize], Fi[kFigureSize];
};

template <class Real>
class StarGeometry {
public:
    // R > 1 on a sphere; `planar` for straight lines (R is then not used).
    // Without `wholeFigure`, only the points and lines that the residuals
    // depend on are built (the proofs need nothing else, and the rest
    // includes a crossing on the x axis that a ball cannot decide).
    StarGeometry(const Real& R, bool planar, bool wholeFigure = true)
        : R_(R), planar_(planar), whole_(wholeFigure), zero_(0), one_(1), two_(2), four_(4) {
        if (!planar_) {
            pi4_ = Pi(zero_) / four_;
            cosPi4_ = Cos(pi4_);
            sinPi4_ = Sin(pi4_);
        }
    }

    // Builds the figure at the parameters p and writes the four residuals.
    void Close(const Real p[4], Real r[4]) {
        Figure<Real>& f = fig;
        for (int i = 0; i < kFigureSize; ++i) {
            f.X[i] = f.Y[i] = f.B[i] = f.Fi[i] = zero_;
            turned_[i] = false;
        }
        f.B[3] = p[kB3];
        f.B[10] = p[kB10];
        f.Y[2] = p[kY2];
        f.Y[31] = p[kY31];

        // Level 1 before its inner searches; B[11] mirrors line 3.
        f.B[11] = planar_ ? -f.B[3] : f.B[3];
        f.Y[7] = f.B[3];
        f.Y[24] = -f.B[3];
        RimPoint(10, 3);
        RimPoint(27, 11);
        f.Y[1] = one_;
        f.Y[33] = -one_;
        LineThrough(6, 1, 27);
        LineThrough(18, 33, 10);
        Cross(9, 3, 6);
        Cross(26, 18, 11);

        // Level 4.
        f.B[13] = planar_ ? f.Y[31] : -f.Y[31];
        LineThrough(17, 31, 9);
        Cross(25, 11, 17);
        LineThrough(9, 7, 25);
        RimPoint(32, 13);
        CircleCross(40, 34, 9);
        r[3] = f.Y[32] - f.Y[40];

        Cross(29, 9, 18);
        LevelLine(12, 29);
        f.Y[28] = planar_ ? f.B[12] : -f.B[12];

        // Level 3.
        f.Y[21] = planar_ ? f.B[10] : -f.B[10];
        f.B[1] = f.Y[2];
        LineThrough(7, 2, 26);
        Cross(8, 3, 7);
        LineThrough(14, 21, 8);
        RimPoint(3, 1);
        CircleCross(40, 0, 14);
        r[2] = f.Y[3] - f.Y[40];

        // Level 2.
        Cross(5, 14, 6);
        LevelLine(2, 5);
        f.Y[4] = f.B[2];
        if (whole_) {
            Cross(30, 12, 7);
            Cross(6, 2, 17);
        }
        Cross(22, 10, 9);
        Cross(23, 10, 17);
        LineThrough(8, 23, 4);
        Cross(12, 8, 14);
        LevelLine(4, 12);
        if (whole_) f.Y[11] = f.B[4];
        Cross(13, 4, 7);
        LineThrough(16, 28, 13);
        Cross(35, 9, 16);
        r[1] = f.Y[35] - f.Y[22];

        // Level 1 after its inner searches.
        if (whole_) Cross(18, 8, 16);
        Cross(15, 14, 9);
        LevelLine(5, 15);
        f.Y[14] = f.B[5];
        if (whole_) {
            // Point 16: the crossing of line 5 with line 8 or line 16, whichever
            // is nearer the axis, with the ordinate of the crossing with line 8.
            Cross(16, 5, 8);
            f.X[40] = f.X[16];
            f.Y[40] = f.Y[16];
            Cross(16, 5, 16);
            if (f.X[16] > f.X[40]) f.X[16] = f.X[40];
            f.Y[16] = f.Y[40];
            Cross(19, 7, 17);
            Cross(20, 6, 18);
            LineThrough(15, 24, 16);
        }
        if (planar_) {
            if (whole_) {
                AxisCross(35, 14);
                AxisCross(36, 9);
                AxisCross(37, 8);
                AxisCross(38, 7);
            }
            SetConstructionContext("the tangency of line", 14, -1, -1);
            r[0] = f.Y[14] - Sqrt(f.B[14] * f.B[14] / (f.Fi[14] * f.Fi[14] + one_));
        } else {
            r[0] = f.Y[14] - f.B[14];
        }
    }

    Figure<Real> fig;

private:
    struct Conic {
        Real A, H, C;
    };

    static bool TakesFarPair(int t, int e2) {
        switch (t) {
            case 8: case 9: case 13: case 23: case 25: case 26: return true;
            case 16: return e2 == 8;
            default: return false;
        }
    }

    // The conic of line e. A level line (Fi = 0) has no x*y term (the general
    // formulas give the same values, since cos 0 = 1 and sin 0 = 0 exactly);
    // a turned line uses the cos, sin and sin 2F that LineThrough kept.
    Conic ConicOf(int e) const {
        const Real& b = fig.B[e];
        const Real iR = one_ / R_, ib = one_ / b;
        if (!turned_[e]) return Conic{iR * iR, zero_, ib * ib};
        const Real &cF = cosFi_[e], &sF = sinFi_[e];
        const Real a1 = cF / R_, a2 = sF / b, c1 = sF / R_, c2 = cF / b;
        return Conic{a1 * a1 + a2 * a2, sin2Fi_[e] * (iR * iR - ib * ib), c1 * c1 + c2 * c2};
    }

    void AxisCross(int t, int e) {
        SetConstructionContext("AxisCross", t, e, -1);
        fig.X[t] = -(fig.B[e] / fig.Fi[e]);
        fig.Y[t] = zero_;
    }

    void LevelLine(int e, int t) {
        SetConstructionContext("LevelLine", e, t, -1);
        if (planar_) {
            fig.B[e] = fig.Y[t];
            return;
        }
        const Real xr = fig.X[t] / R_;
        fig.B[e] = Sqrt(fig.Y[t] * fig.Y[t] / (one_ - xr * xr));
    }

    void RimPoint(int t, int e) {
        SetConstructionContext("RimPoint", t, e, -1);
        const Real& b = fig.B[e];
        if (planar_) {
            fig.X[t] = Sqrt(one_ - b * b);
            fig.Y[t] = b;
            return;
        }
        const Real iR = one_ / R_;
        const Real y = Sqrt((one_ - iR * iR) / (one_ / b / b - iR / R_));
        fig.X[t] = Sqrt(one_ - y * y);
        fig.Y[t] = e > 9 ? -y : y;
    }

    void LineThrough(int e, int t1, int t2) {
        SetConstructionContext("LineThrough", e, t1, t2);
        if (planar_) {
            fig.Fi[e] = (fig.Y[t1] - fig.Y[t2]) / (fig.X[t1] - fig.X[t2]);
            fig.B[e] = fig.Y[t1] - fig.Fi[e] * fig.X[t1];
            return;
        }
        const Real &c = cosPi4_, &s = sinPi4_;
        // Fold each point into the upper half plane and turn it by -45 degrees.
        const Real y1 = Abs(fig.Y[t1]), y2 = Abs(fig.Y[t2]);
        const Real xi1 = y1 * s + fig.X[t1] * c, eta1 = y1 * c - fig.X[t1] * s;
        const Real xi2 = y2 * s + fig.X[t2] * c, eta2 = y2 * c - fig.X[t2] * s;
        const Real RR = R_ * R_, halfRR = RR / two_;
        const Real xi1s = xi1 * xi1, eta1s = eta1 * eta1, xi2s = xi2 * xi2, eta2s = eta2 * eta2;
        const Real P = halfRR * (eta1s + xi1s - eta2s - xi2s);
        const Real Q = xi1 * eta1 * (xi2s + eta2s - RR) - xi2 * eta2 * (xi1s + eta1s - RR);
        const Real T = halfRR * (eta1s - xi1s - eta2s + xi2s) - xi2s * eta1 * eta1 + xi1s * eta2 * eta2;
        Real angle;
        if constexpr (kBallBased<Real>) {
            // The same angle with the cancellations worked out by hand:
            // k1^2 - 4 k2 k0 = 4 T^2 (Q^2 + T^2 - P^2), and
            // 1 - S^2 = ((Q s + P |T|) / (Q^2 + T^2))^2 with s^2 = Q^2 + T^2 - P^2.
            // Over a ball the plain form loses its width many times over.
            const Real aT = Abs(T), s = Sqrt(Q * Q + T * T - P * P);
            angle = ArcTan((aT * s - P * Q) / Abs(Q * s + P * aT)) / two_ + pi4_;
        } else {
            const Real k2 = Q * Q + T * T, k1 = two_ * P * Q, k0 = P * P - T * T;
            const Real w = Sqrt(k1 * k1 - four_ * k2 * k0);
            // k2 > 0 and w >= 0, so the root with +w is the larger one.
            const Real S = (w - k1) / two_ / k2;
            angle = ArcTan(S / Sqrt(one_ - S * S)) / two_ + pi4_;
        }
        fig.Fi[e] = e < 10 ? -angle : angle;
        turned_[e] = true;
        cosFi_[e] = Cos(fig.Fi[e]);
        sinFi_[e] = Sin(fig.Fi[e]);
        sin2Fi_[e] = Sin(two_ * fig.Fi[e]);
        // The semi-axis through point t2.
        const Real &cF = cosFi_[e], &sF = sinFi_[e];
        const Real across = fig.Y[t2] * cF - fig.X[t2] * sF;
        const Real along = (fig.X[t2] * cF + fig.Y[t2] * sF) / R_;
        fig.B[e] = Sqrt(across * across / (one_ - along * along));
    }

    void Cross(int t, int e1, int e2) {
        SetConstructionContext("Cross", t, e1, e2);
        if (planar_) {
            fig.X[t] = (fig.B[e1] - fig.B[e2]) / (fig.Fi[e2] - fig.Fi[e1]);
            fig.Y[t] = fig.Fi[e1] * fig.X[t] + fig.B[e1];
            return;
        }
        const bool circle = e1 == 0 || e1 == 34;
        if (circle) fig.B[34] = one_;
        const Conic first = circle ? Conic{one_, zero_, one_} : ConicOf(e1);
        const Conic second = ConicOf(e2);
        const Real &A1 = first.A, &H1 = first.H, &C1 = first.C;
        const Real &A2 = second.A, &H2 = second.H, &C2 = second.C;
        // Every meeting point has x = p*y + q/y.
        const Real D1 = A1 * C2 - A2 * C1;
        const Real D2 = H1 * A2 - H2 * A1;
        const Real p = D1 / D2, q = (A2 - A1) / D2;
        const Real m2 = A1 * p * p + H1 * p + C1;
        const Real m1 = H1 * q + two_ * A1 * p * q - one_;
        const Real m0 = A1 * q * q;
        Real y;
        if constexpr (kBallBased<Real>) {
            // The same crossing with the cancellations worked out by hand:
            // m1^2 - 4 m2 m0 = (1 - H1 q)^2 - 4 A1 q (p + C1 q). Both roots
            // exist when m1 < 0 and m0 > 0 (m2 > 0, the conic being an
            // ellipse); the smaller is then 2 m0 / (w - m1) by Vieta, and the
            // larger the far one.
            const Real h = one_ - H1 * q;
            const Real w = Sqrt(h * h - four_ * A1 * q * (p + C1 * q));
            if (m1 >= zero_ || m0 <= zero_) throw Undecided("a crossing's second root is not real");
            y = TakesFarPair(t, e2) ? Sqrt((w - m1) / two_ / m2) : Sqrt(two_ * m0 / (w - m1));
        } else {
            const Real w = Sqrt(m1 * m1 - four_ * m2 * m0);
            const Real yPlus = Sqrt((w - m1) / two_ / m2);
            const Real yMinus = Sqrt((-w - m1) / two_ / m2);
            y = TakesFarPair(t, e2) ? (yPlus >= yMinus ? yPlus : yMinus) : (yPlus <= yMinus ? yPlus : yMinus);
        }
        if (e1 != 0 && t > 20) y = -y;
        fig.Y[t] = y;
        if (y != zero_) fig.X[t] = Abs(p * y + q / y);
    }

    void CircleCross(int t, int e1, int e2) {
        if (!planar_) {
            Cross(t, e1, e2);
            return;
        }
        SetConstructionContext("CircleCross", t, e1, e2);
        const Real &F = fig.Fi[e2], &b = fig.B[e2];
        const Real a = F * F + one_, k = F * two_ * b, c = b * b - one_;
        fig.X[t] = (Sqrt(k * k - four_ * a * c) - k) / two_ / a;
        fig.Y[t] = F * fig.X[t] + b;
    }

    Real R_;
    bool planar_, whole_;
    bool turned_[kFigureSize] = {};
    Real cosFi_[kFigureSize], sinFi_[kFigureSize], sin2Fi_[kFigureSize];
    Real zero_, one_, two_, four_, pi4_, cosPi4_, sinPi4_;
};

}  // namespace tavrim::exact
