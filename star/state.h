// The record of one Star: points, lines, ellipse coefficients, the drawing
// tables, the settings of its computation and the current registers through
// which procedures hand indices to one another. Every procedure of the
// computation and the drawing takes the record it works on as its first
// argument; a record is a plain value, zero-filled when made, and copying it
// remembers a Star whole.
#pragma once

#include <cstdint>

#include "star/reals.h"

namespace tavrim {

constexpr int kMaxIndex = 50;  // arrays are indexed 1..50; element 0 unused

struct StarState {
    Real X[kMaxIndex + 1]{};
    Real Y[kMaxIndex + 1]{};
    Real B[kMaxIndex + 1]{};
    Real Fi[kMaxIndex + 1]{};
    Real Kxx[kMaxIndex + 1]{};
    Real Kxy[kMaxIndex + 1]{};
    Real Kyy[kMaxIndex + 1]{};
    std::int32_t LineEnd[19]{};      // line 1..18 -> its end point
    std::int32_t FillTab[9][5]{};    // [row 0..8][colour group 1..4]

    Real R{};
    std::int32_t Planar{};
    std::int32_t Rc{};
    Real Accu{};
    Real AccuMax{};
    std::int32_t NoSolve{};
    std::int32_t Digits{};
    std::int32_t Scale{};
    Real Resid{};

    std::int32_t CurE{};
    std::int32_t CurT{};
    std::int32_t CurE2{};
};

// Fills LineEnd and FillTab and sets Y[33] := -1.
void InitTables(StarState& s);

}  // namespace tavrim
