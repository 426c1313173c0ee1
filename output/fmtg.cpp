// Placeholder general format; replaced by the exact implementation.
#include <cstdio>

#include "output/log.h"
#include "star/state.h"

namespace tavrim {
std::string FmtGDigits(Real value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lg", digits, value);
    return buf;
}
std::string FmtG(Real value) { return FmtGDigits(value, StarState.Digits); }
void InitDecimalSeparatorFromEnvironment() {}
void SetDecimalSeparator(char) {}
char DecimalSeparator() { return '.'; }
}  // namespace tavrim
