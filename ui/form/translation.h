// Puts the window's texts into the chosen language. The texts are written in
// English; Russian comes from the translation built into the program.
#pragma once

#include "ui/form/language.h"

namespace tavrim::ui {

// Installs the translator for `language` on the application (replacing one
// installed before); false if the built-in translation could not be loaded.
bool UseLanguage(Language language);

}  // namespace tavrim::ui
