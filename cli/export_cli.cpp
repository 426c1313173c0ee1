#include "cli/export_cli.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "draw/replacing_file.h"
#include "cli/option_checks.h"
#include "app/sweep_path.h"
#include "app/sweep_stars.h"
#include "app/workspace.h"
#include "cli/commands_cli.h"
#include "output/star_json.h"
#include "output/sweep_file.h"
#include "output/sweep_reader.h"
#include "star/closure.h"
#include "star/state.h"

namespace tavrim::cli {

namespace {

class ExportWriteError : public std::runtime_error {
public:
    ExportWriteError(const std::string& path, const std::string& reason)
        : std::runtime_error("cannot write \"" + path + "\": " + reason) {}
};

// Whole or not at all: a failed write leaves the earlier file of that name.
void WriteText(const std::string& path, const std::string& text) {
    if (const std::string reason = WriteWholeFile(path, text); !reason.empty()) throw ExportWriteError(path, reason);
}

// Whether two paths name one file: the same path once made absolute and
// normal, or, when both exist, the same file reached another way (a link).
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ea, eb;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    if (!ea && !eb && pa == pb) return true;
    std::error_code e;
    return fs::equivalent(a, b, e) && !e;
}

const char* Mode(const FamilyRow& r) { return r.planar ? "planar" : "spherical"; }

}  // namespace

std::vector<FamilyRow> ReadFamily(Workspace& ws, const std::string& path) {
    std::vector<FamilyRow> rows;
    ws.Enter("export");
    SweepStars stars(ws, path);
    const SweepReader& reader = stars.reader();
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
    outputs->require_option(1, 2);
    return cmd;
}

int RunExport(const ExportOptions& options) {
    // The file is read whole before anything is written, but an output
    // written over the sweep file would still replace it.
    for (const std::string* out : {&options.csv, &options.jsonl}) {
        if (!out->empty() && SameFile(*out, options.file)) {
            std::fprintf(stderr, "tavrim-cli export: \"%s\" is the sweep file being read\n", out->c_str());
            return kUsage;
        }
    }
    if (!options.csv.empty() && !options.jsonl.empty() && SameFile(options.csv, options.jsonl)) {
        std::fprintf(stderr, "tavrim-cli export: --csv and --jsonl name the same file \"%s\"\n",
                     options.csv.c_str());
        return kUsage;
    }
    Workspace ws(kDefaultDrawingScale);
    return Guarded("export", ws, nullptr, [&] {
        try {
            const std::vector<FamilyRow> rows = ReadFamily(ws, options.file);
            if (!options.csv.empty()) WriteText(options.csv, FamilyCsv(rows));
            if (!options.jsonl.empty()) WriteText(options.jsonl, FamilyJsonl(rows));
            std::fprintf(stderr, "tavrim-cli export: %zu records of %s\n", rows.size(), options.file.c_str());
            return static_cast<int>(kOk);
        } catch (const ExportWriteError& e) {
            std::fprintf(stderr, "tavrim-cli export: %s\n", e.what());
            return static_cast<int>(kFileError);
        }
    });
}

}  // namespace tavrim::cli
