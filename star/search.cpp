/*
 * Finds each free parameter by repeated trials, running a stage on the record and reading the
 * residual it leaves in Resid. A stage may itself search a deeper level, so one outer trial can
 * cost whole inner searches. Trials are written into the record itself, so on a normal return it
 * holds the figure of the last trial. SolveAll repeats the search with Accu ten times larger, each
 * pass starting from the parameters the one before left.
 */
#include "star/search.h"

#include <cmath>
#include <cstdio>

#include "star/ellipse.h"
#include "star/parameters.h"
#include "star/stages.h"
#include "star/state.h"

namespace tavrim {

constinit thread_local unsigned long g_maxTrials = 0;

namespace {
thread_local SearchEvents* t_searchEvents = nullptr;

// The values of the message, to the last digits that tell them apart.
std::string Value(Real v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.18Lg", v);
    return buf;
}
}  // namespace

SearchEvents* CurrentSearchEvents() { return t_searchEvents; }

// The old listener is saved before the body replaces it, so nested scopes must end in reverse
// order.
ScopedSearchEvents::ScopedSearchEvents(SearchEvents* events) : previous_(t_searchEvents) {
    t_searchEvents = events;
}

ScopedSearchEvents::~ScopedSearchEvents() { t_searchEvents = previous_; }

SearchLimit::SearchLimit(unsigned lvl, Real sv, Real f1v, Real f2v)
    : std::runtime_error("Search did not converge: level " + std::to_string(lvl) + " made " +
                         std::to_string(kTrialCap) + " trials without meeting its tolerance (s=" +
                         Value(sv) + ", f1=" + Value(f1v) +
                         ", f2=" + Value(f2v) + ")"),
      level(lvl), s(sv), f1(f1v), f2(f2v) {}

namespace {

using StageFn = void (*)(StarState&);

StageFn StageOf(unsigned level) {
    switch (level) {
        case 1: return Stage1;
        case 2: return Stage2;
        case 3: return Stage3;
        default: return Stage4;
    }
}

}  // namespace

void Solve(StarState& s, unsigned level) {
    if (level < 1 || level > 4) throw std::invalid_argument("Solve: level must be 1 to 4");
    SearchParameter(s, level, FreeParameter(s, static_cast<int>(level) - 1), StageOf(level));
}

void KeepTrialInside(Real& s, Real& ds) {
    while (std::fabs(s) >= 1.0L) {
        ds = ds / 2.0L;
        s = Fin(s - ds);
    }
}

void SearchParameter(StarState& st, unsigned level, Real& P, void (*stage)(StarState&)) {
    int miss = 0;
    Real s = P;
    stage(st);
    Real f1 = st.Resid;
    Real ds = Div(s, 100.0L);
    // Near the border a 1% step could leave (-1, 1): from 0.995 it would reach 1.00495, so the
    // step becomes 0.0025, half the gap.
    if (Fin(std::fabs(s) + std::fabs(ds)) >= 1.0L) {
        ds = Div(Fin(static_cast<Real>(Sgn(s)) * Fin(1.0L - std::fabs(s))), 2.0L);
    }
    if (st.NoSolve == 1) return;
    // The tolerance scales with the parameter: s = 0.3 and Accu = 1e6 accept a residual under
    // 3e-7.
    if (std::fabs(Div(s, st.Accu)) > std::fabs(f1)) return;
    s = Fin(s + ds);

    unsigned long trials = 0;
    for (;;) {
        P = s;
        stage(st);
        const Real f2 = st.Resid;
        if (++trials > g_maxTrials) g_maxTrials = trials;

        // Equal residuals give the chord no slope and would make a1 - a2 zero below, so the search
        // ends here even with the tolerance unmet.
        if (Fin(f1 - f2) == 0.0L) return;
        if (std::fabs(Div(s, st.Accu)) > std::fabs(f2)) return;
        if (trials >= kTrialCap) throw SearchLimit(level, s, f1, f2);

        const Real a1 = std::fabs(f1), a2 = std::fabs(f2);
        bool trialIsReference;
        if (Sgn(f1) != Sgn(f2)) {
            // A root lies between the reference and the trial: aim at the zero
            // of the chord, from whichever end has the smaller residual.
            miss = 0;
            // With s = 0.34, ds = 0.04, f1 = 1 and f2 = -3, s returns to 0.30 and ds becomes 0.01,
            // so the next trial is 0.31.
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
                if (t_searchEvents != nullptr) t_searchEvents->Jump(level, s, ds, f1, f2);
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

void SolveTop(StarState& s) { Stage5(s); }

void SolveAll(StarState& st) {
    do {
        SolveTop(st);
        InitTables(st);
        st.Accu = Fin(st.Accu * 10.0L);
    } while (st.Accu <= st.AccuMax);
}

}  // namespace tavrim
