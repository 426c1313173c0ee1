// Where a Star is asked for: the decimal the user typed, degrees D or the
// sphere's radius R, and its 80-bit value. The exact Stars (polish, digits,
// continuation) solve at the decimal itself, never at its 80-bit
// approximation, so the text travels with the value.
#pragma once

#include <string>
#include <string_view>

#include "star/reals.h"

namespace tavrim {

struct StarAngle {
    bool radius = false;  // the text is R, not D
    std::string text;     // as typed; empty: the 80-bit value alone
    Real value = 0.0L;
};

// The angle typed as degrees, read the same in every locale: decimal digits
// with at most one full stop ("30", "30.5", ".5"), spaces around allowed;
// no comma, exponent, sign or hexadecimal. `problem` says why a text is
// refused, and an angle out of [0, 90) is refused, never changed.
struct ParsedAngle {
    bool ok = false;
    StarAngle angle;
    std::string problem;
};
ParsedAngle ParseDegreesText(std::string_view text);

}  // namespace tavrim
