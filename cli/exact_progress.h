// The exact computations' hooks on the command line: they stop when SIGINT,
// SIGTERM or SIGHUP arrived, and on a terminal a run that lasts more than a
// second tells on standard error what it is doing, on one line that it
// rewrites and clears at the end.
#pragma once

namespace tavrim::cli {

void InstallExactHooks();

// Clears the progress line, when one was shown.
void EndExactProgress();

}  // namespace tavrim::cli
