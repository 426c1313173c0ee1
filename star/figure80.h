// The Star's figure in 80 bits: the model of StarFigure (star/figure.h)
// over a StarState, in checked 80-bit reals. It sets the current registers
// through which the constructions hand indices on, keeps the ellipse
// coefficients of every line a construction or stage gives a new B,
// remembers each line's trigonometry and conic on the thread
// (star/trig_cache.h), and runs the nested search at every level.
#pragma once

#include "num/checked80.h"
#include "star/constants.h"
#include "star/ellipse.h"
#include "star/figure.h"
#include "star/search.h"
#include "star/stages.h"
#include "star/state.h"
#include "star/trig_cache.h"

namespace tavrim {

class Figure80 {
public:
    using Num = Checked80;
    static constexpr bool kBallForms = false;

    explicit Figure80(StarState& s) : s_(s) {}

    Num X(int t) const { return Num(s_.X[t]); }
    Num Y(int t) const { return Num(s_.Y[t]); }
    Num B(int e) const { return Num(s_.B[e]); }
    Num Fi(int e) const { return Num(s_.Fi[e]); }
    void SetX(int t, Num v) { s_.X[t] = v.value(); }
    void SetY(int t, Num v) { s_.Y[t] = v.value(); }
    void SetB(int e, Num v) { s_.B[e] = v.value(); }
    void SetFi(int e, Num v) { s_.Fi[e] = v.value(); }

    bool Planar() const { return s_.Planar != 0; }
    Num R() const { return Num(s_.R); }
    Num Rc() const { return Num(static_cast<Real>(s_.Rc)); }
    Num MinusRc() const { return Num(static_cast<Real>(-s_.Rc)); }
    // Rc*Rc formed as an integer product.
    Num RcSquared() const { return Num(static_cast<Real>(static_cast<long long>(s_.Rc) * s_.Rc)); }
    static constexpr bool Whole() { return true; }

    static Num Zero() { return Num(0.0L); }
    static Num One() { return Num(1.0L); }
    static Num Two() { return Num(2.0L); }
    static Num Four() { return Num(4.0L); }
    static Num Pi4() { return Num(kPi4); }
    static Num CosPi4() { return Num(tavrim::CosPi4()); }
    static Num SinPi4() { return Num(tavrim::SinPi4()); }
    // Every sign change is a subtraction from zero, so a zero stays +0.
    static Num Minus(Num v) { return Num(0.0L - v.value()); }

    void SetCurE(int e) { s_.CurE = e; }
    void SetCurT(int t) { s_.CurT = t; }
    void SetCurE2(int e) { s_.CurE2 = e; }

    // EllipseCoeffs works on line CurE, which the caller has just set to e.
    void Coefficients(int) { EllipseCoeffs(s_); }
    static void Turned(int) {}
    // Of the line's current angle Fi[e], written in place.
    void CosSin(int e, Num& c, Num& s) const { LineCosSin(e, s_.Fi[e], c.Raw(), s.Raw()); }
    Num Sin2F(int e) const { return Num(LineSin2F(e, s_.Fi[e])); }
    static Num ArcSin(int e, Num S) { return Num(LineArcSin(e, S.value())); }
    Num InvRSquared() const { return Num(tavrim::InvRSquared(s_.R)); }
    // Read straight from the memo: a copy through the stack would cost
    // more than the memo saves.
    bool RememberedConic(int e, ConicOf<Num>& k) const {
        const LineConic* c = tavrim::RememberedConic(e, s_.Fi[e], s_.B[e], s_.R);
        if (c == nullptr) return false;
        k = ConicOf<Num>{Num(c->A), Num(c->H), Num(c->C)};
        return true;
    }

    void Solve(int level) { tavrim::Solve(s_, static_cast<unsigned>(level)); }
    void Resid(int, Num r) { s_.Resid = r.value(); }
    static void Stage(int k) { ++g_stageRuns[k]; }
    static void Context(const char*, int, int, int) {}

private:
    StarState& s_;
};

}  // namespace tavrim
