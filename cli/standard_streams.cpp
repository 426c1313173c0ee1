/*
 * Keeps the first reason for a failed write to standard output in one process-wide variable and
 * turns it into a message and an exit status. WriteOut and NotePrinted feed it while a command
 * runs; FinishStandardStreams must come last, as it closes stdout.
 */
#include "cli/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/process_setup.h"
#include "cli/commands_cli.h"

namespace tavrim::cli {

namespace {
int g_stdoutError = 0;
}  // namespace

void NoteStandardOutputError(int error) {
    if (g_stdoutError == 0) g_stdoutError = error;
}

void WriteOut(const std::string& text) {
    // Cleared so that a short write which sets no errno cannot report a stale one; a noted 0
    // leaves room for a later reason.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) NoteStandardOutputError(errno);
}

// Call it straight after the printf, before anything else changes errno.
void NotePrinted(int printfResult) {
    if (printfResult < 0) NoteStandardOutputError(errno);
}

int FinishStandardStreams(int status) {
    // fclose reports what fflush would, and an error of an earlier write is
    // kept in the stream's error flag.
    const bool hadError = std::ferror(stdout) != 0;
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    const int error = g_stdoutError != 0 ? g_stdoutError : errno;
    if (!hadError && closed) {
        return std::fflush(stderr) == 0 ? status : (status == kOk ? static_cast<int>(kFileError) : status);
    }
    std::fprintf(stderr, "tavrim-cli: standard output: %s; what could not be written was dropped\n",
                 StandardOutputWasClosed() ? "closed when the program started"
                 : error != 0              ? std::strerror(error)
                                           : "a write failed");
    std::fflush(stderr);
    return status == kOk ? static_cast<int>(kFileError) : status;
}

}  // namespace tavrim::cli
