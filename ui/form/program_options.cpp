/*
 * Turns the arguments into one action, with a single scan serving two passes. The first pass lets
 * single-dash options and plain words through for the toolkit; the second, run on what the toolkit
 * left, refuses them. The language value is only stepped over here.
 */
#include "ui/form/program_options.h"

#include <string_view>

namespace tavrim::ui {

namespace {

ProgramOptions Refused(std::string_view arg, const char* what) {
    ProgramOptions options;
    options.action = ProgramOptions::Action::Refuse;
    options.refusal = std::string(what) + " '" + std::string(arg) + "' (tavrim --help lists the options)";
    return options;
}

// Reads the arguments; `all` refuses anything not ours, else only
// unknown double-dash options.
ProgramOptions Read(int argc, const char* const* argv, bool all) {
    ProgramOptions options;
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--explore") {
            options.explore = true;
        } else if (arg == "--lang") {
            // Without this skip the strict pass would refuse "ru" in "--lang ru" as an unexpected
            // argument. A missing value just ends the loop.
            ++i;  // its value, checked by ChooseLanguage
        } else if (arg.starts_with("--lang=")) {
        } else if (arg.starts_with("--")) {
            // Returns at once, so an unknown option wins even over a --help before it.
            return Refused(arg, "unknown option");
        } else if (all) {
            // In the strict pass "-x" is an unknown option and "file" an unexpected argument.
            return Refused(arg, arg.starts_with("-") ? "unknown option" : "unexpected argument");
        }
    }
    // Decided after the loop, so help wins over version in either order.
    if (help) options.action = ProgramOptions::Action::Help;
    else if (version) options.action = ProgramOptions::Action::Version;
    return options;
}

}  // namespace

ProgramOptions ReadProgramOptions(int argc, const char* const* argv) { return Read(argc, argv, false); }

ProgramOptions CheckLeftOverArguments(int argc, const char* const* argv) { return Read(argc, argv, true); }

std::string ProgramHelp() {
    return "Usage: tavrim [--explore] [--lang ru|en]\n"
           "The Star's window: the sweep, the replay and the coordinate report of the Star;\n"
           "its sweep file is tav.bin in the current folder.\n"
           "\n"
           "  --explore      open the explorer of the Star's family instead\n"
           "  --lang ru|en   the windows' language (without it, the locale's)\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n";
}

}  // namespace tavrim::ui
