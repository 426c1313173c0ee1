// The hidden commands that write the program's documents from its own
// command-line definitions: `man` (the manual page) and `completion bash`.
// The build runs them, so the installed documents list every option.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace tavrim::cli {

class DocumentCommands {
public:
    // Adds the commands to `app`, hidden from its help.
    explicit DocumentCommands(CLI::App& app);

    bool Parsed() const;
    // Prints the document asked for, made from `app` as it stands; the exit status.
    int Run(const CLI::App& app, const std::string& version) const;

private:
    CLI::App* man_;
    CLI::App* completion_;
    std::string shell_;
};

}  // namespace tavrim::cli
