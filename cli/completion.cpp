/*
 * Builds a bash completion script as one string from the described command line. BashCompletion
 * writes the fixed frame: a loop that finds the command already typed, then a case over it.
 * CommandArm fills one arm for the program itself and one per command, with ValueCompletion
 * supplying the statements for option values. Those statements return early, while other positions
 * fall through to the final compgen over the word list.
 */
#include "cli/completion.h"

#include <map>

namespace tavrim::cli {

namespace {

std::string Joined(const std::vector<std::string>& words, const char* separator) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : separator) + w;
    return out;
}

// The bash statements that complete a value of this kind; empty for a flag.
std::string ValueCompletion(const OptionReference& option) {
    switch (option.kind) {
        case ValueKind::None: return {};
        case ValueKind::File: return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")); return";
        case ValueKind::Directory:
            return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\")); return";
        // COMPREPLY was emptied at the top of the script's function, so a bare return offers
        // nothing instead of falling through to the option names.
        case ValueKind::Text: return "return";
        case ValueKind::Choice: return "COMPREPLY=($(compgen -W \"" + Joined(option.choices, " ") + "\" -- \"$cur\")); return";
    }
    return {};
}

// One arm of the `case "$cmd"`: the values after its options, then its words.
std::string CommandArm(const std::string& pattern, const CommandReference& command,
                       const std::vector<std::string>& extraWords) {
    // Options whose values complete alike share one pattern.
    std::map<std::string, std::vector<std::string>> byCompletion;
    std::vector<std::string> words = extraWords;
    for (const OptionReference& option : command.options) {
        for (const std::string& name : option.names) words.push_back(name);
        const std::string completion = ValueCompletion(option);
        // A flag takes no value, so the word after it is completed from the command's word list.
        if (completion.empty()) continue;
        for (const std::string& name : option.names) byCompletion[completion].push_back(name);
    }
    std::string arm = "        " + pattern + ")\n";
    if (!byCompletion.empty()) {
        arm += "            case \"$prev\" in\n";
        for (const auto& [completion, names] : byCompletion) {
            // Options "-f" and "--file" that both take a file become one arm, `-f|--file) ... ;;`.
            arm += "                " + Joined(names, "|") + ") " + completion + " ;;\n";
        }
        arm += "            esac\n";
    }
    arm += "            words=\"" + Joined(words, " ") + "\" ;;\n";
    return arm;
}

// Only hyphens are replaced: "tavrim-cli" gives "_tavrim_cli".
std::string FunctionName(const std::string& program) {
    std::string name = "_" + program;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

}  // namespace

std::string BashCompletion(const ProgramReference& program) {
    std::vector<std::string> commandNames;
    for (const CommandReference& command : program.commands) commandNames.push_back(command.name);
    const std::string function = FunctionName(program.name);

    std::string script = "# bash completion for " + program.name + ", written by `" + program.name +
                         " completion bash`\n";
    script += function + "() {\n";
    script += "    local cur prev cmd words i\n";
    script += "    COMPREPLY=()\n";
    script += "    cur=\"${COMP_WORDS[COMP_CWORD]}\"\n";
    script += "    prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n";
    script += "    cmd=\"\"\n";
    // The loop ends before the word under the cursor, so a command name still being typed is not
    // yet taken as the command; the break keeps the first match.
    script += "    for ((i = 1; i < COMP_CWORD; i++)); do\n";
    script += "        case \"${COMP_WORDS[i]}\" in\n";
    script += "            " + Joined(commandNames, "|") + ") cmd=\"${COMP_WORDS[i]}\"; break ;;\n";
    script += "        esac\n";
    script += "    done\n";
    script += "    case \"$cmd\" in\n";
    // An empty cmd means no command has been typed yet, so this arm offers the command names
    // beside the program's own options.
    script += CommandArm("\"\"", program.program, commandNames);
    for (const CommandReference& command : program.commands) script += CommandArm(command.name, command, {});
    script += "    esac\n";
    script += "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n";
    script += "}\n";
    script += "complete -F " + function + " " + program.name + "\n";
    return script;
}

}  // namespace tavrim::cli
