// The failures both windows show, in the window's language: the three
// faults, the search's limit, and the system's reasons a file fails with.
// One list of texts, and so one set of translations, for the form and the
// explorer.
#pragma once

#include <QString>

#include <span>
#include <string>

#include "star/search.h"

namespace tavrim::ui {

QString FaultText(FpFaultKind kind);
QString SearchLimitText(const SearchLimit& e);

// The system's own words for why a file cannot be read or written.
std::span<const char* const> FileReasons();

// `reason` in the window's words when it is one of FileReasons(), also
// after a library's words ("Write Error: File too large"); as it stands
// otherwise.
QString FileReasonText(const std::string& reason);

}  // namespace tavrim::ui
