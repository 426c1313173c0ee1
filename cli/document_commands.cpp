/*
 * Registers two subcommands in CLI11's empty group, which keeps them out of the help, and prints
 * the document of the one parsed.
 */
#include "cli/document_commands.h"

#include "cli/command_reference.h"
#include "cli/completion.h"
#include "cli/man_page.h"
#include "cli/standard_streams.h"

namespace tavrim::cli {

DocumentCommands::DocumentCommands(CLI::App& app)
    : man_(app.add_subcommand("man", "Print the manual page in roff")->group("")),
      completion_(app.add_subcommand("completion", "Print the shell completion script")->group("")) {
    // CLI11 rejects a missing shell or one other than bash while parsing, so Run need not look at
    // shell_.
    completion_->add_option("shell", shell_, "The shell")->required()->check(CLI::IsMember({"bash"}));
}

bool DocumentCommands::Parsed() const { return man_->parsed() || completion_->parsed(); }

int DocumentCommands::Run(const CLI::App& app, const std::string& version) const {
    const ProgramReference program = DescribeCommandLine(app);
    WriteOut(man_->parsed() ? ManPage(program, version) : BashCompletion(program));
    return 0;
}

}  // namespace tavrim::cli
