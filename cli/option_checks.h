// Checks shared by the options of every command.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace tavrim::cli {

// An option given with an empty value (--png '') is an error, never ignored.
inline const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("empty value") : std::string(); }, "", "");

}  // namespace tavrim::cli
