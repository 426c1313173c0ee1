// The Star's construction as a system of short equations: every point and
// line the closing conditions need is an unknown of its own, beside the four
// free parameters, and each construction is one equation
//     (its outputs) - (the construction applied to its inputs) = 0,
// closed by the four residual equations. A root of this system is a Star
// together with its whole figure, and the Star's figure satisfies it.
//
// Evaluated over a box, each equation widens its balls only by what one
// construction loses, where the chain of constructions multiplies those
// losses; the proof over a range of angles needs that (certify_range.cpp).
// The formulas are those of docs/geometry.md, "The closing conditions as
// formulas", with the cancellations worked out as StarGeometry does for balls.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "exact/ball.h"
#include "exact/jet.h"
#include "exact/second_jet.h"

namespace tavrim::exact {

// A value a construction reads: an unknown, perhaps negated, or a constant
// (points on the axis have X = 0, the circle's top and bottom Y = 1 and -1).
struct FigureRef {
    int unknown = -1;  // index of the unknown, or -1 for the constant
    int sign = 1;
    int constant = 0;
};

enum class FigureStepKind { RimPoint, LevelLine, LineThrough, Cross };

// One construction, with the numbers it has in the stages.
//   RimPoint(t, e):         inputs B[e];                  outputs X[t], Y[t]
//   LevelLine(e, t):        inputs X[t], Y[t];            output  B[e]
//   LineThrough(e, t, t2):  inputs X[t], Y[t], X[t2], Y[t2]; outputs Fi[e], B[e]
//   Cross(t, e, e2):        inputs B[e], Fi[e], B[e2], Fi[e2]; outputs X[t], Y[t]
struct FigureStep {
    FigureStepKind kind = FigureStepKind::RimPoint;
    int t = 0, e = 0, e2 = 0, t2 = 0;
    std::array<FigureRef, 4> in{};
    int inputs = 0;
    std::array<int, 2> out{};  // the unknowns it defines
    int outputs = 0;
    bool circle = false;                    // Cross: the first curve is the outer circle
    bool turned1 = false, turned2 = false;  // Cross: the lines are turned (not level)
    std::string name;                       // "Cross(12, 8, 14)"
};

struct FigureSystem {
    // Unknowns 0..3 are B[3], B[10], Y[2], Y[31]; then the steps' outputs in order.
    std::vector<std::string> names;
    std::vector<FigureStep> steps;
    // Residual i is first - second (r[0] of level 1 ... r[3] of level 4).
    std::array<std::array<FigureRef, 2>, 4> residual{};
    // Equation of each unknown k >= 4: the step that defines it, and which output.
    std::vector<int> stepOf, outputOf;
    int Size() const { return static_cast<int>(names.size()); }
};

// The system of the closing conditions on the sphere, built once.
const FigureSystem& TheFigureSystem();

// The value of a reference, from the unknowns' values.
template <class Real>
Real Value(const FigureRef& ref, const Real* z) {
    if (ref.unknown < 0) return Real(ref.constant);
    return ref.sign < 0 ? -z[ref.unknown] : z[ref.unknown];
}

// The outputs of one construction from its inputs, on the sphere of radius R.
// Throws Undecided over balls where a branch is not decided.
void EvaluateStep(const FigureStep& s, const Ball in[4], const Ball& R, Ball out[2]);
void EvaluateStep(const FigureStep& s, const Jet<Ball> in[4], const Jet<Ball>& R, Jet<Ball> out[2]);
void EvaluateStep(const FigureStep& s, const SecondJet<Ball> in[4], const SecondJet<Ball>& R,
                  SecondJet<Ball> out[2]);

// A crossing is a point on both of its curves, A X^2 + H X Y + C Y^2 = 1 with
// A, H, C functions of the line's B and angle and of R; the construction
// gives the point with X of either sign as (|X|, Y). CrossingSide is the sign
// of X (Undecided when the balls do not decide it).
int CrossingSide(const FigureStep& s, const Ball in[4], const Ball& R);

// The derivatives of a crossing's outputs (X, Y) in its four inputs and R
// (d[o][4]), by the implicit function theorem on the two curves' equations:
// (dX, dY) = -E_P^-1 E_u. They hold for every input in the balls `in` and R
// in `R` whose crossing lies in the balls `out` on the given side. Written
// with the curves' polynomials, they widen over a box far less than the
// derivatives of the explicit formula, whose terms grow as R^2 and cancel.
// False when the curves' 2x2 Jacobian may be singular over the balls.
bool CrossingDerivatives(const FigureStep& s, const Ball in[4], const Ball out[2], const Ball& R, int side,
                         Ball d[2][5]);

// The same for a rim point, the crossing of the outer circle with a level
// line (its one input is the line's B).
bool RimDerivatives(const FigureStep& s, const Ball in[4], const Ball out[2], const Ball& R, Ball d[2][5]);

// The same for a line through two points: where its (F, B) make a curve
// through both points (each on the side of the x axis its F makes, or on
// the axis), the derivatives of (F, B) in the two points and R follow from
// the two curve equations. False elsewhere, or where the 2x2 Jacobian in
// (F, B) may be singular.
bool LineDerivatives(const FigureStep& s, const Ball in[4], const Ball out[2], const Ball& R, Ball d[2][5]);

// Whichever of the above fits the step (a level line has none): the side of
// a crossing is taken at the inputs `inCentre` and R = Rmid, which the
// caller has shown to be on the same side as the whole box.
bool ImplicitDerivatives(const FigureStep& s, const Ball in[4], const Ball out[2], const Ball& R,
                         const Ball inCentre[4], const Ball& Rmid, Ball d[2][5]);

}  // namespace tavrim::exact
