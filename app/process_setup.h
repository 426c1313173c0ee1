// What both programs, the window and the command line, do first: the
// process's standard descriptors and the signals it inherited, set up alike.
#pragma once

namespace tavrim {

// Run first in main, before any file is opened:
// - SIGPIPE and SIGXFSZ are ignored, so that a write into a closed pipe or
//   past the file-size limit fails with an error (EPIPE, EFBIG) instead of
//   killing the program in the middle of a record or a picture;
// - descriptors 0, 1 and 2 that the program was started without are opened
//   on /dev/null, so that no file opened later takes their number and
//   receives what is meant for standard output or error. That standard
//   output was closed is remembered: every write to it then fails (EBADF),
//   so a command that had output for it can say it was lost.
void SetUpProcess();

// Whether the program was started without standard output.
bool StandardOutputWasClosed();

// Installs `handler` for SIGINT, SIGTERM and SIGHUP, restarting interrupted
// system calls, but leaves a signal alone that the program was started with
// ignored: `nohup` and a shell's background jobs ask for exactly that.
void CatchStopSignals(void (*handler)(int));

}  // namespace tavrim
