// The Star's figure over the exact number types: MpReal at any precision,
// Jet<MpReal> for Newton's method, Jet<Ball> and Ball for proofs, and long
// double with the x87 instructions. The constructions and stages are those
// of the 80-bit Star (star/figure.h), instantiated here with a model that
// keeps the figure in the number type itself and evaluates each level once.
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
#include "star/figure.h"
#include "star/parameters.h"

#include <type_traits>

namespace tavrim::exact {

inline constexpr int kFigureSize = 51;  // points and lines are numbered 1..50

// Balls, and derivatives over balls, take some formulas in an equivalent
// form with the cancellations worked out: a ball's width grows with every
// use of a quantity, where the errors of floating point partly cancel.
template <class Real>
inline constexpr bool kBallBased = std::is_same_v<Real, Ball> || std::is_same_v<Real, Jet<Ball>>;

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
        for (int i = 0; i < kFigureSize; ++i) {
            fig.X[i] = fig.Y[i] = fig.B[i] = fig.Fi[i] = zero_;
            turned_[i] = false;
        }
        for (int k = 0; k < 4; ++k) FreeParameter(fig, k) = p[k];
        r_ = r;
        StarFigure<StarGeometry>(*this).Stage1();
    }

    Figure<Real> fig;

    // The model of StarFigure (star/figure.h).
    using Num = Real;
    static constexpr bool kBallForms = kBallBased<Real>;

    const Real& X(int t) const { return fig.X[t]; }
    const Real& Y(int t) const { return fig.Y[t]; }
    const Real& B(int e) const { return fig.B[e]; }
    const Real& Fi(int e) const { return fig.Fi[e]; }
    void SetX(int t, const Real& v) { fig.X[t] = v; }
    void SetY(int t, const Real& v) { fig.Y[t] = v; }
    void SetB(int e, const Real& v) { fig.B[e] = v; }
    void SetFi(int e, const Real& v) { fig.Fi[e] = v; }

    bool Planar() const { return planar_; }
    const Real& R() const { return R_; }
    const Real& Rc() const { return one_; }
    Real MinusRc() const { return -one_; }
    const Real& RcSquared() const { return one_; }
    bool Whole() const { return whole_; }

    const Real& Zero() const { return zero_; }
    const Real& One() const { return one_; }
    const Real& Two() const { return two_; }
    const Real& Four() const { return four_; }
    const Real& Pi4() const { return pi4_; }
    const Real& CosPi4() const { return cosPi4_; }
    const Real& SinPi4() const { return sinPi4_; }
    static Real Minus(const Real& v) { return -v; }

    static void SetCurE(int) {}
    static void SetCurT(int) {}
    static void SetCurE2(int) {}

    static void Coefficients(int) {}
    // A turned line keeps the cos, sin and sin 2F of its angle; a level line
    // (Fi = 0) has cos 1 and sin 0 exactly.
    void Turned(int e) {
        turned_[e] = true;
        cosFi_[e] = Cos(fig.Fi[e]);
        sinFi_[e] = Sin(fig.Fi[e]);
        sin2Fi_[e] = Sin(two_ * fig.Fi[e]);
    }
    void CosSin(int e, Real& c, Real& s) const {
        c = turned_[e] ? cosFi_[e] : one_;
        s = turned_[e] ? sinFi_[e] : zero_;
    }
    Real Sin2F(int e) const { return turned_[e] ? sin2Fi_[e] : zero_; }
    Real ArcSin(int, const Real& S) const { return ArcTan(S / Sqrt(one_ - S * S)); }
    Real InvRSquared() const {
        const Real iR = one_ / R_;
        return iR * iR;
    }
    // A level line's conic has no x*y term (the general formulas give the
    // same values, since cos 0 = 1 and sin 0 = 0 exactly), and costs less.
    bool RememberedConic(int e, ConicOf<Real>& k) const {
        if (turned_[e]) return false;
        const Real iR = one_ / R_, ib = one_ / fig.B[e];
        k = ConicOf<Real>{iR * iR, zero_, ib * ib};
        return true;
    }

    // Each level is evaluated once, at the parameter it was given.
    void Solve(int level) {
        StarFigure<StarGeometry> figure(*this);
        switch (level) {
            case 2: figure.Stage2(); break;
            case 3: figure.Stage3(); break;
            case 4: figure.Stage4(); break;
            default: figure.Stage1(); break;
        }
    }
    void Resid(int level, const Real& r) { r_[level - 1] = r; }
    static void Stage(int) {}
    static void Context(const char* name, int a, int b, int c) { SetConstructionContext(name, a, b, c); }
    [[noreturn]] static void Undecidable(const char* why) { throw Undecided(why); }

private:
    Real R_;
    bool planar_, whole_;
    bool turned_[kFigureSize] = {};
    Real cosFi_[kFigureSize], sinFi_[kFigureSize], sin2Fi_[kFigureSize];
    Real zero_, one_, two_, four_, pi4_, cosPi4_, sinPi4_;
    Real* r_ = nullptr;
};

}  // namespace tavrim::exact
