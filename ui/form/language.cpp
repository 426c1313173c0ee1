/*
 * Picks one of two languages, with the command line ahead of the environment. ChooseLanguage scans
 * the arguments and turns to LanguageFromLocale only when no --lang was given; a bad value yields
 * an error text instead. The environment comes in as a lookup function, so the choice itself keeps
 * no state.
 */
#include "ui/form/language.h"

#include <cstdlib>

namespace tavrim::ui {

namespace {

// The language part of a locale name: "ru" in "ru_RU.UTF-8@euro".
std::string_view LanguagePart(std::string_view locale) {
    // Without a separator the search gives npos, and substr then keeps the whole name.
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

std::optional<Language> LanguageNamed(std::string_view code) {
    if (code == "ru") return Language::Russian;
    if (code == "en") return Language::English;
    return std::nullopt;
}

std::string_view LanguageCode(Language language) { return language == Language::Russian ? "ru" : "en"; }

Language LanguageFromLocale(const EnvironmentLookup& environment) {
    auto value = [&](const char* name) {
        std::optional<std::string> v = environment(name);
        return v ? *v : std::string();
    };
    std::string locale;
    // A variable set to an empty string counts as unset, so the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty()) break;
    }
    // No locale at all is the C locale, in which gettext translates nothing.
    if (locale.empty() || locale == "C" || locale == "POSIX") return Language::English;

    const std::string preferences = value("LANGUAGE");
    std::string_view rest = preferences;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        // gettext stops at C: the untranslated messages.
        if (entry == "C" || entry == "POSIX") return Language::English;
        // Entries in other languages are passed over: "de:ru_RU:en" gives Russian.
        if (const auto language = LanguageNamed(LanguagePart(entry))) return *language;
        // The last entry has no colon; npos + 1 would wrap to 0 and repeat it forever.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    // A list such as "de:fr" gives English even under ru_RU, as the locale decides only when
    // LANGUAGE is empty.
    if (!preferences.empty()) return Language::English;
    return LanguagePart(locale) == "ru" ? Language::Russian : Language::English;
}

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (v == nullptr) return std::nullopt;
        return std::string(v);
    };
}

LanguageChoice ChooseLanguage(int argc, const char* const* argv, const EnvironmentLookup& environment) {
    std::optional<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--lang") {
            if (i + 1 >= argc) return {Language::English, "--lang needs a value: ru or en"};
            // Takes the next argument whatever it is; a later --lang replaces an earlier one.
            given = argv[++i];
        } else if (arg.starts_with("--lang=")) {
            given = arg.substr(7);
        }
    }
    if (!given) return {LanguageFromLocale(environment), {}};
    if (const auto language = LanguageNamed(*given)) return {*language, {}};
    return {Language::English, "--lang takes ru or en, not '" + std::string(*given) + "'"};
}

}  // namespace tavrim::ui
