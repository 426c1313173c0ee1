// One complete computation of a Star from a preset.
#pragma once

#include <string>

#include "star/reals.h"

namespace tavrim {

// Resets the settings, loads preset 1 or 3, sets the mode from R (exactly 1
// is planar), runs the accuracy passes, draws the Star and logs its line
// "b3=..., b11=..., b10=..., y2=..., y31=...".
void ComputeStar(int preset, Real R);

void LoadPreset(int preset);

// Pixels per unit that ComputeStar and the replay give the drawing. The
// window keeps 200; front ends that print larger or smaller pictures set it.
inline constexpr int kDefaultDrawingScale = 200;
inline constexpr int kMinDrawingScale = 50;
inline constexpr int kMaxDrawingScale = 4000;
// Throws std::invalid_argument outside kMinDrawingScale..kMaxDrawingScale.
void SetDrawingScale(int pixelsPerUnit);
int DrawingScale();

// The result line of the current Star.
std::string ResultLine();

}  // namespace tavrim
