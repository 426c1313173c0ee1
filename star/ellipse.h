// The ellipse model of a spherical line: a great circle of the sphere of
// radius R seen along the sphere's axis, an ellipse centred at the origin
// with semi-axis R along the direction Fi and semi-axis B across it.
// The operations work on line CurE and point CurT of the record they are given.
#pragma once

#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

int Sgn(Real x);
Real ArcSin(Real x);      // through the arc tangent, so |x| = 1 fails
void EllipseCoeffs(StarState& s);  // Kxx, Kxy, Kyy of line CurE (spherical mode only)
void FitB(StarState& s);           // B[CurE] so that the ellipse passes through point CurT
void EllipseX(StarState& s);       // X[CurT]: right-hand point of the ellipse at y = Y[CurT]
void EllipseY(StarState& s);       // Y[CurT]: upper (lines 1..9) or lower point at x = X[CurT]

}  // namespace tavrim
