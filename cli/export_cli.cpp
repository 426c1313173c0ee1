/*
 * Turns the records of a sweep file into CSV or JSON Lines text, one row per record. RunExport
 * hands over to RunFamilyExport when an option beyond the plain tables is present; otherwise it
 * refuses clashing paths, reads the whole file with ReadFamily, formats the rows in memory and
 * passes pairs of path and text to WriteAll. The Workspace is the shared state: a record is read
 * into its star, and the row is copied from there before the next read. FamilyCsv and FamilyJsonl
 * depend on the rows alone, so the family export uses them as well.
 */
#include "cli/export_cli.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <stdexcept>

#include "output/replacing_file.h"
#include "cli/option_checks.h"
#include "app/sweep_path.h"
#include "app/sweep_stars.h"
#include "app/workspace.h"
#include "cli/commands_cli.h"
#include "cli/export_family.h"
#include "cli/path_clash.h"
#include "output/star_json.h"
#include "output/sweep_reader.h"
#include "star/closure.h"
#include "star/state.h"

namespace tavrim::cli {

namespace {

// A type of its own lets RunExport catch a failed write and print its path and reason, while an
// exception from reading the sweep file passes that catch and reaches Guarded.
class ExportWriteError : public std::runtime_error {
public:
    ExportWriteError(const std::string& path, const std::string& reason)
        : std::runtime_error("cannot write \"" + path + "\": " + reason) {}
};

// Every table whole, or none: each is written under a temporary name first,
// and only when all are written are they renamed into place, so a failed
// write leaves every earlier file of those names as it was.
void WriteAll(const std::vector<std::pair<std::string, std::string>>& tables) {
    // Entry i belongs to tables[i], which is how the commit loop finds the path for its message.
    // The unique_ptr keeps each object at one address while the vector grows.
    std::vector<std::unique_ptr<ReplacingFile>> files;
    for (const auto& [path, text] : tables) {
        files.push_back(std::make_unique<ReplacingFile>());
        int error = files.back()->Open(path);
        // Errors are numbers for strerror with 0 for success, so a failed Open skips Write and its
        // own reason is the one reported.
        if (error == 0) error = files.back()->Write(text);
        if (error != 0) throw ExportWriteError(path, std::strerror(error));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const int error = files[i]->Commit(); error != 0) throw ExportWriteError(tables[i].first, std::strerror(error));
    }
}

const char* Mode(const FamilyRow& r) { return r.planar ? "planar" : "spherical"; }

}  // namespace

std::vector<FamilyRow> ReadFamily(Workspace& ws, const std::string& path) {
    std::vector<FamilyRow> rows;
    ws.Enter("export");
    SweepStars stars(ws, path);
    const SweepReader& reader = stars.reader();
    // A reference, not a copy: Next refills ws.star, so the loop sees the current record through
    // it and must copy what it keeps before the next turn.
    const StarState& s = ws.star;
    while (stars.Next()) {
        FamilyRow row;
        row.record = reader.record();
        row.planar = reader.planar();
        row.degrees = SweepDegrees(reader.angle());
        row.R = s.R;
        row.b3 = s.B[3];
        row.b10 = s.B[10];
        row.y2 = s.Y[2];
        row.y31 = s.Y[31];
        row.closureError = MeasureClosure(s).worst;
        rows.push_back(row);
    }
    stars.Close();
    return rows;
}

std::string FamilyCsv(const std::vector<FamilyRow>& rows) {
    std::string csv = "record,mode,degrees,R,b3,b10,y2,y31,closure_error\n";
    for (const FamilyRow& r : rows) {
        // Nine cells and eight commas, in the order of the header string above; a change to one
        // needs the other. When the closure error is NaN or infinite the ninth cell is empty and
        // the row ends in a comma.
        csv += std::to_string(r.record) + "," + Mode(r) + "," + JsonNumber(r.degrees) + "," + JsonNumber(r.R) +
               "," + JsonNumber(r.b3) + "," + JsonNumber(r.b10) + "," + JsonNumber(r.y2) + "," +
               JsonNumber(r.y31) + "," + (std::isfinite(r.closureError) ? JsonNumber(r.closureError) : "") +
               "\n";
    }
    return csv;
}

std::string FamilyJsonl(const std::vector<FamilyRow>& rows) {
    std::string jsonl;
    for (const FamilyRow& r : rows) {
        // JSON has no literal for NaN or infinity, so such a closure error is written as null and
        // the line still parses.
        jsonl += "{\"record\": " + std::to_string(r.record) + ", \"mode\": \"" + Mode(r) +
                 "\", \"degrees\": " + JsonNumber(r.degrees) + ", \"R\": " + JsonNumber(r.R) +
                 ", \"b3\": " + JsonNumber(r.b3) + ", \"b10\": " + JsonNumber(r.b10) +
                 ", \"y2\": " + JsonNumber(r.y2) + ", \"y31\": " + JsonNumber(r.y31) + ", \"closure_error\": " +
                 (std::isfinite(r.closureError) ? JsonNumber(r.closureError) : "null") + "}\n";
    }
    return jsonl;
}

CLI::App* AddExportCommand(CLI::App& app, ExportOptions& options) {
    auto* cmd = app.add_subcommand("export", "Write every record of a sweep file as a row: record, degrees, R, "
                                             "b3, b10, y2, y31 and closure error (docs/file-format.md)");
    cmd->add_option("--file", options.file, "Sweep file to read (default tav.bin)")
        ->check(kNotEmpty);
    auto* outputs = cmd->add_option_group("outputs");
    outputs->add_option("--csv", options.csv, "Write the rows as CSV")
        ->check(kNotEmpty);
    outputs->add_option("--jsonl", options.jsonl, "Write the rows as JSON Lines, one object per record")
        ->check(kNotEmpty);
    AddFamilyExportOptions(cmd, outputs, options);
    // Counts the options of the group alone: --csv and --jsonl from here and the three that
    // AddFamilyExportOptions adds, hence 5. At least one is required; --from, --to, --step and
    // --polish sit on the command itself and do not count as outputs.
    outputs->require_option(1, 5);
    return cmd;
}

int RunExport(const ExportOptions& options) {
    if (IsFamilyExport(options)) return RunFamilyExport(options);
    // The file is read whole before anything is written, but an output
    // written over the sweep file, or a standard stream appended to it,
    // would still destroy it.
    std::vector<NamedPath> paths{{"--file", options.file, PathUse::Input}};
    // An option that was not given stays out of the list. With both outputs in it, they are
    // compared with each other as well as with the sweep file.
    if (!options.csv.empty()) paths.push_back({"--csv", options.csv, PathUse::Output});
    if (!options.jsonl.empty()) paths.push_back({"--jsonl", options.jsonl, PathUse::Output});
    if (RefuseClash("export", paths)) return kUsage;
    Workspace ws(kDefaultDrawingScale);
    return Guarded("export", ws, nullptr, [&] {
        try {
            const std::vector<FamilyRow> rows = ReadFamily(ws, options.file);
            std::vector<std::pair<std::string, std::string>> tables;
            if (!options.csv.empty()) tables.emplace_back(options.csv, FamilyCsv(rows));
            if (!options.jsonl.empty()) tables.emplace_back(options.jsonl, FamilyJsonl(rows));
            WriteAll(tables);
            std::fprintf(stderr, "tavrim-cli export: %zu records of %s\n", rows.size(), options.file.c_str());
            return static_cast<int>(kOk);
        } catch (const ExportWriteError& e) {
            std::fprintf(stderr, "tavrim-cli export: %s\n", e.what());
            return static_cast<int>(kFileError);
        }
    });
}

}  // namespace tavrim::cli
