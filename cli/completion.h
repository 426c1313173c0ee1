// The bash completion of tavrim-cli, written from the command line's own
// definitions: every command, every option, and for an option's value file
// names, folder names or its choices.
#pragma once

#include <string>

#include "cli/command_reference.h"

namespace tavrim::cli {

// A bash script that defines the completion function and registers it for
// `program.name`.
std::string BashCompletion(const ProgramReference& program);

}  // namespace tavrim::cli
