// A Star as data: the raw state as JSON, and the export (version 1) of a
// solved Star as JSON and CSV with what the record does not know about it.
// Every real has 21 significant digits, enough to give back the 80-bit
// value, and a full stop in any locale.
#pragma once

#include <string>

#include "output/export_v1.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// A real as a JSON number with 21 significant digits.
std::string JsonNumber(Real v);

// {"R", "degrees", "planar", "b3", "b10", "y2", "y31",
//  "points": [{"n","x","y"} 1..41], "lines": [{"n","fi","b"} 1..41]}
std::string StarJson(const StarState& s, Real degrees);

// What the export states about the Star beyond its record: the program's
// version, D, whether it was polished, its largest closure error.
ExportMetadata CurrentExportMetadata(const StarState& s, Real degrees, bool polished);

// The Star as export version 1 (docs/export.md), JSON and CSV.
std::string StarExportJsonOfState(const StarState& s, Real degrees, bool polished);
std::string StarExportCsvOfState(const StarState& s, Real degrees, bool polished);

}  // namespace tavrim
