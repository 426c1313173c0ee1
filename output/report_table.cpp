/*
 * Builds the report's table once as numbers, then turns it into text. CutReportTable does the
 * cutting and can fault; the two writers take the finished table and only format it, so CSV and
 * JSON made from one table show the same values. R and accu are carried uncut.
 */
#include "output/report_table.h"

#include "output/full_real.h"
#include "output/report.h"

namespace tavrim {

namespace {

// Every value of a computed Star is finite; a raw state is not checked, so
// a NaN or infinity is written as JSON allows.
std::string JsonReal(Real v) {
    const std::string text = FullReal(v);
    // The digits, sign, point and exponent of a finite number hold neither n nor i, while "nan"
    // and "inf" do.
    return text.find_first_of("ni") == std::string::npos ? text : "null";
}

}  // namespace

ReportTable CutReportTable(const StarState& s) {
    ReportTable table{s.R, s.Accu, {}};
    // The counter is local, not CurE, which keeps the state const. A fault here loses the whole
    // table, since nothing has been returned yet.
    for (int n = 1; n <= kReportLastRow; ++n) {
        // In the row's order, as the report meets them.
        const Real fi = CutToAccuracy(s, s.Fi[n]);
        const Real b = CutToAccuracy(s, s.B[n]);
        const Real x = CutToAccuracy(s, s.X[n]);
        const Real y = CutToAccuracy(s, s.Y[n]);
        // The braces fill ReportRow by position, so their order must follow its fields.
        table.rows.push_back({n, fi, b, x, y});
    }
    return table;
}

// Values go out as FullReal spells them, without the null that JSON puts for a NaN or infinity.
std::string ReportTableCsv(const ReportTable& table, const std::string& programVersion) {
    std::string csv = std::string("# format: ") + kReportFormatName + "\n";
    csv += "# format_version: " + std::to_string(kReportFormatVersion) + "\n";
    csv += "# program_version: " + programVersion + "\n";
    csv += "# R: " + FullReal(table.R) + "\n";
    csv += "# accu: " + FullReal(table.accu) + "\n";
    csv += "n,fi,b,x,y\n";
    for (const ReportRow& r : table.rows) {
        csv += std::to_string(r.n) + "," + FullReal(r.fi) + "," + FullReal(r.b) + "," + FullReal(r.x) + "," +
               FullReal(r.y) + "\n";
    }
    return csv;
}

std::string ReportTableJson(const ReportTable& table, const std::string& programVersion) {
    std::string j = "{\n";
    j += std::string("  \"format\": \"") + kReportFormatName + "\",\n";
    j += "  \"format_version\": " + std::to_string(kReportFormatVersion) + ",\n";
    // The version is inserted unescaped, so it must hold no quote or backslash.
    j += "  \"program_version\": \"" + programVersion + "\",\n";
    j += "  \"R\": " + JsonReal(table.R) + ",\n";
    j += "  \"accu\": " + JsonReal(table.accu) + ",\n";
    j += "  \"rows\": [\n";
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const ReportRow& r = table.rows[i];
        j += "    {\"n\": " + std::to_string(r.n) + ", \"fi\": " + JsonReal(r.fi) + ", \"b\": " + JsonReal(r.b) +
             ", \"x\": " + JsonReal(r.x) + ", \"y\": " + JsonReal(r.y) + "}" + (i + 1 < table.rows.size() ? ",\n" : "\n");
    }
    return j + "  ]\n}\n";
}

}  // namespace tavrim
