#include "star/stages.h"

#include "star/constructions.h"
#include "star/ellipse.h"
#include "star/search.h"
#include "star/state.h"

namespace tavrim {

unsigned long long g_stageRuns[6] = {};

namespace {

// EllipseCoeffs for a line whose B a stage has just set itself.
void CoeffsFor(int e) {
    StarState.CurE = e;
    EllipseCoeffs();
}

// Copies between an axis point and a level line change sign in planar mode
// only where the table of sign rules says "then in planar mode negate".
inline void NegateIfPlanar(Real& v) {
    if (StarState.Planar == 1) v = 0.0L - v;
}

}  // namespace

void Stage1() {
    auto& s = StarState;
    ++g_stageRuns[1];
    s.B[11] = s.B[3];
    NegateIfPlanar(s.B[11]);
    StageBase();
    Solve(2);
    Cross(18, 8, 16);
    Cross(15, 14, 9);
    LevelLine(5, 15);
    s.Y[14] = s.B[5];
    // Point 16: the crossing of line 5 with line 8 or line 16, whichever is
    // nearer the axis, always with the ordinate of the crossing with line 8.
    Cross(16, 5, 8);
    s.X[40] = s.X[16];
    s.Y[40] = s.Y[16];
    Cross(16, 5, 16);
    if (s.X[16] > s.X[40]) s.X[16] = s.X[40];
    s.Y[16] = s.Y[40];
    Cross(19, 7, 17);
    Cross(20, 6, 18);
    LineThrough(15, 24, 16);
    if (s.Planar == 1) {
        AxisCross(35, 14);
        AxisCross(36, 9);
        AxisCross(37, 8);
        AxisCross(38, 7);
        // Height of line 5 minus the distance of line 14 from the centre.
        const Real b14 = s.B[14], f14 = s.Fi[14];
        const Real dist = Sqrt(Div(Fin(b14 * b14), Fin(Fin(f14 * f14) + 1.0L)));
        s.Resid = Fin(s.Y[14] - dist);
    } else {
        // B[14], the second semi-axis, is the ellipse's least distance from the centre.
        s.Resid = Fin(s.Y[14] - s.B[14]);
    }
}

void StageBase() {
    auto& s = StarState;
    s.Y[7] = s.B[3];
    s.Y[24] = 0.0L - s.B[11];
    NegateIfPlanar(s.Y[24]);
    CoeffsFor(3);
    CoeffsFor(11);
    RimPoint(10, 3);
    RimPoint(27, 11);
    s.Y[1] = static_cast<Real>(s.Rc);
    s.Y[33] = static_cast<Real>(-s.Rc);
    LineThrough(6, 1, 27);
    LineThrough(18, 33, 10);
    Cross(9, 3, 6);
    Cross(26, 18, 11);
    Solve(4);
    Cross(29, 9, 18);
    LevelLine(12, 29);
    s.Y[28] = 0.0L - s.B[12];
    NegateIfPlanar(s.Y[28]);
}

void Stage4() {
    auto& s = StarState;
    ++g_stageRuns[4];
    s.B[13] = 0.0L - s.Y[31];
    NegateIfPlanar(s.B[13]);
    CoeffsFor(13);
    LineThrough(17, 31, 9);
    Cross(25, 11, 17);
    LineThrough(9, 7, 25);
    RimPoint(32, 13);
    CircleCross(40, 34, 9);
    s.Resid = Fin(s.Y[32] - s.Y[40]);
}

void Stage2() {
    auto& s = StarState;
    ++g_stageRuns[2];
    Solve(3);
    Cross(5, 14, 6);
    LevelLine(2, 5);
    s.Y[4] = s.B[2];
    Cross(30, 12, 7);
    Cross(6, 2, 17);
    CoeffsFor(10);
    Cross(22, 10, 9);
    Cross(23, 10, 17);
    LineThrough(8, 23, 4);
    Cross(12, 8, 14);
    LevelLine(4, 12);
    s.Y[11] = s.B[4];
    Cross(13, 4, 7);
    LineThrough(16, 28, 13);
    Cross(35, 9, 16);
    s.Resid = Fin(s.Y[35] - s.Y[22]);
}

void Stage3() {
    auto& s = StarState;
    ++g_stageRuns[3];
    s.Y[21] = 0.0L - s.B[10];
    NegateIfPlanar(s.Y[21]);
    s.B[1] = s.Y[2];
    CoeffsFor(1);
    LineThrough(7, 2, 26);
    Cross(8, 3, 7);
    LineThrough(14, 21, 8);
    RimPoint(3, 1);
    CircleCross(40, 0, 14);
    s.Resid = Fin(s.Y[3] - s.Y[40]);
}

void Stage5() {
    ++g_stageRuns[5];
    Solve(1);
}

}  // namespace tavrim
