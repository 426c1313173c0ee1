// The command line as a document sees it: every visible command with its
// options, names, values and descriptions, read from the CLI11 definitions
// themselves, so that the man page and the completion cannot miss one.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace tavrim::cli {

// What an option's value is, for the completion (Text: nothing to offer) and the
// man page's placeholder.
enum class ValueKind { None, File, Directory, Text, Choice };

struct OptionReference {
    std::vector<std::string> names;   // "-h", "--help"
    ValueKind kind = ValueKind::None;
    std::string placeholder;          // "FILE", "D", "raster|print"; empty for a flag
    std::vector<std::string> choices; // ValueKind::Choice only
    std::string description;
};

struct CommandReference {
    std::string name;  // empty for the program itself
    std::string description;
    std::vector<OptionReference> options;
};

struct ProgramReference {
    std::string name;
    CommandReference program;               // the options before a command
    std::vector<CommandReference> commands; // the visible commands, in order of definition
};

// Hidden commands and options (group "") are left out; the options of a
// command's option groups belong to the command.
ProgramReference DescribeCommandLine(const CLI::App& app);

}  // namespace tavrim::cli
