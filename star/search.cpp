#include "star/search.h"

#include <cmath>

#include "output/log.h"
#include "star/ellipse.h"
#include "star/stages.h"
#include "star/state.h"

namespace tavrim {

unsigned long g_maxTrials = 0;

SearchLimit::SearchLimit(unsigned lvl, Real sv, Real f1v, Real f2v)
    : std::runtime_error("Search did not converge: level " + std::to_string(lvl) + " made " +
                         std::to_string(kTrialCap) + " trials without meeting its tolerance (s=" +
                         FmtGDigits(sv, 18) + ", f1=" + FmtGDigits(f1v, 18) +
                         ", f2=" + FmtGDigits(f2v, 18) + ")"),
      level(lvl), s(sv), f1(f1v), f2(f2v) {}

namespace {

Real& Parameter(unsigned level) {
    auto& st = StarState;
    switch (level) {
        case 1: return st.B[3];
        case 2: return st.B[10];
        case 3: return st.Y[2];
        default: return st.Y[31];
    }
}

using StageFn = void (*)();

StageFn StageOf(unsigned level) {
    switch (level) {
        case 1: return Stage1;
        case 2: return Stage2;
        case 3: return Stage3;
        default: return Stage4;
    }
}

}  // namespace

void Solve(unsigned level) {
    if (level < 1 || level > 4) throw std::invalid_argument("Solve: level must be 1 to 4");
    SearchParameter(level, Parameter(level), StageOf(level));
}

void KeepTrialInside(Real& s, Real& ds) {
    while (std::fabs(s) >= 1.0L) {
        ds = ds / 2.0L;
        s = Fin(s - ds);
    }
}

void SearchParameter(unsigned level, Real& P, void (*stage)()) {
    auto& st = StarState;

    int miss = 0;
    Real s = P;
    stage();
    Real f1 = st.Resid;
    Real ds = Div(s, 100.0L);
    if (Fin(std::fabs(s) + std::fabs(ds)) >= 1.0L) {
        ds = Div(Fin(static_cast<Real>(Sgn(s)) * Fin(1.0L - std::fabs(s))), 2.0L);
    }
    if (st.NoSolve == 1) return;
    if (std::fabs(Div(s, st.Accu)) > std::fabs(f1)) return;
    s = Fin(s + ds);

    unsigned long trials = 0;
    for (;;) {
        P = s;
        stage();
        const Real f2 = st.Resid;
        if (++trials > g_maxTrials) g_maxTrials = trials;

        if (Fin(f1 - f2) == 0.0L) return;
        if (std::fabs(Div(s, st.Accu)) > std::fabs(f2)) return;
        if (trials >= kTrialCap) throw SearchLimit(level, s, f1, f2);

        const Real a1 = std::fabs(f1), a2 = std::fabs(f2);
        bool trialIsReference;
        if (Sgn(f1) != Sgn(f2)) {
            // A root lies between the reference and the trial: aim at the zero
            // of the chord, from whichever end has the smaller residual.
            miss = 0;
            if (a1 < a2) {
                s = Fin(s - ds);
                ds = Div(Fin(a1 * ds), Fin(a1 + a2));
                trialIsReference = false;
            } else {
                ds = 0.0L - Div(Fin(a2 * ds), Fin(a1 + a2));
                trialIsReference = true;
            }
        } else if (a1 < a2) {
            ++miss;
            if (miss > 3) {
                Log("!!!jump!iter=" + std::to_string(level) + " s=" + FmtG(s) + " ds1=" + FmtG(ds) +
                    " f1=" + FmtG(f1) + " f2=" + FmtG(f2));
                ds = Div(Fin(ds * -4.0L), 7.0L);
                s = Fin(s + ds);
                trialIsReference = true;
            } else {
                // The secant step from the reference, away from the trial.
                s = Fin(s - ds);
                ds = Div(Fin(a1 * ds), Fin(a1 - a2));
                trialIsReference = false;
            }
        } else {
            miss = 0;
            ds = Div(Fin(a2 * ds), Fin(a2 - a1));
            trialIsReference = true;
        }

        while (std::fabs(ds) > std::fabs(s)) ds = ds / 2.0L;
        if (trialIsReference && f2 != 0.0L) f1 = f2;

        s = Fin(s + ds);
        KeepTrialInside(s, ds);
    }
}

void SolveTop() { Stage5(); }

void SolveAll() {
    auto& st = StarState;
    do {
        SolveTop();
        InitTables();
        st.Accu = Fin(st.Accu * 10.0L);
    } while (st.Accu <= st.AccuMax);
}

}  // namespace tavrim
