// Text from the command line (paths, values) made safe for a one-line
// message: a newline or another control character in it must not break the
// line or reach the terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace tavrim::cli {

// Control characters as \n, \r, \t or \xHH, and the backslash doubled, so
// that the text shown names the text given without doubt.
std::string Printable(std::string_view text);

}  // namespace tavrim::cli
