#include "cli/number_parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tavrim::cli {

std::optional<Real> ParseReal(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const Real v = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace tavrim::cli
