// The language the window's tests run in: --lang ru|en on the test
// program's command line, Russian without it.
#pragma once

#include "ui/form/language.h"

namespace tavrim::ui::testing {

Language LanguageUnderTest();

}  // namespace tavrim::ui::testing
