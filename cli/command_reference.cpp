#include "cli/command_reference.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace tavrim::cli {

namespace {

struct ValueShape {
    ValueKind kind;
    const char* placeholder;
};

// The values that are not file names. Every option not named here takes a
// file: a new file option needs no entry, a new number one gets file-name
// completion until it is added.
const std::map<std::string_view, ValueShape>& KnownValues() {
    static const std::map<std::string_view, ValueShape> known{
        {"--frames", {ValueKind::Directory, "DIR"}},
        {"--degrees", {ValueKind::Text, "D"}},
        {"--radius", {ValueKind::Text, "R"}},
        {"--stop-after", {ValueKind::Text, "DEGREES"}},
        {"--scale", {ValueKind::Text, "N"}},
        {"--fps", {ValueKind::Text, "N"}},
        {"--max", {ValueKind::Text, "E"}},
        {"--digits", {ValueKind::Text, "N"}},
        {"--dpi", {ValueKind::Text, "N"}},
        {"--line-width", {ValueKind::Text, "W"}},
        {"--cell-colors", {ValueKind::Text, "COLOUR1,COLOUR2"}},
    };
    return known;
}

// "TEXT:{raster,print}" -> raster, print: the choices CLI11's IsMember
// check lists in the option's type name.
std::vector<std::string> ChoicesOf(const std::string& typeName) {
    std::vector<std::string> choices;
    const auto open = typeName.find(":{");
    const auto close = typeName.find('}', open);
    if (open == std::string::npos || close == std::string::npos) return choices;
    std::string item;
    for (std::size_t i = open + 2; i < close; ++i) {
        if (typeName[i] == ',') {
            choices.push_back(item);
            item.clear();
        } else {
            item += typeName[i];
        }
    }
    choices.push_back(item);
    return choices;
}

OptionReference DescribeOption(const CLI::Option& option) {
    OptionReference ref;
    for (const std::string& s : option.get_snames()) ref.names.push_back("-" + s);
    for (const std::string& l : option.get_lnames()) ref.names.push_back("--" + l);
    ref.description = option.get_description();
    if (option.get_expected_max() == 0) return ref;  // a flag
    ref.choices = ChoicesOf(option.get_type_name());
    if (!ref.choices.empty()) {
        ref.kind = ValueKind::Choice;
        for (const std::string& c : ref.choices) ref.placeholder += (ref.placeholder.empty() ? "" : "|") + c;
        return ref;
    }
    const std::string& longName = ref.names.back();
    const auto known = KnownValues().find(longName);
    if (known != KnownValues().end()) {
        ref.kind = known->second.kind;
        ref.placeholder = known->second.placeholder;
    } else {
        ref.kind = ValueKind::File;
        ref.placeholder = "FILE";
    }
    return ref;
}

// The visible named options of `app` and of its option groups (nameless
// subcommands), as the help lists them.
void CollectOptions(const CLI::App& app, std::vector<OptionReference>& out) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group().empty() || (option->get_lnames().empty() && option->get_snames().empty())) continue;
        OptionReference described = DescribeOption(*option);
        // An option group carries a --help of its own that the help never shows.
        const bool known = std::any_of(out.begin(), out.end(),
                                       [&](const OptionReference& o) { return o.names == described.names; });
        if (!known) out.push_back(std::move(described));
    }
    for (const CLI::App* group : app.get_subcommands([](const CLI::App* s) { return s->get_name().empty(); })) {
        CollectOptions(*group, out);
    }
}

}  // namespace

ProgramReference DescribeCommandLine(const CLI::App& app) {
    ProgramReference ref;
    ref.name = app.get_name();
    ref.program.description = app.get_description();
    CollectOptions(app, ref.program.options);
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App* s) {
             return !s->get_name().empty() && !s->get_group().empty();
         })) {
        CommandReference command;
        command.name = sub->get_name();
        command.description = sub->get_description();
        CollectOptions(*sub, command.options);
        ref.commands.push_back(std::move(command));
    }
    return ref;
}

}  // namespace tavrim::cli
