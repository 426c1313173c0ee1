// The window's tests need one application object; they run without a
// display unless a platform is named, and in the language --lang names
// (Russian, the form's own, without it).
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <string_view>

#include "language_under_test.h"
#include "ui/form/translation.h"

namespace tavrim::ui::testing {
namespace {
Language g_language = Language::Russian;
}
Language LanguageUnderTest() { return g_language; }
}  // namespace tavrim::ui::testing

int main(int argc, char** argv) {
    using namespace tavrim::ui;
    // Only --lang decides here, never the environment the tests run in.
    const LanguageChoice choice = ChooseLanguage(argc, argv, [](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "LANG") return "ru_RU.UTF-8";
        return std::nullopt;
    });
    if (!choice.error.empty()) {
        std::fprintf(stderr, "tavrim_ui_tests: %s\n", choice.error.c_str());
        return 2;
    }
    tavrim::ui::testing::g_language = choice.language;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!UseLanguage(choice.language)) {
        std::fprintf(stderr, "tavrim_ui_tests: the Russian translation is missing\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
