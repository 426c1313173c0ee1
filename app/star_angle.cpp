#include "app/star_angle.h"

#include <charconv>

namespace tavrim {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one full stop, and at least one digit.
bool IsPlainDecimal(std::string_view t) {
    bool digit = false, stop = false;
    for (char c : t) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !stop) {
            stop = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace

ParsedAngle ParseDegreesText(std::string_view text) {
    ParsedAngle out;
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) {
        out.problem = "no angle given";
        return out;
    }
    const bool negative = t.front() == '-' && IsPlainDecimal(t.substr(1));
    if (!negative && !IsPlainDecimal(t)) {
        out.problem = "not a decimal number of degrees (digits and a full stop, as 30.5): " + std::string(t);
        return out;
    }
    Real v = 0.0L;
    // from_chars reads in the C locale, as strtold does on the command line.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (negative || ec != std::errc() || end != t.data() + t.size() || !(v < 90.0L)) {
        out.problem = "the angle must be at least 0 and below 90 degrees: " + std::string(t);
        return out;
    }
    out.ok = true;
    out.angle = {false, std::string(t), v};
    return out;
}

}  // namespace tavrim
