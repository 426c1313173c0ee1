// tavrim: the window with the sweep, the replay and the coordinate report.
// Its only option is --lang ru|en; without it the locale chooses.
#include <QApplication>

#include <cstdio>

#include "star/reals.h"
#include "ui/language.h"
#include "ui/tavrim_form.h"
#include "ui/translation.h"

int main(int argc, char** argv) {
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

    tavrim::ui::TTavrim form;
    tavrim::ui::MainForm = &form;
    form.show();
    const int status = QApplication::exec();
    tavrim::ui::MainForm = nullptr;
    return status;
}
