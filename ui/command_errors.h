// Turns the failures a command can end with into the texts of the error
// box: the message itself and where in the command it happened.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "app/workspace.h"

namespace tavrim::ui {

struct ErrorText {
    QString text;
    QString detail;
};

// Runs the command; the failure that ended it, if any, told with the
// place the command had reached.
std::optional<ErrorText> RunCatchingFailures(const std::function<void()>& command,
                                             const CommandPlace& place);

// Where the current command is, e.g. "In the sweep, record 276 (82 degrees)."
QString CommandPlaceText(const CommandPlace& place);

// Said when the sweep file cannot be created.
QString SweepWithoutFileNote();

}  // namespace tavrim::ui
