/*
 * Sizes the canvas from a range-checked scale and tracks the place for error messages, which Enter
 * resets and At updates.
 */
#include "app/workspace.h"

#include <stdexcept>

namespace tavrim {

namespace {

int CheckedScale(int pixelsPerUnit) {
    if (pixelsPerUnit < kMinDrawingScale || pixelsPerUnit > kMaxDrawingScale) {
        throw std::invalid_argument("drawing scale out of range: " + std::to_string(pixelsPerUnit));
    }
    return pixelsPerUnit;
}

}  // namespace

Workspace::Workspace() : canvas(), drawingScale_(kDefaultDrawingScale) {}

// canvas is initialised before drawingScale_, so the check sits in its arguments; scale 200 gives
// 401 x 401.
Workspace::Workspace(int drawingScale, CanvasPixels pixels)
    : canvas(pixels == CanvasPixels::Held
                 ? Canvas(2 * CheckedScale(drawingScale) + 1, 2 * drawingScale + 1)
                 : Canvas::WithoutPixels(2 * CheckedScale(drawingScale) + 1, 2 * drawingScale + 1)),
      drawingScale_(drawingScale) {}

// The full reset keeps an early error from naming the previous command's record.
void Workspace::Enter(const char* name) {
    place = CommandPlace{};
    place.command = name;
}

void Workspace::At(int record, Real degrees) {
    place.record = record;
    place.degrees = degrees;
}

void Workspace::ClearCanvas() { canvas.Clear(); }

}  // namespace tavrim
