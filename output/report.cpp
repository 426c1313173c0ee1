/*
 * Cuts the Star's values row by row to its accuracy, pads them into columns and hands each row to
 * the memo once all its values are cut.
 */
#include "output/report.h"

#include <string>


namespace tavrim {

namespace {

constexpr int kColumnWidth = 9;

const char kRule[] = "------------------------------------------------------";
const char kTitle1[] = "                 line N; y:=ax+b      point N;(x,y)";
const char kTitle2[] = "N                 fi         b        x         y";

}  // namespace

Real CutToAccuracy(const StarState& s, Real v) {
    const Real accu = s.Accu;
    // With Accu 1000, 1.2345 becomes 1234.5, is cut to 1234 and comes back as 1.234; -1.2345 gives
    // -1.234.
    return Div(static_cast<Real>(Trunc64(Fin(v * accu))), accu);
}

std::string FmtCol(Real value, int digits, char separator) {
    const std::string s = FmtG(value, digits, separator);
    // The size becomes an int before the subtraction, so a text of 12 characters gives -3 and no
    // padding instead of a huge unsigned count.
    const int pad = kColumnWidth - static_cast<int>(s.size());
    return pad > 0 ? std::string(pad, ' ') + s : s;
}

void Report(StarState& s, const Memo& memo) {
    const int digits = s.Digits;
    const char sep = memo.separator;
    memo.Log("A=" + memo.FmtG(s.R, digits) + " accu=" + memo.FmtG(s.Accu, digits));
    memo.Log(kRule);
    memo.Log(kTitle1);
    memo.Log(kTitle2);
    memo.Log(kRule);
    for (s.CurE = 1; s.CurE <= kReportLastRow; ++s.CurE) {
        const int n = s.CurE;
        // In the row's order: the first value that does not fit stops the report.
        const Real fi = CutToAccuracy(s, s.Fi[n]);
        const Real b = CutToAccuracy(s, s.B[n]);
        const Real x = CutToAccuracy(s, s.X[n]);
        const Real y = CutToAccuracy(s, s.Y[n]);
        // The four cuts come before this call, so a fault in one of them leaves no partial row.
        memo.Log(std::to_string(n) + FmtCol(fi, digits, sep) + FmtCol(b, digits, sep) +
                 FmtCol(x, digits, sep) + FmtCol(y, digits, sep));
    }
}

}  // namespace tavrim
