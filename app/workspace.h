// What one front end computes and draws with: the Star's record, the canvas
// it is drawn on, the memo its lines go to and where the running command is.
// Each Workspace is independent of every other; one thread uses it at a time.
#pragma once

#include <string>

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "output/log.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// Where the current command is, for error messages.
struct CommandPlace {
    std::string command;  // "sweep", "replay", "report", "star"
    int record = 0;       // the record being computed or read, 1-based; 0 before any
    Real degrees = 0.0L;  // the sphere's angular radius there
};

// Whether a Workspace's canvas holds pixels. Without them every drawing
// leaves the Star's record as it would and paints nothing: for the jobs
// that draw a raster only when one of their outputs shows it.
enum class CanvasPixels { Held, None };

class Workspace {
public:
    // The window's image (401 x 417) at 200 pixels per unit.
    Workspace();
    // A canvas of the Star's square and the row and column its right and
    // bottom strokes may reach, (2N+1) x (2N+1), at N = `drawingScale`
    // pixels per unit; throws std::invalid_argument outside
    // kMinDrawingScale..kMaxDrawingScale.
    explicit Workspace(int drawingScale, CanvasPixels pixels = CanvasPixels::Held);

    StarState star;
    Canvas canvas;
    Memo memo;
    CommandPlace place;

    // Pixels per unit that ComputeStar and the replay give the drawing.
    int DrawingScale() const { return drawingScale_; }

    // Starts command `name`: no record yet.
    void Enter(const char* name);
    // The command is at record `record`, angle `degrees`.
    void At(int record, Real degrees);

    // Puts a fresh white canvas of the same size in place of the drawing.
    void ClearCanvas();

private:
    int drawingScale_ = kDefaultDrawingScale;
};

}  // namespace tavrim
