// One record of the sweep file: R, the angle, then X, Y, B, Fi of points and
// lines 1..32, each an extended real of 10 bytes; 1300 bytes, no framing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "output/sweep_file_error.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

constexpr int kRecordLines = 32;
constexpr int kRecordValues = 2 + 4 * kRecordLines;
constexpr std::size_t kRecordSize = 10 * kRecordValues;  // 1300
using RecordBytes = std::array<std::uint8_t, kRecordSize>;

// Name of the value at position i of a record: "R", "angle", "X[1]", ... "Fi[32]".
std::string RecordValueName(int index);

// The record of the Star `s` and the given angle. A value that is
// not finite throws SweepFileError (record number `record`): the reader
// would refuse it, so it is never written.
RecordBytes EncodeRecord(const StarState& s, Real angle, int record);

// Puts the values of `bytes` into `s` one by one in file order (the
// angle is returned, not stored); after Fi[k] of a line k <= 18 in spherical
// mode (Planar = 0) its ellipse coefficients are recomputed with CurE = k.
// Fewer than kRecordSize bytes: the whole values are stored, then
// SweepFileError "the file ends inside record N (M of 1300 bytes)". A value
// that is not a canonical finite number throws SweepFileError naming it;
// values before it stay stored. A floating-point fault of the ellipse
// coefficients propagates as FpFault. The errors carry no path.
Real DecodeRecord(StarState& s, std::span<const std::uint8_t> bytes, int record);

}  // namespace tavrim
