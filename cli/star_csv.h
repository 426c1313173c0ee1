// A Star's points and lines as a CSV table for spreadsheets, every
// real to 21 significant digits, enough to give back the 80-bit value.
#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace tavrim::cli
