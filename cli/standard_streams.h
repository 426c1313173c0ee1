// Writing to standard output, and telling at the end what could not be
// written (the process's descriptors are set up by app/process_setup).
#pragma once

#include <string>

namespace tavrim::cli {

// Remembers the reason of a failed write to standard output, for the line
// that FinishStandardStreams prints (the first reason is kept).
void NoteStandardOutputError(int error);

// Writes to standard output, noting the reason when it fails.
void WriteOut(const std::string& text);
// After a printf to standard output: notes the reason when it failed.
void NotePrinted(int printfResult);

// Flushes and closes standard output and flushes standard error. When
// something written to standard output was lost, says so in one line on
// standard error and returns 3 (or `status` when that already tells of a
// failure); otherwise returns `status`.
int FinishStandardStreams(int status);

}  // namespace tavrim::cli
