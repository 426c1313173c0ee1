// Turns the failures a command can end with into the texts of the error
// box, in the window's language: the message itself and where in the
// command it happened. A file's problem is told in the detail as the file
// layer words it.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "app/workspace.h"
#include "output/sweep_file_error.h"

namespace tavrim::ui {

struct ErrorText {
    QString text;
    QString detail;
};

// Runs the command; the failure that ended it, if any, told with the
// place the command had reached.
std::optional<ErrorText> RunCatchingFailures(const std::function<void()>& command,
                                             const CommandPlace& place);

// Where the current command is, e.g. "In the sweep, record 276 (82°)."
QString CommandPlaceText(const CommandPlace& place);

// Said when the sweep file cannot be created: the box's text, and the note
// that the sweep goes on.
QString SweepFileNotCreatedText(const SweepFileError& error);
QString SweepWithoutFileNote();

}  // namespace tavrim::ui
