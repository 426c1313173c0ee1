#include "output/report.h"

#include <string>

#include "output/log.h"
#include "star/state.h"

namespace tavrim {

namespace {

constexpr int kColumnWidth = 9;
constexpr int kLastRow = 41;

const char kRule[] = "------------------------------------------------------";
const char kTitle1[] = "                 line N; y:=ax+b      point N;(x,y)";
const char kTitle2[] = "N                 fi         b        x         y";

// v cut toward zero to a multiple of 1/Accu, through a signed 64-bit integer.
Real Cut(Real v) {
    const Real accu = StarState.Accu;
    return Div(static_cast<Real>(Trunc64(Fin(v * accu))), accu);
}

}  // namespace

std::string FmtCol(Real value) {
    const std::string s = FmtG(value);
    const int pad = kColumnWidth - static_cast<int>(s.size());
    return pad > 0 ? std::string(pad, ' ') + s : s;
}

void Report() {
    auto& s = StarState;
    Log("A=" + FmtG(s.R) + " accu=" + FmtG(s.Accu));
    Log(kRule);
    Log(kTitle1);
    Log(kTitle2);
    Log(kRule);
    for (s.CurE = 1; s.CurE <= kLastRow; ++s.CurE) {
        const int n = s.CurE;
        // In the row's order: the first value that does not fit stops the report.
        const Real fi = Cut(s.Fi[n]);
        const Real b = Cut(s.B[n]);
        const Real x = Cut(s.X[n]);
        const Real y = Cut(s.Y[n]);
        Log(std::to_string(n) + FmtCol(fi) + FmtCol(b) + FmtCol(x) + FmtCol(y));
    }
}

}  // namespace tavrim
