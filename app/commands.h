// The program's three commands — the sweep, the replay and the coordinate
// report — and one computation of a Star, written once against the
// FrontEnd interface and a Workspace, so that the window and the command
// line only answer questions, show the image and parse their own input.
#pragma once

#include <string>

#include "app/front_end.h"
#include "app/sweep_ahead.h"
#include "app/workspace.h"
#include "star/reals.h"

namespace tavrim {

// One complete computation: resets the settings, loads preset 1 or 3, sets
// the mode from R (exactly 1 is planar), runs the accuracy passes, draws the
// Star over the canvas and logs its line "b3=..., b11=..., b10=..., y2=...,
// y31=...".
void ComputeStar(Workspace& ws, int preset, Real R);

struct SweepOutcome {
    int records = 0;       // records computed (and stored when there is a file)
    bool stopped = false;  // ended by StopRequested
};

// How the sweep computes. By default the next Stars are computed on a
// second thread while the calling thread draws and stores the ones before;
// the file, the memo and every frame are the same as on one thread.
// With only one processor available to the process, the sweep stays on one
// thread whatever computeAhead says.
struct SweepOptions {
    bool computeAhead = true;
    SweepSolver solver;  // the accuracy passes of the loop's steps; empty: SolveAll
    // The Star stored for each drawn one, when not the drawn Star itself
    // (the command line's polish). Computed ahead, it is made on both
    // threads while the Stars before it are drawn and stored; a record that
    // fails there is made again on the calling thread, in its turn.
    RecordMaker recordOf;
};

// The sweep: the planar Star, 1 degree, then steps of 0.5, 0.25 and 0.125
// degree up to almost 90 degrees, each drawn and appended to the file.
// Every call of the front end and every memo line comes from the calling
// thread, in order; a step computed ahead but not reached (a stop, a No to
// "Continue", an error) is thrown away unseen. A failure in computing a
// Star surfaces after the Star before it has been drawn, stored and shown.
SweepOutcome Sweep(Workspace& ws, FrontEnd& frontEnd, const std::string& path = "tav.bin");
SweepOutcome Sweep(Workspace& ws, FrontEnd& frontEnd, const std::string& path, const SweepOptions& options);

// The replay: reads the file's records and draws them one after another;
// the first is the planar Star. Ends after the record at which the front end
// asks to stop. A file without records, or with a record that cannot be a
// Star, throws SweepFileError. Returns the number of records drawn.
int Replay(Workspace& ws, FrontEnd& frontEnd, const std::string& path = "tav.bin");

// The coordinate report: preset 3 at R = 1.2, then the coordinate table.
void CoordinateReport(Workspace& ws, FrontEnd& frontEnd);

// One solved Star at the angular radius `degrees` (0: planar), reached
// along the sweep's own path so that it is the sweep's Star there, and
// drawn on a fresh canvas: the state is the one the drawing leaves, whether
// or not a picture is wanted. When `degrees` is one of the sweep's angles
// (within 1e-9 degree) the path stops at that step. Search jumps and result
// lines of the way go to the memo.
void SearchStar(Workspace& ws, Real degrees);
// The same for a sphere radius R >= 1; place.degrees tells its angle.
void SearchStarAtRadius(Workspace& ws, Real R);

}  // namespace tavrim
