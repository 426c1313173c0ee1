// The command line of `tavrim`: help and version without a window, unknown
// options refused (status 2 in main), the toolkit's options left to it.
#include <gtest/gtest.h>

#include <vector>

#include "ui/form/program_options.h"

namespace tavrim::ui {
namespace {

using Action = ProgramOptions::Action;

// Puts the program's name in as argv[0], so a test lists just what a user would type. leftOver
// picks the check made after the toolkit has taken its options instead of the first reading.
ProgramOptions Read(std::vector<const char*> args, bool leftOver = false) {
    args.insert(args.begin(), "tavrim");
    // Counted after the insert: {"--lang", "ru"} gives 3. No null follows the last pointer, unlike
    // main's argv, so the readers must stop at argc.
    const int argc = static_cast<int>(args.size());
    return leftOver ? CheckLeftOverArguments(argc, args.data()) : ReadProgramOptions(argc, args.data());
}

TEST(ProgramOptions, ReadsOursAndRefusesTheRest) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        bool explore;
    };
    // A bad option wins over --help, even when it comes later, and --explore is still recorded
    // beside Help.
    const Case cases[] = {
        {{}, Action::Run, false},
        {{"--explore"}, Action::Run, true},
        {{"--lang", "ru", "--explore"}, Action::Run, true},
        {{"--lang=en"}, Action::Run, false},
        {{"--help"}, Action::Help, false},
        {{"-h", "--explore"}, Action::Help, true},
        {{"--version"}, Action::Version, false},
        {{"--help", "--version"}, Action::Help, false},
        {{"--bogus"}, Action::Refuse, false},
        {{"--explore", "--bogus"}, Action::Refuse, true},
        {{"--help", "--bogus"}, Action::Refuse, false},
        // Before the toolkit: one dash is its own (-platform offscreen).
        {{"-platform", "offscreen"}, Action::Run, false},
    };
    for (const Case& c : cases) {
        const ProgramOptions options = Read(c.args);
        // The message shows the row's last argument; the empty row has none, and back() on an
        // empty vector is undefined.
        EXPECT_EQ(options.action, c.action) << (c.args.empty() ? "" : c.args.back());
        // A refusal leaves explore unchecked, so that column has no effect in the Refuse rows.
        if (options.action != Action::Refuse) {
            EXPECT_EQ(options.explore, c.explore);
            EXPECT_TRUE(options.refusal.empty());
        }
    }
}

TEST(ProgramOptions, TheRefusalIsOneLineNamingTheArgument) {
    const ProgramOptions options = Read({"--bogus"});
    ASSERT_EQ(options.action, Action::Refuse);
    EXPECT_NE(options.refusal.find("'--bogus'"), std::string::npos) << options.refusal;
    EXPECT_EQ(options.refusal.find('\n'), std::string::npos);
}

TEST(ProgramOptions, AfterTheToolkitNothingElseIsLeft) {
    // The program's own options are still in the list at this stage and must pass again, while a
    // stray single-dash word or file name is refused.
    EXPECT_EQ(Read({"--explore", "--lang", "ru"}, true).action, Action::Run);
    EXPECT_EQ(Read({"-bogus"}, true).action, Action::Refuse);
    EXPECT_EQ(Read({"file.bin"}, true).action, Action::Refuse);
}

TEST(ProgramOptions, TheHelpNamesEveryOption) {
    const std::string help = ProgramHelp();
    for (const char* option : {"--explore", "--lang", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace tavrim::ui
