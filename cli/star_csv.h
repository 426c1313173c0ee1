// A Star's points and lines as a CSV table for spreadsheets, every
// real to 21 significant digits, enough to give back the 80-bit value.
#pragma once

#include <stdexcept>
#include <string>

#include "star/reals.h"
#include "star/state.h"

namespace tavrim::cli {

// A CSV file that could not be written; what() names the path and the reason.
class CsvWriteError : public std::runtime_error {
public:
    CsvWriteError(const std::string& path, const std::string& reason);
};

// Header "kind,n,x,y,fi,b", then rows "point,n,x,y,," for points 1..41 and
// "line,n,,,fi,b" for lines 1..41, the same set as the JSON.
std::string StarCsv(const StarState& s);

// Writes StarCsv(s) to path; throws CsvWriteError.
void WriteStarCsv(const StarState& s, const std::string& path);

// Writes the Star as export version 1 CSV (docs/export.md) to path;
// throws CsvWriteError.
void WriteStarExportCsv(const StarState& s, const std::string& path, Real degrees, bool polished);

}  // namespace tavrim::cli
