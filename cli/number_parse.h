// Strict parsing of the numbers given on the command line.
#pragma once

#include <optional>
#include <string>

#include "star/reals.h"

namespace tavrim::cli {

// The whole text as a finite extended real, or nothing: decimal notation
// only ("30", "-1.5", ".5", "2e-3"), read with a point whatever the locale;
// never hexadecimal, "inf" or "nan", blanks or anything after the number.
std::optional<Real> ParseReal(const std::string& text);

// The whole text as a decimal integer: an optional sign and the digits 0-9
// only, leading zeros allowed ("0200" is 200, never octal; "0x100" is not an
// integer); nothing when it is not one or does not fit an int.
std::optional<int> ParseInt(const std::string& text);

}  // namespace tavrim::cli
