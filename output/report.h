// The coordinate report: the parameters of lines 1..41 and the coordinates
// of points 1..41 of a Star, cut to its last computation's accuracy.
#pragma once

#include <string>

#include "output/log.h"
#include "star/state.h"

namespace tavrim {

// The report's rows run from 1 to this number.
inline constexpr int kReportLastRow = 41;

// v cut toward zero to a multiple of 1/s.Accu, through a signed 64-bit
// integer: the value a report row shows. Raises FpFault when v * Accu does
// not fit.
Real CutToAccuracy(const StarState& s, Real v);

// FmtG(value) right-aligned in 9 characters; a longer text is kept whole.
std::string FmtCol(Real value, int digits, char separator = '.');

// Writes 46 lines to the memo, reals with s.Digits digits; uses CurE as the
// row counter and leaves it at 42. A value whose product with Accu does not
// fit a signed 64-bit integer raises FpFault and abandons the report, the
// lines already written kept.
void Report(StarState& s, const Memo& memo);

}  // namespace tavrim
