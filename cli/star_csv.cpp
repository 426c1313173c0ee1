/*
 * Builds the whole CSV text in memory before any file is touched, then passes it to
 * WriteWholeFile, whose non-empty answer becomes a CsvWriteError. The two public writers share
 * that step and differ only in the text they build.
 */
#include "cli/star_csv.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/star_output.h"
#include "draw/replacing_file.h"
#include "star/state.h"

namespace tavrim::cli {

CsvWriteError::CsvWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write CSV \"" + path + "\": " + reason) {}

std::string StarCsv(const StarState& s) {
    std::string csv = "kind,n,x,y,fi,b\n";
    for (int n = 1; n <= 41; ++n) {
        // Empty fields keep every row at the header's six columns: a point has no fi or b, a line
        // no x or y. Index 0 of the arrays is not written.
        csv += "point," + std::to_string(n) + "," + JsonNumber(s.X[n]) + "," + JsonNumber(s.Y[n]) + ",,\n";
    }
    for (int n = 1; n <= 41; ++n) {
        csv += "line," + std::to_string(n) + ",,," + JsonNumber(s.Fi[n]) + "," + JsonNumber(s.B[n]) + "\n";
    }
    return csv;
}

namespace {

void WriteCsvText(const std::string& path, const std::string& csv) {
    const std::string reason = WriteWholeFile(path, csv);
    if (!reason.empty()) throw CsvWriteError(path, reason);
}

}  // namespace

void WriteStarCsv(const StarState& s, const std::string& path) { WriteCsvText(path, StarCsv(s)); }

void WriteStarExportCsv(const StarState& s, const std::string& path, Real degrees, bool polished) {
    WriteCsvText(path, StarExportCsv(BuildStarExport(s, CurrentExportMetadata(s, degrees, polished))));
}

}  // namespace tavrim::cli
