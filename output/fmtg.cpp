// The general number format. The digits come from the exact decimal
// expansion of the 80-bit value (every binary fraction has a finite one), so
// the half-away-from-zero rounding sees the true first dropped digit. The
// text is assembled here, never by the C library's locale-dependent printing.
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "output/log.h"

namespace tavrim {

namespace {

// value = 0.digits × 10^exponent, digits without leading zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Natural number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1000000000u;

void MultiplySmall(Limbs& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : n) {
        const std::uint64_t p = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(p % kLimbBase);
        carry = p / kLimbBase;
    }
    while (carry != 0) {
        n.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
        carry /= kLimbBase;
    }
}

void MultiplyByPower(Limbs& n, std::uint32_t base, int count, std::uint32_t chunk, int chunkCount) {
    for (; count >= chunkCount; count -= chunkCount) MultiplySmall(n, chunk);
    std::uint32_t rest = 1;
    for (; count > 0; --count) rest *= base;
    if (rest != 1) MultiplySmall(n, rest);
}

std::string ToDigits(const Limbs& n) {
    std::string text = std::to_string(n.back());
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(n[i]);
        text.append(9 - limb.size(), '0');
        text += limb;
    }
    return text;
}

// Exact decimal expansion of a finite nonzero |value|.
Decimal ExactDecimal(Real value) {
    const RealBits bits = BitsOfReal(value);
    std::uint64_t significand = bits.significand;
    const int field = bits.signExponent & 0x7FFF;
    int power = (field == 0 ? 1 : field) - 16383 - 63;  // |value| = significand × 2^power
    while ((significand & 1u) == 0 && power < 0) {
        significand >>= 1;
        ++power;
    }
    Limbs n;
    for (std::uint64_t s = significand; s != 0; s /= kLimbBase) {
        n.push_back(static_cast<std::uint32_t>(s % kLimbBase));
    }
    int scale = 0;  // |value| = n × 10^scale
    if (power >= 0) {
        MultiplyByPower(n, 2, power, 1u << 29, 29);
    } else {
        // m / 2^k = m × 5^k / 10^k
        MultiplyByPower(n, 5, -power, 1220703125u, 13);
        scale = power;
    }
    Decimal d;
    d.digits = ToDigits(n);
    d.exponent = static_cast<int>(d.digits.size()) + scale;
    return d;
}

// Rounds to at most `precision` digits, a first dropped digit of 5 or more
// rounding up, and removes trailing zeros.
void RoundDigits(Decimal& d, int precision) {
    if (static_cast<int>(d.digits.size()) > precision) {
        const bool up = d.digits[precision] >= '5';
        d.digits.resize(precision);
        if (up) {
            int i = precision - 1;
            while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                d.digits.pop_back();
                ++d.exponent;
            }
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

std::string Layout(const Decimal& d, int precision, char separator) {
    const int k = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    std::string text;
    if (e >= -3 && e <= precision) {
        if (e > 0) {
            text = d.digits.substr(0, std::min(k, e));
            if (k < e) text.append(e - k, '0');
            if (k > e) {
                text += separator;
                text += d.digits.substr(e);
            }
        } else {
            text = "0";
            text += separator;
            text.append(-e, '0');
            text += d.digits;
        }
    } else {
        text = d.digits.substr(0, 1);
        if (k > 1) {
            text += separator;
            text += d.digits.substr(1);
        }
        text += 'E';
        text += std::to_string(e - 1);
    }
    return text;
}

}  // namespace

std::string FmtG(Real value, int digits, char separator) {
    // The platform's clamp of the precision.
    const int precision = digits < 2 ? 2 : (digits > 18 ? 15 : digits);
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0L) return "0";
    Decimal d = ExactDecimal(value);
    RoundDigits(d, precision);
    const std::string text = Layout(d, precision, separator);
    return std::signbit(value) ? "-" + text : text;
}

// Reads LC_NUMERIC of the environment through a private locale object, so
// the process's own locale stays as it is.
char DecimalSeparatorFromEnvironment() {
    char separator = '.';
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, loc);
        // Only a one-byte separator fits the format's single character.
        if (radix != nullptr && std::strlen(radix) == 1) separator = radix[0];
        freelocale(loc);
    }
    return separator;
}

}  // namespace tavrim
