/*
 * Builds the memo's text lines, passing every real through FmtG with one digit count and separator
 * per line.
 */
#include "output/memo_lines.h"

namespace tavrim {

std::string JumpLine(unsigned level, Real s, Real ds, Real f1, Real f2, int digits, char separator) {
    auto g = [&](Real v) { return FmtG(v, digits, separator); };
    return "!!!jump!iter=" + std::to_string(level) + " s=" + g(s) + " ds1=" + g(ds) + " f1=" + g(f1) +
           " f2=" + g(f2);
}

std::string ResultLine(const StarState& s, char separator) {
    auto g = [&](Real v) { return FmtG(v, s.Digits, separator); };
    return "b3=" + g(s.B[3]) + ", b11=" + g(s.B[11]) + ", b10=" + g(s.B[10]) + ", y2=" + g(s.Y[2]) +
           ", y31=" + g(s.Y[31]);
}

// Digits and separator are read at each call, so later changes take effect; the Star and memo are
// held by reference and must outlive the logger.
void JumpLogger::Jump(unsigned level, Real s, Real ds, Real f1, Real f2) {
    memo_.Log(JumpLine(level, s, ds, f1, f2, star_.Digits, memo_.separator));
}

}  // namespace tavrim
