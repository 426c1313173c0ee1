// The Star job: the command line's `star` is a thin caller of it, its files
// are all or none, and its data and angle texts are the same in every locale.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/exact_polish.h"
#include "app/star_angle.h"
#include "app/star_job.h"
#include "app/workspace.h"
#include "comma_locale.h"
#include "cli_run.h"
#include "exact/exact_angle.h"
#include "output/full_real.h"
#include "output/star_csv.h"
#include "output/star_json.h"
#include "star/reals.h"

namespace tavrim {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PDF without its dates, which tell when it was written.
std::string WithoutDates(const std::string& pdf) {
    std::string out;
    std::size_t from = 0;
    while (from < pdf.size()) {
        std::size_t end = pdf.find('\n', from);
        end = end == std::string::npos ? pdf.size() : end + 1;
        const std::string line = pdf.substr(from, end - from);
        if (line.find("CreationDate") == std::string::npos && line.find("ModDate") == std::string::npos) out += line;
        from = end;
    }
    return out;
}

TEST(AngleText, ReadsTheDecimalTypedAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        Real value;
        const char* problem;  // the start of the message
    };
    const Case cases[] = {
        {"30.5", true, 30.5L, ""},
        {"0.05", true, 0.05L, ""},
        {"0.001", true, 0.001L, ""},
        {"89.99", true, 89.99L, ""},
        {"0", true, 0.0L, ""},
        {" 45 ", true, 45.0L, ""},
        {".5", true, 0.5L, ""},
        // Below 90 as typed, but 90 in 80 bits: refused as the command line refuses it.
        {"89.999999999999999999999", false, 0, "the angle must be at least 0 and below 90 degrees"},
        {"30,5", false, 0, "not a decimal number of degrees"},
        {"1e3", false, 0, "not a decimal number of degrees"},
        {"0x10", false, 0, "not a decimal number of degrees"},
        {"inf", false, 0, "not a decimal number of degrees"},
        {"30.5.1", false, 0, "not a decimal number of degrees"},
        {"+30", false, 0, "not a decimal number of degrees"},
        {".", false, 0, "not a decimal number of degrees"},
        {"", false, 0, "no angle given"},
        {"90", false, 0, "the angle must be at least 0 and below 90 degrees: 90"},
        {"100", false, 0, "the angle must be at least 0 and below 90 degrees: 100"},
        {"-1", false, 0, "the angle must be at least 0 and below 90 degrees: -1"},
    };
    for (const Case& c : cases) {
        const ParsedAngle p = ParseDegreesText(c.text);
        EXPECT_EQ(p.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(p.angle.value, c.value) << c.text;
            EXPECT_FALSE(p.angle.radius);
        } else {
            EXPECT_EQ(p.problem.rfind(c.problem, 0), 0u) << c.text << ": " << p.problem;
        }
    }
    EXPECT_EQ(ParseDegreesText(" 30.5 ").angle.text, "30.5");
}

TEST(FullReal, IsTheCLocalesPercent21Lg) {
    const Real values[] = {0.0L, -0.0L, 1.0L, 0.5L, 30.5L, 1e-30L, 1.2345678901234567890123e300L, -2.5e-4950L,
                           1.0L / 3.0L, 89.99L, 1e21L, 123456789012345678901.0L};
    for (Real v : values) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.21Lg", v);
        EXPECT_EQ(FullReal(v), buf);
    }
}

// Under a decimal-comma locale every number written as data keeps its
// full stop, and the angle typed is read as typed.
TEST(CommaLocale, DataAndAnglesAreTheSameAsInTheCLocale) {
    Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    StarRequest request;
    request.angle = ParseDegreesText("30.5").angle;
    ComputeStarJob(ws, request);
    const std::string json = StarExportJsonOfState(ws.star, 30.5L, false);
    const std::string csv = StarExportCsvOfState(ws.star, 30.5L, false);
    const std::string stateJson = StarJson(ws.star, 30.5L);
    const std::string stateCsv = StarCsv(ws.star);
    const Real exactDegrees = exact::DegreesOf(exact::ExactAngle::FromDegrees("30.5"));

    testing::CLocaleAtEnd restore;
    if (!testing::UseCommaLocale()) GTEST_SKIP() << "no de_DE.UTF-8 locale and localedef could not make one";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");  // the locale is in force
    EXPECT_EQ(StarExportJsonOfState(ws.star, 30.5L, false), json);
    EXPECT_EQ(StarExportCsvOfState(ws.star, 30.5L, false), csv);
    EXPECT_EQ(StarJson(ws.star, 30.5L), stateJson);
    EXPECT_EQ(StarCsv(ws.star), stateCsv);
    EXPECT_EQ(FullReal(30.5L), "30.5");
    EXPECT_EQ(ParseDegreesText("30.5").angle.value, 30.5L);
    EXPECT_EQ(exact::DegreesOf(exact::ExactAngle::FromDegrees("30.5")), exactDegrees);
}

using StarJobCliTest = testing::CliDirTest;

// `tavrim-cli star` and the job give the same files, the same JSON and the
// same note, where the search reaches the angle and where continuation does.
TEST_F(StarJobCliTest, TheCommandLinesFilesAreTheJobs) {
    for (const char* degrees : {"0.001", "0.05", "30.5", "89.99"}) {
        const fs::path cli = dir / (std::string("cli-") + degrees), job = dir / (std::string("job-") + degrees);
        fs::create_directories(cli);
        fs::create_directories(job);
        const testing::CliResult r =
            testing::RunCliIn(cli, std::string("star --degrees ") + degrees +
                                       " --json --png s.png --svg s.svg --csv s.csv --state-csv t.csv --pdf s.pdf");
        ASSERT_EQ(r.status, 0) << degrees << ": " << r.err;

        StarRequest request;
        request.angle = ParseDegreesText(degrees).angle;
        StarOutputs& o = request.outputs;
        o.png = (job / "s.png").string();
        o.svg = (job / "s.svg").string();
        o.csv = (job / "s.csv").string();
        o.stateCsv = (job / "t.csv").string();
        o.pdf = (job / "s.pdf").string();
        o.json = (job / "s.json").string();
        Workspace ws(request.scale);
        ws.memo.sink = [](const std::string&) {};
        StarResult result = ComputeStarJob(ws, request);
        ASSERT_TRUE(WriteStarOutputs(ws, result, request));
        EXPECT_EQ(result.written.size(), 6u);

        EXPECT_EQ(Slurp(job / "s.json"), r.out) << degrees;
        for (const char* file : {"s.png", "s.svg", "s.csv", "t.csv"}) {
            EXPECT_EQ(Slurp(job / file), Slurp(cli / file)) << degrees << " " << file;
        }
        EXPECT_EQ(WithoutDates(Slurp(job / "s.pdf")), WithoutDates(Slurp(cli / "s.pdf"))) << degrees;
        const bool continued = std::string(degrees) != "30.5";
        EXPECT_EQ(result.note.empty(), !continued) << degrees;
        if (continued) {
            EXPECT_NE(r.out.find(result.note), std::string::npos) << degrees;
        }
    }
}

// A file that cannot be written takes back the ones written before it: a
// replaced file gets its old content again, a new one is removed, and no
// hidden file stays behind.
TEST_F(StarJobCliTest, FilesAreWrittenAllOrNone) {
    std::ofstream(dir / "old.svg") << "old picture";
    StarRequest request;
    request.angle = ParseDegreesText("30").angle;
    request.outputs.svg = (dir / "old.svg").string();
    request.outputs.png = (dir / "new.png").string();
    request.outputs.csv = (dir / "missing" / "s.csv").string();
    Workspace ws(request.scale);
    ws.memo.sink = [](const std::string&) {};
    StarResult result = ComputeStarJob(ws, request);
    EXPECT_THROW(WriteStarOutputs(ws, result, request), StarFileError);
    EXPECT_EQ(Slurp(dir / "old.svg"), "old picture");
    EXPECT_FALSE(fs::exists(dir / "new.png"));
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) entries += e.path().filename() != "old.svg";
    EXPECT_EQ(entries, 0);

    // The command line says so, and leaves the same.
    const testing::CliResult r = Run("star --degrees 30 --svg old.svg --png new.png --csv missing/s.csv");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("cannot write CSV \"missing/s.csv\""), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(dir / "old.svg"), "old picture");
    EXPECT_FALSE(fs::exists(dir / "new.png"));

    // A stop between files takes back those written.
    request.outputs.csv = (dir / "s.csv").string();
    int asked = 0;
    EXPECT_FALSE(WriteStarOutputs(ws, result, request, [&] { return ++asked > 2; }));
    EXPECT_EQ(Slurp(dir / "old.svg"), "old picture");
    EXPECT_FALSE(fs::exists(dir / "new.png"));
    EXPECT_FALSE(fs::exists(dir / "s.csv"));
}

}  // namespace
}  // namespace tavrim
