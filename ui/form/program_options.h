// The command line of `tavrim`: what to open, in which language, or only
// the help or the version, answered before any window or display is needed.
#pragma once

#include <string>

#include "ui/form/language.h"

namespace tavrim::ui {

struct ProgramOptions {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    bool explore = false;
    std::string refusal;  // for Refuse: the one line that says why
};

// Reads --help (-h), --version, --explore and --lang ru|en (--lang=ru|en;
// the language itself is chosen by ChooseLanguage). Any other argument that
// begins with "--" is refused, as the command line refuses it; the toolkit's
// own options (one dash) are left to it.
ProgramOptions ReadProgramOptions(int argc, const char* const* argv);

// The same check once the toolkit has taken its own options out of argv:
// whatever is left that is not ours is refused.
ProgramOptions CheckLeftOverArguments(int argc, const char* const* argv);

// The text --help prints.
std::string ProgramHelp();

}  // namespace tavrim::ui
