#include "output/full_real.h"

#include <charconv>

namespace tavrim {

std::string FullReal(Real v) {
    // to_chars is the "%.*Lg" of the C locale, never of the process locale.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 21).ptr;
    return std::string(buf, end);
}

}  // namespace tavrim
