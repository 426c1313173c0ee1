// The manual page of tavrim-cli in roff (man(7)), written from the command
// line's own definitions at build time.
#pragma once

#include <string>

#include "cli/command_reference.h"

namespace tavrim::cli {

// The page of `program`, version `version` ("1.0.0").
std::string ManPage(const ProgramReference& program, const std::string& version);

}  // namespace tavrim::cli
