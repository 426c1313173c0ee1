// The language the window speaks: Russian or English, taken from the
// command line's --lang, else from the user's locale the way gettext picks
// its messages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrim::ui {

enum class Language { Russian, English };

// "ru" or "en"; nothing for any other code.
std::optional<Language> LanguageNamed(std::string_view code);
std::string_view LanguageCode(Language language);

// Reads one environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// Russian for a Russian locale, English otherwise. The first non-empty of
// LC_ALL, LC_MESSAGES and LANG is the locale; LANGUAGE, a colon-separated
// list of preferences, comes before it unless that locale is C or POSIX.
// The first entry of LANGUAGE that is Russian, English or C decides; a list
// with neither gives English, the language the messages are written in.
Language LanguageFromLocale(const EnvironmentLookup& environment);

// This process's environment.
EnvironmentLookup ProcessEnvironment();

// The choice from the command line: --lang ru|en or --lang=ru|en overrides
// the locale. Other arguments are left to the toolkit.
struct LanguageChoice {
    Language language = Language::English;
    std::string error;  // non-empty: the usage message; nothing was chosen
};
LanguageChoice ChooseLanguage(int argc, const char* const* argv, const EnvironmentLookup& environment);

}  // namespace tavrim::ui
