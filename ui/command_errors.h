// Turns the failures a command can end with into the texts of the error
// box, in the window's language: the message itself and where in the
// command it happened. A file's problem is told in the detail as the file
// layer words it.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tavrim {
class SweepFileError;
}

namespace tavrim::ui {

struct ErrorText {
    QString text;
    QString detail;
};

// Runs the command; the failure that ended it, if any.
std::optional<ErrorText> RunCatchingFailures(const std::function<void()>& command);

// Where the current command is, e.g. "In the sweep, record 276 (82°)."
QString CommandPlaceText();

// Said when the sweep file cannot be created: the box's text, and the note
// that the sweep goes on.
QString SweepFileNotCreatedText(const SweepFileError& error);
QString SweepWithoutFileNote();

}  // namespace tavrim::ui
