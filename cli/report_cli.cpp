/*
 * Adds the report's table options and writes the table in the forms asked for. One table is cut
 * from the state and serves both, so CSV and JSON agree.
 */
#include "cli/report_cli.h"

#include "cli/option_checks.h"
#include "cli/standard_streams.h"
#include "output/replacing_file.h"
#include "output/file_write_error.h"
#include "output/report_table.h"
#include "tavrim_version.h"

namespace tavrim::cli {

void AddReportOptions(CLI::App* report, ReportOptions& options) {
    report->add_option("--csv", options.csv, "Also write the table as CSV with named columns (docs/export.md)")
        ->check(kNotEmpty);
    report->add_flag("--json", options.json,
                     "Print the table as JSON with named columns instead of the text (docs/export.md)");
}

void WriteReportTables(const StarState& s, const ReportOptions& options) {
    // Without either option the table is not even cut.
    if (options.csv.empty() && !options.json) return;
    const ReportTable table = CutReportTable(s);
    if (!options.csv.empty()) {
        const std::string reason = WriteWholeFile(options.csv, ReportTableCsv(table, TAVRIM_VERSION));
        // An empty reason means success. Throwing here, before the JSON, leaves standard output
        // without a table when the CSV fails.
        if (!reason.empty()) throw FileWriteError("cannot write CSV \"" + options.csv + "\": " + reason);
    }
    if (options.json) WriteOut(ReportTableJson(table, TAVRIM_VERSION));
}

}  // namespace tavrim::cli
