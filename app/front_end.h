// What a front end (the window, the command line, a test) supplies to the
// commands: it answers the "Continue" question, shows the image, decides
// about a sweep without a file and may ask a command to stop. Memo lines go
// to the Workspace's memo, whose sink the front end sets.
#pragma once

#include "output/sweep_file_error.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

class SweepFile;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The "Continue" question of the sweep; true for Yes.
    virtual bool AskContinue() = 0;
    // Shows the image at once.
    virtual void RepaintImage() = 0;
    // The sweep file could not be created. Return true to run the sweep
    // without storing anything, false to end the command with the error.
    virtual bool ContinueWithoutFile(const SweepFileError& error) = 0;
    // A Star has been drawn (and, in the sweep, stored as record `record`).
    virtual void StarDrawn(int /*record*/, Real /*degrees*/) {}
    // Asked after each record; true ends the sweep (the file whole) or the
    // replay there.
    virtual bool StopRequested() { return false; }
    // Stores the Star `star` as the next record of the sweep file.
    virtual void StoreStar(SweepFile& file, StarState& star, Real angle);
};

}  // namespace tavrim
