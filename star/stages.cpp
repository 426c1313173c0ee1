#include "star/stages.h"

#include "star/constructions.h"
#include "star/ellipse.h"
#include "star/search.h"
#include "star/state.h"

namespace tavrim {

constinit thread_local unsigned long long g_stageRuns[6] = {};

namespace {

// EllipseCoeffs for a line whose B a stage has just set itself.
void CoeffsFor(StarState& s, int e) {
    s.CurE = e;
    EllipseCoeffs(s);
}

// Copies between an axis point and a level line change sign in planar mode
// only where the table of sign rules says "then in planar mode negate".
inline void NegateIfPlanar(const StarState& s, Real& v) {
    if (s.Planar == 1) v = 0.0L - v;
}

}  // namespace

void Stage1(StarState& s) {
    ++g_stageRuns[1];
    s.B[11] = s.B[3];
    NegateIfPlanar(s, s.B[11]);
    StageBase(s);
    Solve(s, 2);
    Cross(s, 18, 8, 16);
    Cross(s, 15, 14, 9);
    LevelLine(s, 5, 15);
    s.Y[14] = s.B[5];
    // Point 16: the crossing of line 5 with line 8 or line 16, whichever is
    // nearer the axis, always with the ordinate of the crossing with line 8.
    Cross(s, 16, 5, 8);
    s.X[40] = s.X[16];
    s.Y[40] = s.Y[16];
    Cross(s, 16, 5, 16);
    if (s.X[16] > s.X[40]) s.X[16] = s.X[40];
    s.Y[16] = s.Y[40];
    Cross(s, 19, 7, 17);
    Cross(s, 20, 6, 18);
    LineThrough(s, 15, 24, 16);
    if (s.Planar == 1) {
        AxisCross(s, 35, 14);
        AxisCross(s, 36, 9);
        AxisCross(s, 37, 8);
        AxisCross(s, 38, 7);
        // Height of line 5 minus the distance of line 14 from the centre.
        const Real b14 = s.B[14], f14 = s.Fi[14];
        const Real dist = Sqrt(Div(Fin(b14 * b14), Fin(Fin(f14 * f14) + 1.0L)));
        s.Resid = Fin(s.Y[14] - dist);
    } else {
        // B[14], the second semi-axis, is the ellipse's least distance from the centre.
        s.Resid = Fin(s.Y[14] - s.B[14]);
    }
}

void StageBase(StarState& s) {
    s.Y[7] = s.B[3];
    s.Y[24] = 0.0L - s.B[11];
    NegateIfPlanar(s, s.Y[24]);
    CoeffsFor(s, 3);
    CoeffsFor(s, 11);
    RimPoint(s, 10, 3);
    RimPoint(s, 27, 11);
    s.Y[1] = static_cast<Real>(s.Rc);
    s.Y[33] = static_cast<Real>(-s.Rc);
    LineThrough(s, 6, 1, 27);
    LineThrough(s, 18, 33, 10);
    Cross(s, 9, 3, 6);
    Cross(s, 26, 18, 11);
    Solve(s, 4);
    Cross(s, 29, 9, 18);
    LevelLine(s, 12, 29);
    s.Y[28] = 0.0L - s.B[12];
    NegateIfPlanar(s, s.Y[28]);
}

void Stage4(StarState& s) {
    ++g_stageRuns[4];
    s.B[13] = 0.0L - s.Y[31];
    NegateIfPlanar(s, s.B[13]);
    CoeffsFor(s, 13);
    LineThrough(s, 17, 31, 9);
    Cross(s, 25, 11, 17);
    LineThrough(s, 9, 7, 25);
    RimPoint(s, 32, 13);
    CircleCross(s, 40, 34, 9);
    s.Resid = Fin(s.Y[32] - s.Y[40]);
}

void Stage2(StarState& s) {
    ++g_stageRuns[2];
    Solve(s, 3);
    Cross(s, 5, 14, 6);
    LevelLine(s, 2, 5);
    s.Y[4] = s.B[2];
    Cross(s, 30, 12, 7);
    Cross(s, 6, 2, 17);
    CoeffsFor(s, 10);
    Cross(s, 22, 10, 9);
    Cross(s, 23, 10, 17);
    LineThrough(s, 8, 23, 4);
    Cross(s, 12, 8, 14);
    LevelLine(s, 4, 12);
    s.Y[11] = s.B[4];
    Cross(s, 13, 4, 7);
    LineThrough(s, 16, 28, 13);
    Cross(s, 35, 9, 16);
    s.Resid = Fin(s.Y[35] - s.Y[22]);
}

void Stage3(StarState& s) {
    ++g_stageRuns[3];
    s.Y[21] = 0.0L - s.B[10];
    NegateIfPlanar(s, s.Y[21]);
    s.B[1] = s.Y[2];
    CoeffsFor(s, 1);
    LineThrough(s, 7, 2, 26);
    Cross(s, 8, 3, 7);
    LineThrough(s, 14, 21, 8);
    RimPoint(s, 3, 1);
    CircleCross(s, 40, 0, 14);
    s.Resid = Fin(s.Y[3] - s.Y[40]);
}

void Stage5(StarState& s) {
    ++g_stageRuns[5];
    Solve(s, 1);
}

}  // namespace tavrim
