// The process's standard descriptors and the signals that would end it in
// the middle of a write.
#pragma once

#include <string>

namespace tavrim::cli {

// Descriptors 0, 1 and 2 that the program was started without are opened on
// /dev/null, so that no file the program opens later takes their number and
// receives what is meant for standard output or error.
void ReopenClosedStandardDescriptors();

// A write past the file-size limit or into a closed pipe fails with an error
// (EFBIG, EPIPE) instead of killing the program, so that every file is ended
// at a whole record and the status tells what happened.
void IgnoreWriteSignals();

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
