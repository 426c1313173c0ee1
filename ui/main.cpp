// tavrim: the window with the sweep, the replay and the coordinate report.
// It reads no settings; of the command line --version, answered before any
// window or display is needed, --lang ru|en (without it the locale chooses)
// and --explore, which opens the explorer instead of the form.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <exception>

#include "app/process_setup.h"
#include "star/reals.h"
#include "ui/explorer/explorer_window.h"
#include "ui/form/language.h"
#include "ui/form/tavrim_form.h"
#include "ui/form/translation.h"
#include "tavrim_version.h"

// Anything unexpected ends in one line and a status, never in an abort.
int main(int argc, char** argv) try {
    tavrim::SetUpProcess();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tavrim %s\n", TAVRIM_VERSION);
        return 0;
    }
    tavrim::CheckFpuControlWord();
    const tavrim::ui::LanguageChoice language =
        tavrim::ui::ChooseLanguage(argc, argv, tavrim::ui::ProcessEnvironment());
    if (!language.error.empty()) {
        std::fprintf(stderr, "tavrim: %s\n", language.error.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    if (!tavrim::ui::UseLanguage(language.language)) {
        std::fprintf(stderr, "tavrim: the built-in Russian translation is missing\n");
        return 1;
    }

    bool explore = false;
    for (int i = 1; i < argc; ++i) explore = explore || std::strcmp(argv[i], "--explore") == 0;
    if (explore) {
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
