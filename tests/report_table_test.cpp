// The report's readable forms against the printed table: the same values,
// cut the same way, in named columns, whatever the user's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "output/log.h"
#include "output/report.h"
#include "output/report_table.h"
#include "star/state.h"
#include "tavrim_version.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

// JSON whose reals are read as 80-bit values, to the last bit written.
using ExactJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                       long double>;

// A newline at the end of the text adds no empty last line, so the sizes compared below count real
// lines only.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at every comma without regard to quotes, which is enough for rows of plain numbers.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// The whole text must be a number: strtold stops at the first character it cannot use, and a
// leftover is reported as a failure. Reading as long double keeps all 64 significand bits for the
// exact comparisons below.
Real ReadReal(const std::string& text) {
    char* end = nullptr;
    const Real v = std::strtold(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << text;
    return v;
}

// The printed row of a table row, as Report writes it with 6 digits.
std::string PrintedRow(int n, Real fi, Real b, Real x, Real y) {
    // The row number stands unpadded in front, and the four columns follow with no separator but
    // their own padding. The 6 must equal the Digits of the Star whose report is compared.
    return std::to_string(n) + FmtCol(fi, 6) + FmtCol(b, 6) + FmtCol(x, 6) + FmtCol(y, 6);
}

// The lines of the printed report from its "A=" line on.
std::vector<std::string> PrintedReport(const std::string& out) {
    std::vector<std::string> lines = Lines(out);
    // Skips what the command prints before the report. Without an "A=" line the result is empty,
    // which the caller's check for 46 lines catches.
    std::size_t first = 0;
    while (first < lines.size() && lines[first].rfind("A=", 0) != 0) ++first;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

class ReportTableCliTest : public CliDirTest {};

}  // namespace

// Feeds one Star to both Report and CutReportTable and compares them row by row. The chosen values
// tell cutting from rounding: 0.999999999 times an accuracy of 1e8 is 99999999.9, cut to 99999999,
// so the table holds 0.99999999, while -0.000000005 becomes -0.5 and is cut to zero.
TEST(ReportTable, CutsEveryValueAsTheReportDoes) {
    StarState s;
    s.Digits = 6;
    s.Accu = 1e8L;
    s.R = 1.2L;
    s.Fi[7] = 0.999999999L;
    s.B[7] = -0.000000005L;
    s.X[12] = -0.0123456789L;
    s.Y[40] = 123.456789012345L;
    std::vector<std::string> printed;
    Memo memo;
    memo.sink = [&](const std::string& line) { printed.push_back(line); };
    Report(s, memo);

    const ReportTable table = CutReportTable(s);
    ASSERT_EQ(table.rows.size(), 41u);
    EXPECT_EQ(table.rows[6].fi, 0.99999999L);
    EXPECT_EQ(table.rows[6].b, 0.0L);
    // Report logs five heading lines first, at indexes 0 to 4, so row n is printed[4 + n].
    for (const ReportRow& r : table.rows) EXPECT_EQ(PrintedRow(r.n, r.fi, r.b, r.x, r.y), printed[4 + r.n]);
}

TEST(ReportTable, CsvAndJsonCarryTheFormatAndEveryBit) {
    StarState s;
    s.Accu = 1e8L;
    s.R = 2.0L;
    s.X[3] = 0.60862263L;
    const ReportTable table = CutReportTable(s);
    const std::vector<std::string> csv = Lines(ReportTableCsv(table, "9.9.9"));
    // Five lines starting with # and the column names come before the 41 rows.
    ASSERT_EQ(csv.size(), 6u + 41u);
    EXPECT_EQ(csv[0], "# format: tavrim-report");
    EXPECT_EQ(csv[1], "# format_version: 1");
    EXPECT_EQ(csv[2], "# program_version: 9.9.9");
    EXPECT_EQ(csv[3], "# R: 2");
    EXPECT_EQ(csv[4], "# accu: 100000000");
    EXPECT_EQ(csv[5], "n,fi,b,x,y");
    // csv[6 + 2] is the row with n = 3, and cell 3 is x, after n, fi and b. The equality is exact,
    // so the text must carry enough digits to give back the same Real.
    EXPECT_EQ(ReadReal(Cells(csv[6 + 2])[3]), table.rows[2].x);

    const ExactJson j = ExactJson::parse(ReportTableJson(table, "9.9.9"));
    EXPECT_EQ(j["format"], "tavrim-report");
    EXPECT_EQ(j["format_version"], 1);
    EXPECT_EQ(j["program_version"], "9.9.9");
    EXPECT_EQ(j["R"].get<long double>(), 2.0L);
    EXPECT_EQ(j["rows"][2]["x"].get<long double>(), table.rows[2].x);
}

// The report run as a user runs it: the printed table stays as it was, and
// --csv and --json hold its values, row by row, to the last printed digit.
TEST_F(ReportTableCliTest, CsvAndJsonHoldThePrintedTable) {
    // The plain run is the reference: --csv must leave standard output byte for byte the same, and
    // --json is compared through the values of the CSV.
    const CliResult plain = Run("report");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const CliResult withCsv = Run("report --csv table.csv");
    ASSERT_EQ(withCsv.status, 0) << withCsv.err;
    EXPECT_EQ(withCsv.out, plain.out);
    const CliResult json = Run("report --json");
    ASSERT_EQ(json.status, 0) << json.err;

    const std::vector<std::string> printed = PrintedReport(plain.out);
    // Five heading lines and 41 rows; the CSV below has one more because it starts with six.
    ASSERT_EQ(printed.size(), 46u);
    std::ifstream in(dir / "table.csv");
    const std::vector<std::string> csv = Lines(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_EQ(csv.size(), 47u);
    EXPECT_EQ(csv[2], std::string("# program_version: ") + TAVRIM_VERSION);
    const ExactJson j = ExactJson::parse(json.out);
    ASSERT_EQ(j["rows"].size(), 41u);

    // The offsets step over "# R: " (5 characters) and "# accu: " (8 characters).
    const Real R = ReadReal(csv[3].substr(5)), accu = ReadReal(csv[4].substr(8));
    EXPECT_EQ(printed[0], "A=" + FmtG(R, 6) + " accu=" + FmtG(accu, 6));
    EXPECT_EQ(j["R"].get<long double>(), R);
    EXPECT_EQ(j["accu"].get<long double>(), accu);
    for (int n = 1; n <= 41; ++n) {
        const std::vector<std::string> cells = Cells(csv[5 + n]);
        ASSERT_EQ(cells.size(), 5u) << csv[5 + n];
        EXPECT_EQ(cells[0], std::to_string(n));
        const Real fi = ReadReal(cells[1]), b = ReadReal(cells[2]), x = ReadReal(cells[3]), y = ReadReal(cells[4]);
        // The CSV holds the cut values in full, so formatting them again with 6 digits must give
        // the printed row exactly.
        EXPECT_EQ(PrintedRow(n, fi, b, x, y), printed[4 + n]);
        const ExactJson& row = j["rows"][n - 1];
        EXPECT_EQ(row["n"], n);
        EXPECT_EQ(row["fi"].get<long double>(), fi) << n;
        EXPECT_EQ(row["b"].get<long double>(), b) << n;
        EXPECT_EQ(row["x"].get<long double>(), x) << n;
        EXPECT_EQ(row["y"].get<long double>(), y) << n;
    }
}

// The data never follows the locale: a comma locale changes the printed
// table's separator, not a byte of the CSV or the JSON.
TEST_F(ReportTableCliTest, CommaLocaleLeavesTheDataAlone) {
    // The reference runs come before LC_ALL is changed, so they show the output under the caller's
    // own locale.
    const CliResult point = Run("report --csv point.csv");
    const CliResult pointJson = Run("report --json");
    // Created only to learn whether the system has this locale; it is freed at once and never made
    // current in the test process. The skip comes before LC_ALL is set, so it leaves the
    // environment as it was.
    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (german == static_cast<locale_t>(0)) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    freelocale(german);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    const CliResult comma = Run("report --csv comma.csv");
    const CliResult commaJson = Run("report --json");
    ::unsetenv("LC_ALL");
    // The status checks wait until LC_ALL is unset again, since a failing ASSERT returns at once
    // and would leave the German locale to later tests.
    ASSERT_EQ(point.status, 0) << point.err;
    ASSERT_EQ(comma.status, 0) << comma.err;
    // Shows that the locale really took effect; without this, equal CSV and JSON would prove
    // nothing.
    EXPECT_NE(comma.out.find("A=1,2 accu=1E8"), std::string::npos) << comma.out;
    auto slurp = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(slurp("comma.csv"), slurp("point.csv"));
    EXPECT_EQ(commaJson.out, pointJson.out);
}
