// The program's three commands — the sweep, the replay and the coordinate
// report — written once against a small front-end interface, so that the
// window and the command line only answer questions and show the image.
#pragma once

#include <string>

#include "output/sweep_file_error.h"
#include "star/reals.h"

namespace tavrim {

class SweepFile;

// What a front end supplies to the commands.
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
    // Stores the current Star as the next record of the sweep file.
    virtual void StoreStar(SweepFile& file, Real angle);
};

// Where the current command is, for error messages.
struct CommandPlace {
    std::string command;  // "sweep", "replay", "report", "star"
    int record = 0;       // the record being computed or read, 1-based; 0 before any
    Real degrees = 0.0L;  // the sphere's angular radius there
};
const CommandPlace& CurrentCommandPlace();

struct SweepOutcome {
    int records = 0;       // records computed (and stored when there is a file)
    bool stopped = false;  // ended by StopRequested
};

// The sweep: the planar Star, 1 degree, then steps of 0.5, 0.25 and 0.125
// degree up to almost 90 degrees, each drawn and appended to the file.
SweepOutcome SaveBtnClick(FrontEnd& frontEnd, const std::string& path = "tav.bin");

// The replay: reads the file's records and draws them one after another;
// the first is the planar Star. Returns the number of records drawn.
int OpenBtnClick(FrontEnd& frontEnd, const std::string& path = "tav.bin");

// The coordinate report: preset 3 at R = 1.2, then the coordinate table.
void SavGrBtClick(FrontEnd& frontEnd);

// One solved Star at the angular radius `degrees` (0 or R = 1: planar),
// reached along the sweep's own path so that it is the sweep's Star there.
// When `degrees` is one of the sweep's angles (within 1e-9 degree) the
// path stops at that step. Nothing is drawn on the way.
void ComputeStarAtDegrees(Real degrees);
// The same for a sphere radius R >= 1.
void ComputeStarAtRadius(Real R);

// The sweep's angle sequence: the next angle after f (radians).
Real NextSweepAngle(Real f);

}  // namespace tavrim
