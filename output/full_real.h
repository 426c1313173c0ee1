// The one text of a real in data: 21 significant digits, which read back
// to the same 80-bit value, always with a full stop whatever the process
// locale (a window's toolkit sets the user's locale, where the decimal
// separator may be a comma).
#pragma once

#include <string>

#include "star/reals.h"

namespace tavrim {

// v as printf's "%.21Lg" writes it in the C locale: "0.5", "1e-30", "inf",
// "-nan".
std::string FullReal(Real v);

}  // namespace tavrim
