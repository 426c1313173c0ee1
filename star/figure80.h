// The Star's figure in 80 bits: the model of StarFigure (star/figure.h)
// over a StarState. It sets the current registers through which the
// constructions hand indices on, keeps the ellipse coefficients of every
// line a construction or stage gives a new B, remembers each line's
// trigonometry and conic on the thread (star/trig_cache.h), and runs the
// nested search at every level.
//
// Two number types: Figure80 checks every operation (num/checked80.h);
// FlaggedFigure80, the one the stages run on, runs each construction with
// the x87's bare operations (num/flagged80.h) and judges it once by the
// unit's sticky flags. A construction that raised a flag, read a value that
// is not finite or met a fault in a checked helper is undone and run again
// in Figure80, which names the failing operation and keeps what was written
// before it; so faults, messages and fields are those of Figure80 exactly.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "num/checked80.h"
#include "num/flagged80.h"
#include "star/constants.h"
#include "star/constructions.h"
#include "star/ellipse.h"
#include "star/ellipse_coeffs.h"
#include "star/figure.h"
#include "star/search.h"
#include "star/stages.h"
#include "star/state.h"
#include "star/trig_cache.h"

namespace tavrim {

template <class N>
class Figure80Of {
public:
    using Num = N;
    static constexpr bool kBallForms = false;
    static constexpr bool kFlagged = std::is_same_v<N, Flagged80>;

    explicit Figure80Of(StarState& s) : s_(s) {}

    Num X(int t) const { return Read(s_.X[t]); }
    Num Y(int t) const { return Read(s_.Y[t]); }
    Num B(int e) const { return Read(s_.B[e]); }
    Num Fi(int e) const { return Read(s_.Fi[e]); }
    void SetX(int t, Num v) { s_.X[t] = v.value(); }
    void SetY(int t, Num v) { s_.Y[t] = v.value(); }
    void SetB(int e, Num v) { s_.B[e] = v.value(); }
    void SetFi(int e, Num v) { s_.Fi[e] = v.value(); }

    bool Planar() const { return s_.Planar != 0; }
    Num R() const { return Read(s_.R); }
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
    void Coefficients(int) {
        if constexpr (kFlagged) {
            const int e = s_.CurE;
            notFinite_ |= NotFinite(s_.Fi[e]) || NotFinite(s_.B[e]) || NotFinite(s_.R);
            EllipseCoeffsIn<Flagged80>(s_);
        } else {
            EllipseCoeffs(s_);
        }
    }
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

    // A construction judged once, by the flags (see the top of this file).
    // The flags are cleared only after a fault: a clear flag stays clear,
    // and one left raised by other code costs one checked run.
    template <class Steps>
        requires kFlagged
    void Guarded(ConstructionWrites w, Steps steps) {
        const Undo undo(s_, w);
        notFinite_ = false;
        try {
            StarFigure<Figure80Of> fast(*this);
            steps(fast);
            if (!notFinite_ && !x87::FaultFlagsRaised()) return;
        } catch (const FpFault&) {
        }
        undo.Restore(s_);
        x87::ClearFlags();
        ++g_checkedReruns;
        Figure80Of<Checked80> checkedModel(s_);
        StarFigure<Figure80Of<Checked80>> checked(checkedModel);
        try {
            steps(checked);
        } catch (const FpFault&) {
            x87::ClearFlags();
            throw;
        }
    }

private:
    // What a construction may write, as it was before the construction:
    // point t's X and Y and B[34] where it writes a point, line e's B, Fi
    // and ellipse coefficients where it writes a line, Resid where it
    // writes neither, and the registers. Copied as bytes: an x87 load and
    // store of each would cost what the flags save.
    struct Undo {
        struct Bytes {
            alignas(16) unsigned char b[sizeof(Real)];
        };
        static void Save(Bytes& to, const Real& from) { std::memcpy(to.b, &from, sizeof(Real)); }
        static void Load(Real& to, const Bytes& from) { std::memcpy(&to, from.b, sizeof(Real)); }

        ConstructionWrites w;
        Bytes x, y, b34, b, fi, kxx, kxy, kyy;
        std::int32_t curE, curT, curE2;

        Undo(const StarState& s, ConstructionWrites writes)
            : w(writes), curE(s.CurE), curT(s.CurT), curE2(s.CurE2) {
            if (w.t != 0) {
                Save(x, s.X[w.t]);
                Save(y, s.Y[w.t]);
                Save(b34, s.B[34]);
            }
            if (w.e != 0) {
                Save(b, s.B[w.e]);
                Save(fi, s.Fi[w.e]);
                Save(kxx, s.Kxx[w.e]);
                Save(kxy, s.Kxy[w.e]);
                Save(kyy, s.Kyy[w.e]);
            }
            if (w.t == 0 && w.e == 0) Save(x, s.Resid);
        }
        void Restore(StarState& s) const {
            if (w.t != 0) {
                Load(s.X[w.t], x);
                Load(s.Y[w.t], y);
                Load(s.B[34], b34);
            }
            if (w.e != 0) {
                Load(s.B[w.e], b);
                Load(s.Fi[w.e], fi);
                Load(s.Kxx[w.e], kxx);
                Load(s.Kxy[w.e], kxy);
                Load(s.Kyy[w.e], kyy);
            }
            if (w.t == 0 && w.e == 0) Load(s.Resid, x);
            s.CurE = curE;
            s.CurT = curT;
            s.CurE2 = curE2;
        }
    };

    // An infinity or NaN raises no flag where it is an operand, so the
    // flagged figure notes every one it reads.
    Num Read(const Real& v) const {
        if constexpr (kFlagged) notFinite_ |= NotFinite(v);
        return Num(v);
    }

    StarState& s_;
    mutable bool notFinite_ = false;
};

using Figure80 = Figure80Of<Checked80>;
using FlaggedFigure80 = Figure80Of<Flagged80>;

// Runs one construction or stage of the 80-bit figure on s: judged by the
// flags, or checked at every operation when that is switched off.
template <class Run>
void OnFigure80(StarState& s, Run run) {
    if (g_flagJudged) {
        FlaggedFigure80 m(s);
        StarFigure<FlaggedFigure80> f(m);
        run(f);
    } else {
        Figure80 m(s);
        StarFigure<Figure80> f(m);
        run(f);
    }
}

}  // namespace tavrim
