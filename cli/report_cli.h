// The report command's readable forms: beside the printed table, the same
// table with named columns as CSV (--csv FILE) or JSON (--json, printed
// instead of the table).
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "star/state.h"

namespace tavrim::cli {

struct ReportOptions {
    std::string csv;    // empty: no CSV file
    bool json = false;  // print JSON instead of the memo's lines
};

void AddReportOptions(CLI::App* report, ReportOptions& options);

// Writes the CSV file, if one is asked for (throws StarFileError), and
// prints the JSON, if asked for, of the table the report of `s` shows.
void WriteReportTables(const StarState& s, const ReportOptions& options);

}  // namespace tavrim::cli
