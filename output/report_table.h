// The coordinate report as data: the same table of lines 1..41 and points
// 1..41, each value cut to the accuracy of the last computation as the
// report cuts it, with named columns, as CSV or JSON. Reals are written with
// 21 significant digits (they read back to the very value the report shows
// rounded), whatever the process locale. docs/export.md describes the forms.
#pragma once

#include <string>
#include <vector>

#include "star/state.h"

namespace tavrim {

inline constexpr const char* kReportFormatName = "tavrim-report";
inline constexpr int kReportFormatVersion = 1;

struct ReportRow {
    int n = 0;
    Real fi = 0.0L, b = 0.0L;  // line n's parameters
    Real x = 0.0L, y = 0.0L;   // point n's coordinates
};

struct ReportTable {
    Real R = 0.0L;     // the sphere's radius
    Real accu = 0.0L;  // the accuracy factor the values are cut with
    std::vector<ReportRow> rows;  // n = 1..41
};

// The table Report(s, ...) prints, cut the same way. A value whose product
// with Accu does not fit a signed 64-bit integer raises FpFault. Leaves s
// unchanged.
ReportTable CutReportTable(const StarState& s);

// Metadata as "# key: value" lines, then "n,fi,b,x,y" and 41 rows.
std::string ReportTableCsv(const ReportTable& table, const std::string& programVersion);
// {"format", "format_version", "program_version", "R", "accu", "rows": [{"n", "fi", "b", "x", "y"}]}
std::string ReportTableJson(const ReportTable& table, const std::string& programVersion);

}  // namespace tavrim
