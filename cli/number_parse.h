// Strict parsing of the numbers given on the command line.
#pragma once

#include <optional>
#include <string>

#include "star/reals.h"

namespace tavrim::cli {

// The whole text as a finite extended real (C locale), or nothing.
std::optional<Real> ParseReal(const std::string& text);

}  // namespace tavrim::cli
