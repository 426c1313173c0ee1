// The command line's answers to the commands: the "Continue" question
// answered Yes (or No from a given angle on), progress on a terminal,
// frames written as PNG files or to animations, and a stop on SIGINT,
// SIGTERM or SIGHUP.
#pragma once

#include <optional>
#include <string>

#include "draw/canvas.h"
#include "app/animation_writers.h"
#include "app/front_end.h"
#include "app/workspace.h"

namespace tavrim::cli {

class CliFrontEnd : public FrontEnd {
public:
    explicit CliFrontEnd(const Workspace& ws) : ws_(ws) {}

    std::optional<Real> stopAfterDegrees;  // answer No from this angle on
    std::string framesDir;                 // empty: no frames
    AnimationWriters* animation = nullptr;  // every drawn Star becomes a frame
    int expectedRecords = 339;             // for the progress bar
    int starsDrawn = 0;                    // the number of the last Star drawn

    bool AskContinue() override;
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return false; }
    void StarDrawn(int record, Real degrees) override;
    bool StopRequested() override;

    // Clears the progress line, if one was drawn.
    void FinishProgress();

private:
    const Workspace& ws_;
    bool progressShown_ = false;
};

// Installs the SIGINT/SIGTERM/SIGHUP handlers, except for a signal that came
// ignored; the signal number received, or 0.
void InstallStopSignals();
int StopSignal();

// Makes the directory (and its parents) if needed; throws SweepFileError-like
// std::runtime_error on failure.
void EnsureDirectory(const std::string& dir);

}  // namespace tavrim::cli
