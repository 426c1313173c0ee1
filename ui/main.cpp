// tavrim: the window with the sweep, the replay and the coordinate report.
// It reads no settings; of the command line --help and --version, answered
// before any window or display is needed, --lang ru|en (without it the
// locale chooses) and --explore, which opens the explorer instead of the
// form. Anything else is refused with status 2, as the command line does.
#include <QApplication>

#include <clocale>
#include <cstdio>
#include <string>
#include <exception>

#include "app/process_setup.h"
#include "star/reals.h"
#include "ui/explorer/explorer_window.h"
#include "ui/form/language.h"
#include "ui/form/program_options.h"
#include "ui/form/tavrim_form.h"
#include "ui/form/translation.h"
#include "tavrim_version.h"

namespace {

int Refuse(const std::string& why) {
    std::fprintf(stderr, "tavrim: %s\n", why.c_str());
    return 2;
}

}  // namespace

// Anything unexpected ends in one line and a status, never in an abort.
int main(int argc, char** argv) try {
    tavrim::SetUpProcess();
    const tavrim::ui::ProgramOptions options = tavrim::ui::ReadProgramOptions(argc, argv);
    switch (options.action) {
        case tavrim::ui::ProgramOptions::Action::Help:
            std::fputs(tavrim::ui::ProgramHelp().c_str(), stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case tavrim::ui::ProgramOptions::Action::Version:
            std::printf("tavrim %s\n", TAVRIM_VERSION);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case tavrim::ui::ProgramOptions::Action::Refuse:
            return Refuse(options.refusal);
        case tavrim::ui::ProgramOptions::Action::Run:
            break;
    }
    tavrim::CheckFpuControlWord();
    const tavrim::ui::LanguageChoice language =
        tavrim::ui::ChooseLanguage(argc, argv, tavrim::ui::ProcessEnvironment());
    if (!language.error.empty()) {
        return Refuse(language.error);
    }
    QApplication application(argc, argv);
    // The toolkit has set the user's locale; numbers in files and in data
    // are written and read the same in every locale, so the C library's
    // numbers stay C (the windows format their own texts with QLocale).
    std::setlocale(LC_NUMERIC, "C");
    // The toolkit has taken its own options; nothing else may be left.
    if (const auto left = tavrim::ui::CheckLeftOverArguments(argc, argv);
        left.action == tavrim::ui::ProgramOptions::Action::Refuse) {
        return Refuse(left.refusal);
    }
    if (!tavrim::ui::UseLanguage(language.language)) {
        std::fprintf(stderr, "tavrim: the built-in Russian translation is missing\n");
        return 1;
    }

    if (options.explore) {
        tavrim::ui::ExplorerWindow explorer;
        explorer.show();
        return QApplication::exec();
    }

    tavrim::ui::TTavrim form;
    tavrim::ui::MainForm = &form;
    form.show();
    const int status = QApplication::exec();
    tavrim::ui::MainForm = nullptr;
    return status;
} catch (const std::exception& e) {
    std::fprintf(stderr, "tavrim: unexpected failure: %s\n", e.what());
    return 1;
} catch (...) {
    std::fprintf(stderr, "tavrim: unexpected failure\n");
    return 1;
}
