// The window's language: from the locale the way gettext reads it, and
// --lang over it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/form/language.h"

namespace tavrim::ui {
namespace {

using Environment = std::map<std::string, std::string>;

// The map is copied into the returned function, so the function stays usable after the caller's
// map is gone. A variable that is not set gives nullopt, while one set to an empty value gives an
// empty string; the cases below need the two kept apart.
EnvironmentLookup Lookup(const Environment& environment) {
    return [environment](const char* name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Language, FromTheLocale) {
    const auto ru = Language::Russian;
    const auto en = Language::English;
    struct Case {
        // A map has no memory of the order in which a case lists its variables, so the priority
        // has to come from the code under test.
        Environment environment;
        Language expected;
    };
    // The language code must match as a whole: "ru_UA" counts as Russian, "rus" does not. In
    // "de:fr_FR:ru_RU:en" the first two entries are passed over and ru_RU decides. A LANGUAGE list
    // with no known entry gives English and does not fall back to a Russian LANG. "C.UTF-8" does
    // not count as the C locale, so LANGUAGE still applies there.
    const Case cases[] = {
        {{}, en},
        {{{"LANG", "ru_RU.UTF-8"}}, ru},
        {{{"LANG", "ru_UA"}}, ru},
        {{{"LANG", "ru"}}, ru},
        {{{"LANG", "ru_RU.KOI8-R@euro"}}, ru},
        {{{"LANG", "en_GB.UTF-8"}}, en},
        {{{"LANG", "de_DE.UTF-8"}}, en},
        {{{"LANG", "rus"}}, en},
        // LC_ALL before LC_MESSAGES before LANG; an empty one does not count.
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, ru},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, en},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ru},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}}, ru},
        // LANGUAGE comes first: its first Russian, English or C entry.
        {{{"LANGUAGE", "ru"}, {"LANG", "en_US.UTF-8"}}, ru},
        {{{"LANGUAGE", "en"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {{{"LANGUAGE", "de:fr_FR:ru_RU:en"}, {"LANG", "en_US.UTF-8"}}, ru},
        {{{"LANGUAGE", "uk:en_GB:ru"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {{{"LANGUAGE", "C:ru"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {{{"LANGUAGE", "de"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {{{"LANGUAGE", ""}, {"LANG", "ru_RU.UTF-8"}}, ru},
        // ...but not in the C locale, where nothing is translated.
        {{{"LANGUAGE", "ru"}}, en},
        {{{"LANGUAGE", "ru"}, {"LANG", "C"}}, en},
        {{{"LANGUAGE", "ru"}, {"LC_ALL", "POSIX"}}, en},
        {{{"LANGUAGE", "ru"}, {"LANG", "C.UTF-8"}}, ru},
    };
    for (const Case& c : cases) {
        std::string name;
        // Spells out the environment, since a failure inside the loop would not otherwise say
        // which case it was.
        for (const auto& [k, v] : c.environment) name += k + "=" + v + " ";
        EXPECT_EQ(LanguageFromLocale(Lookup(c.environment)), c.expected) << name;
    }
}

TEST(Language, TheCommandLineOverridesTheLocale) {
    // The locale is Russian, so an English result can come only from the command line.
    const Environment russian{{"LANG", "ru_RU.UTF-8"}};
    struct Case {
        std::vector<const char*> arguments;
        // Not checked when an error is expected; the value in those rows has no effect.
        Language expected;
        const char* error;  // part of the message; nullptr when none
    };
    // Both spellings of the option are covered, also after arguments meant for the toolkit. The
    // value is case-sensitive, and an empty value gives a different message from a missing one.
    const Case cases[] = {
        {{}, Language::Russian, nullptr},
        {{"--lang", "en"}, Language::English, nullptr},
        {{"--lang=en"}, Language::English, nullptr},
        {{"--lang", "ru"}, Language::Russian, nullptr},
        {{"-platform", "offscreen", "--lang", "en"}, Language::English, nullptr},
        {{"--lang", "de"}, Language::English, "--lang takes ru or en, not 'de'"},
        {{"--lang=RU"}, Language::English, "not 'RU'"},
        {{"--lang="}, Language::English, "not ''"},
        {{"--lang"}, Language::English, "--lang needs a value"},
    };
    for (const Case& c : cases) {
        // The first element is the program's name, as in main. Unlike main's array this one has no
        // null at its end, so a final "--lang" must be recognised from the count alone.
        std::vector<const char*> argv{"tavrim"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const LanguageChoice choice = ChooseLanguage(static_cast<int>(argv.size()), argv.data(), Lookup(russian));
        const std::string line = argv.size() > 1 ? argv.back() : "(none)";
        if (c.error) {
            EXPECT_NE(choice.error.find(c.error), std::string::npos) << line << ": " << choice.error;
        } else {
            EXPECT_TRUE(choice.error.empty()) << line << ": " << choice.error;
            EXPECT_EQ(choice.language, c.expected) << line;
        }
    }
}

}  // namespace
}  // namespace tavrim::ui
