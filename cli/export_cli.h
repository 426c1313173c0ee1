// tavrim-cli export: the Stars of a sweep file as a table for other programs,
// one row per record with its angle, radius, four free parameters and
// closure error (docs/file-format.md).
#pragma once

#include <string>
#include <vector>

#include "star/reals.h"

namespace CLI {
class App;
}

namespace tavrim {
class Workspace;
}

namespace tavrim::cli {

struct ExportOptions {
    std::string file = "tav.bin";
    std::string csv;    // empty: no CSV
    std::string jsonl;  // empty: no JSON Lines
};

// One record of a sweep file as the export lists it.
struct FamilyRow {
    int record = 0;     // 1-based
    bool planar = true; // R = 1; the closure error is then a distance, else an angle
    Real degrees = 0.0L;
    Real R = 1.0L;
    Real b3 = 0.0L, b10 = 0.0L, y2 = 0.0L, y31 = 0.0L;
    Real closureError = 0.0L;  // NaN when a damaged record's points miss its sphere
};

// Every record of the sweep file at `path`, read and drawn in `ws` as the
// replay reads and draws it. Throws what SweepStars::Next throws: the
// replay's verdict on the file.
std::vector<FamilyRow> ReadFamily(Workspace& ws, const std::string& path);

// Header "record,mode,degrees,R,b3,b10,y2,y31,closure_error", then one row
// per record; every real to 21 significant digits, an unmeasurable closure
// error as an empty cell.
std::string FamilyCsv(const std::vector<FamilyRow>& rows);

// One JSON object per line with the same fields; an unmeasurable closure
// error is null.
std::string FamilyJsonl(const std::vector<FamilyRow>& rows);

// Adds the `export` command and its options to the program.
CLI::App* AddExportCommand(CLI::App& app, ExportOptions& options);

// Reads the whole file, then writes the tables asked for. Exit status 0; 2
// when an output would overwrite the sweep file or the other output; 3 for a
// file that cannot be read or written.
int RunExport(const ExportOptions& options);

}  // namespace tavrim::cli
