// A locale whose decimal separator is a comma, for the tests that data stay
// locale-independent: de_DE.UTF-8, generated with localedef into a scratch
// folder (LOCPATH) when the system has not got it.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavrim::testing {

// Sets the process locale to de_DE.UTF-8; false when it cannot be had.
inline bool UseCommaLocale() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavrim-locale-" + std::to_string(getuid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path locale = folder / "de_DE.UTF-8";
    if (!std::filesystem::exists(locale / "LC_NUMERIC")) {
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + locale.string() + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(locale / "LC_NUMERIC")) return false;
    }
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// Restores the C locale when it goes.
struct CLocaleAtEnd {
    ~CLocaleAtEnd() { std::setlocale(LC_ALL, "C"); }
};

}  // namespace tavrim::testing
