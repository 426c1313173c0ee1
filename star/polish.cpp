#include "star/polish.h"

#include <cmath>
#include <utility>

#include "star/closure.h"
#include "star/stages.h"
#include "star/state.h"

namespace tavrim {

namespace {

constexpr int kMaxSteps = 12;

// The four free parameters, level 1 to 4.
Real& Parameter(StarState& s, int i) {
    switch (i) {
        case 0: return s.B[3];
        case 1: return s.B[10];
        case 2: return s.Y[2];
        default: return s.Y[31];
    }
}

Real Largest(const Real r[4]) {
    Real m = 0.0L;
    for (int i = 0; i < 4; ++i) m = std::fmax(m, std::fabs(r[i]));
    return m;
}

// Solves J d = -r by Gaussian elimination with partial pivoting; false when
// J is singular to working precision.
bool NewtonStep(Real J[4][4], const Real r[4], Real d[4]) {
    Real b[4];
    for (int i = 0; i < 4; ++i) b[i] = 0.0L - r[i];
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int i = col + 1; i < 4; ++i)
            if (std::fabs(J[i][col]) > std::fabs(J[pivot][col])) pivot = i;
        if (!(std::fabs(J[pivot][col]) > 0.0L)) return false;
        if (pivot != col) {
            for (int k = 0; k < 4; ++k) std::swap(J[pivot][k], J[col][k]);
            std::swap(b[pivot], b[col]);
        }
        for (int i = col + 1; i < 4; ++i) {
            const Real f = J[i][col] / J[col][col];
            for (int k = col; k < 4; ++k) J[i][k] -= f * J[col][k];
            b[i] -= f * b[col];
        }
    }
    for (int i = 3; i >= 0; --i) {
        Real v = b[i];
        for (int k = i + 1; k < 4; ++k) v -= J[i][k] * d[k];
        d[i] = v / J[i][i];
        if (!std::isfinite(d[i])) return false;
    }
    return true;
}

// Once Newton has found the root to its last place, every parameter within
// a few units of that place is as good a root; but the constructions round
// differently for each, and in spherical mode their rounding alone can move
// a point by 1e-16. Of these equally good roots, keep the one whose figure
// closes best.
void SettleLastPlaces(StarState& s, Real p[4]) {
    constexpr int kReach = 2;  // units of the last place each way
    Real best[4] = {p[0], p[1], p[2], p[3]};
    Real r[4];
    for (int i = 0; i < 4; ++i) Parameter(s, i) = p[i];
    ClosingResiduals(s, r);
    Real bestWorst = MeasureClosure(s).worst;
    auto shifted = [](Real v, int k) {
        for (; k > 0; --k) v = std::nextafter(v, 2.0L);
        for (; k < 0; ++k) v = std::nextafter(v, -2.0L);
        return v;
    };
    int k[4];
    for (k[0] = -kReach; k[0] <= kReach; ++k[0])
        for (k[1] = -kReach; k[1] <= kReach; ++k[1])
            for (k[2] = -kReach; k[2] <= kReach; ++k[2])
                for (k[3] = -kReach; k[3] <= kReach; ++k[3]) {
                    for (int i = 0; i < 4; ++i) Parameter(s, i) = shifted(p[i], k[i]);
                    ClosingResiduals(s, r);
                    const Real worst = MeasureClosure(s).worst;
                    if (worst < bestWorst) {
                        bestWorst = worst;
                        for (int i = 0; i < 4; ++i) best[i] = Parameter(s, i);
                    }
                }
    for (int i = 0; i < 4; ++i) p[i] = best[i];
}

}  // namespace

void ClosingResiduals(StarState& s, Real r[4]) {
    const std::int32_t noSolve = s.NoSolve;
    s.NoSolve = 1;
    struct Restore {
        StarState& s;
        std::int32_t v;
        ~Restore() { s.NoSolve = v; }
    } restore{s, noSolve};
    // Stage1 builds the whole figure; the deeper stages, run again on it,
    // rebuild their own parts from the same inputs and leave their residuals.
    // Stage1 last, so the figure is the one its run leaves (point 35, 40).
    Stage1(s);
    Stage4(s);
    r[3] = s.Resid;
    Stage3(s);
    r[2] = s.Resid;
    Stage2(s);
    r[1] = s.Resid;
    Stage1(s);
    r[0] = s.Resid;
}

PolishOutcome PolishStar(StarState& s) {
    PolishOutcome out;
    Real p[4], r[4];
    for (int i = 0; i < 4; ++i) p[i] = Parameter(s, i);
    ClosingResiduals(s, r);
    out.before = out.after = Largest(r);

    for (int step = 0; step < kMaxSteps && out.after > 0.0L; ++step) {
        // Forward differences: the step is far above the residuals' rounding
        // noise and far below the distance at which the residuals bend.
        Real J[4][4];
        for (int j = 0; j < 4; ++j) {
            // Relative to the room left before the parameter's bound of 1,
            // which near 90 degrees is only a millionth.
            const Real room = std::fmin(std::fabs(p[j]), 1.0L - std::fabs(p[j]));
            const Real h = 1e-7L * std::fmax(room, 1e-9L);
            for (int i = 0; i < 4; ++i) Parameter(s, i) = p[i];
            Parameter(s, j) = p[j] + h;
            Real rj[4];
            ClosingResiduals(s, rj);
            const Real hj = Parameter(s, j) - p[j];  // the step as represented
            for (int i = 0; i < 4; ++i) J[i][j] = (rj[i] - r[i]) / hj;
        }
        Real d[4] = {};
        if (!NewtonStep(J, r, d)) break;
        // A step that does not help is halved a few times before giving up.
        Real q[4], rq[4];
        bool better = false;
        for (int halving = 0; halving < 8 && !better; ++halving) {
            for (int i = 0; i < 4; ++i) {
                q[i] = p[i] + d[i];
                Parameter(s, i) = q[i];
                d[i] /= 2.0L;
            }
            ClosingResiduals(s, rq);
            better = Largest(rq) < out.after;
        }
        if (!better) break;
        for (int i = 0; i < 4; ++i) {
            p[i] = q[i];
            r[i] = rq[i];
        }
        out.after = Largest(r);
        ++out.iterations;
    }
    SettleLastPlaces(s, p);
    // Leave the figure built at the best parameters.
    for (int i = 0; i < 4; ++i) Parameter(s, i) = p[i];
    ClosingResiduals(s, r);
    out.after = Largest(r);
    return out;
}

}  // namespace tavrim
