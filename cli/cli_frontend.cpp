#include "cli/cli_frontend.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/file_sink.h"
#include "app/process_setup.h"
#include "draw/png_writer.h"

namespace tavrim::cli {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void OnStopSignal(int sig) { g_stopSignal = sig; }
}  // namespace

void InstallStopSignals() {
    // The flag is looked at after each record; a closed terminal ends a
    // command as a stop asked for does, files whole. A signal that came
    // ignored (nohup, a background job) stays ignored.
    CatchStopSignals(OnStopSignal);
}

int StopSignal() { return g_stopSignal; }

void EnsureDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        throw SweepFileError(dir, 0, "cannot create the frames directory: " +
                                         (ec ? ec.message() : std::string("not a directory")));
    }
}

bool CliFrontEnd::AskContinue() {
    // The accumulated angles lie a hair off their decimal values (82 degrees
    // is 81.99999999...), so an angle within 1e-9 degree counts as reached.
    if (stopAfterDegrees && ws_.place.degrees >= *stopAfterDegrees - 1e-9L) return false;
    return true;
}

bool CliFrontEnd::StopRequested() { return g_stopSignal != 0; }

void CliFrontEnd::StarDrawn(int record, Real degrees) {
    starsDrawn = record;
    if (!framesDir.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", record);
        const int side = 2 * ws_.star.Scale;
        FileSink frame((std::filesystem::path(framesDir) / name).string());
        WritePng(ws_.canvas, frame, side, side);
    }
    if (animation != nullptr) animation->AddFrame(ws_.canvas);
    if (isatty(STDERR_FILENO)) {
        const int width = 30;
        int filled = expectedRecords > 0 ? record * width / expectedRecords : 0;
        if (filled > width) filled = width;
        std::fprintf(stderr, "\r[%.*s%*s] %7.3Lf deg  R=%-10.6Lg record %d ", filled,
                     "##############################", width - filled, "", degrees, ws_.star.R,
                     record);
        std::fflush(stderr);
        progressShown_ = true;
    }
}

void CliFrontEnd::FinishProgress() {
    if (progressShown_) {
        std::fputc('\n', stderr);
        progressShown_ = false;
    }
}

}  // namespace tavrim::cli
