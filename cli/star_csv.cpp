#include "cli/star_csv.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/star_output.h"
#include "star/state.h"

namespace tavrim::cli {

CsvWriteError::CsvWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write CSV \"" + path + "\": " + reason) {}

std::string StarCsv(const StarState& s) {
    std::string csv = "kind,n,x,y,fi,b\n";
    for (int n = 1; n <= 41; ++n) {
        csv += "point," + std::to_string(n) + "," + JsonNumber(s.X[n]) + "," + JsonNumber(s.Y[n]) + ",,\n";
    }
    for (int n = 1; n <= 41; ++n) {
        csv += "line," + std::to_string(n) + ",,," + JsonNumber(s.Fi[n]) + "," + JsonNumber(s.B[n]) + "\n";
    }
    return csv;
}

namespace {

void WriteCsvText(const std::string& path, const std::string& csv) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw CsvWriteError(path, std::strerror(errno));
    // A full disk often shows only when the buffered data is flushed.
    const bool written = std::fwrite(csv.data(), 1, csv.size(), file) == csv.size() &&
                         std::fflush(file) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    const int closeErrno = errno;
    if (!written) throw CsvWriteError(path, std::strerror(writeErrno));
    if (!closed) throw CsvWriteError(path, std::strerror(closeErrno));
}

}  // namespace

void WriteStarCsv(const StarState& s, const std::string& path) { WriteCsvText(path, StarCsv(s)); }

void WriteStarExportCsv(const StarState& s, const std::string& path, Real degrees, bool polished) {
    WriteCsvText(path, StarExportCsv(BuildStarExport(s, CurrentExportMetadata(s, degrees, polished))));
}

}  // namespace tavrim::cli
