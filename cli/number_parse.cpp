#include "cli/number_parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace tavrim::cli {

namespace {

// Decimal notation only, as an integer is: an optional sign, digits with at
// most one point among them, then an optional exponent "e" or "E", sign,
// digits. No hexadecimal ("0x1e" would be 30), no "inf" or "nan", no blanks.
bool IsDecimalReal(const std::string& text) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::optional<Real> ParseReal(const std::string& text) {
    if (!IsDecimalReal(text)) return std::nullopt;
    // The decimal point is a point whatever the process locale says.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    char* end = nullptr;
    const Real v = c != locale_t{} ? strtold_l(text.c_str(), &end, c) : std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace tavrim::cli

namespace tavrim::cli {

std::optional<int> ParseInt(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < -2147483647LL - 1 || value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace tavrim::cli
