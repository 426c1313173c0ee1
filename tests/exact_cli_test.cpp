// The exact Stars on the command line: star --polish and --digits give what
// the exact library computes at the angle typed, angles the search does not
// reach are continued, and certify proves Stars and sweep files. The
// library's own tests show that those results are right; these show that
// they reach the user.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/workspace.h"
#include "cli_run.h"
#include "draw/draw_star.h"
#include "exact/exact_star.h"
#include "exact_support.h"
#include "output/extended_codec.h"
#include "output/sweep_file.h"
#include "star/parameters.h"
#include "star/constants.h"
#include "star/polish.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using namespace tavrim;
using namespace tavrim::exact;
using tavrim::testing::CliResult;

namespace {

using LongJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                      long double>;

using ExactCliTest = tavrim::testing::CliDirTest;

// The value after `marker` in `text`, read as a number.
long double NumberAfter(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return -1.0L;
    return std::stold(text.substr(at + marker.size()));
}

class ExactCliPolish : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tavrim-exact-polish-" + std::to_string(getpid()) + "-" + GetParam());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    CliResult Run(const std::string& args) { return tavrim::testing::RunCliIn(dir, args); }
    fs::path dir;
};

// A sweep file of the solved Stars at these angles (degrees, "0" planar).
void WriteSweepFile(const fs::path& path, const std::vector<const char*>& angles) {
    SweepFile file = SweepFile::CreateForWriting(path.string());
    for (const char* degrees : angles) {
        WriteRecord(file, tavrim::testing::SolvedStar80(degrees).state, std::stold(degrees) * kPi / 180.0L);
    }
    file.Close();
}

}  // namespace

// star --polish: the exact root at the decimal typed, rounded once, and
// every point rebuilt and drawn in 80 bits from those parameters.
TEST_P(ExactCliPolish, PolishIsTheExactRootRoundedOnceAndThe80BitFigureOfIt) {
    const std::string degrees = GetParam();
    const CliResult r = Run("star --degrees " + degrees + " --polish --state-json");
    ASSERT_EQ(r.status, 0) << r.err;
    const LongJson j = LongJson::parse(r.out);

    const tavrim::testing::Solved80& solved = tavrim::testing::SolvedStar80(degrees);
    const ExactAngle angle = ExactAngle::FromDegrees(degrees);
    const PolishedParameters p = PolishParameters(angle, solved.p);
    ASSERT_EQ(p.status, ExactStatus::Ok) << p.message;
    EXPECT_EQ(j["b3"].get<long double>(), p.p[0]);
    EXPECT_EQ(j["b10"].get<long double>(), p.p[1]);
    EXPECT_EQ(j["y2"].get<long double>(), p.p[2]);
    EXPECT_EQ(j["y31"].get<long double>(), p.p[3]);

    StarState s = solved.state;
    SetFreeParameters(s, p.p);
    Real residuals[4];
    ClosingResiduals(s, residuals);
    Workspace ws;
    DrawStar(s, ws.canvas);
    for (int n = 1; n <= 41; ++n) {
        if (n == 20) continue;  // its abscissa is whatever an earlier run left
        EXPECT_EQ(j["points"][n - 1]["x"].get<long double>(), s.X[n]) << "point " << n;
        EXPECT_EQ(j["points"][n - 1]["y"].get<long double>(), s.Y[n]) << "point " << n;
    }
    for (int e = 1; e <= 18; ++e) EXPECT_EQ(j["lines"][e - 1]["b"].get<long double>(), s.B[e]) << "line " << e;
}

INSTANTIATE_TEST_SUITE_P(Angles, ExactCliPolish, ::testing::ValuesIn(tavrim::testing::kExactAngles));

TEST_F(ExactCliTest, FiftyDigitsAsStringsAndTheDefaultOutputUnchanged) {
    const CliResult plain = Run("star --degrees 30 --state-json");
    const CliResult r = Run("star --degrees 30 --digits 50 --state-json");
    ASSERT_EQ(r.status, 0) << r.err;
    const LongJson j = LongJson::parse(r.out);
    LongJson without = j;
    without.erase("exact");
    EXPECT_EQ(without, LongJson::parse(plain.out));

    const StarDigits d = SolveToDigits(ExactAngle::FromDegrees("30"), tavrim::testing::SolvedStar80("30").p, 50);
    ASSERT_EQ(d.status, ExactStatus::Ok) << d.message;
    const LongJson& e = j["exact"];
    EXPECT_EQ(e["digits"], 50);
    EXPECT_EQ(e["b3"].get<std::string>(), d.parameters[0]);
    EXPECT_EQ(e["y31"].get<std::string>(), d.parameters[3]);
    EXPECT_EQ(e["points"].size(), d.points.size());
    EXPECT_EQ(e["points"][2]["x"].get<std::string>(), d.points[2].x);
    EXPECT_EQ(e["lines"][13]["fi"].get<std::string>(), d.lines[13].fi);

    const std::string line = Run("star --degrees 30").out;
    const CliResult text = Run("star --degrees 30 --digits 50");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.substr(0, line.size()), line);
    EXPECT_NE(text.out.find("b3 = " + d.parameters[0] + "\n"), std::string::npos) << text.out;
}

// Far below the search's reach, the Star is continued from 1 degree and
// says so; at 0.05 degree the search's own Star, if it gets there, stands.
TEST_F(ExactCliTest, AnglesTheSearchDoesNotReach) {
    const CliResult tiny = Run("star --degrees 1e-6 --polish --state-json --png tiny.png");
    ASSERT_EQ(tiny.status, 0) << tiny.err;
    const LongJson j = LongJson::parse(tiny.out);
    EXPECT_NE(j["note"].get<std::string>().find("continuation from 1 degree"), std::string::npos);
    const ContinuedStar c = ContinueStar(ExactAngle::FromDegrees("1"), tavrim::testing::SolvedStar80("1").p,
                                         ExactAngle::FromDegrees("1e-6"));
    ASSERT_EQ(c.polished.status, ExactStatus::Ok) << c.polished.message;
    EXPECT_EQ(j["b3"].get<long double>(), c.polished.p[0]);
    EXPECT_EQ(j["y31"].get<long double>(), c.polished.p[3]);
    EXPECT_GT(fs::file_size(dir / "tiny.png"), 0u);

    const CliResult small = Run("star --degrees 0.05");
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_NE(small.out.find("b3=0.2794"), std::string::npos) << small.out;

    const CliResult high = Run("star --degrees 89.99 --polish");
    ASSERT_EQ(high.status, 0) << high.err;
}

TEST_F(ExactCliTest, CertifyProvesTinyBoxes) {
    for (const char* args : {"--degrees 30 --digits 50", "--radius 1.2 --digits 50", "--degrees 1e-6 --digits 50"}) {
        const CliResult r = Run(std::string("certify ") + args);
        ASSERT_EQ(r.status, 0) << args << ": " << r.err << r.out;
        EXPECT_NE(r.out.find("certified ("), std::string::npos) << r.out;
        const long double radius = NumberAfter(r.out, "box radius ");
        EXPECT_GT(radius, 0.0L) << r.out;
        EXPECT_LT(radius, 1e-40L) << r.out;
    }
}

// A short sweep: every record certified; a record whose parameters are no
// Star's is reported with its reason and fails the command.
TEST_F(ExactCliTest, CertifyFileBoundsEveryRecordAndTellsWhichFail) {
    WriteSweepFile(dir / "short.bin", {"0", "1", "30"});
    const CliResult r = Run("certify --file short.bin");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("3 records, 3 certified, 0 not"), std::string::npos) << r.out;
    const long double distance = NumberAfter(r.out, "   2   1.000000 deg  certified: distance <= ");
    EXPECT_GT(distance, 0.0L) << r.out;
    EXPECT_LT(distance, 1e-6L) << r.out;

    // The check and the closure table give errors relative to the Star too.
    EXPECT_NE(Run("check --file short.bin").out.find(", relative "), std::string::npos);
    EXPECT_NE(Run("star --degrees 1 --closure").out.find("relative to the Star's size"), std::string::npos);

    {
        std::fstream f(dir / "short.bin", std::ios::in | std::ios::out | std::ios::binary);
        const ExtendedBytes five = EncodeExtended(5.0L);
        f.seekp(2 * 1300 + 12 * 10);  // record 3's B[3]
        f.write(reinterpret_cast<const char*>(five.data()), static_cast<std::streamsize>(five.size()));
    }
    const CliResult bad = Run("certify --file short.bin");
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_NE(bad.out.find("   3  30.000000 deg  not certified: "), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("3 records, 2 certified, 1 not"), std::string::npos) << bad.out;
}

TEST_F(ExactCliTest, UsageErrors) {
    for (const char* args : {"certify", "certify --degrees 30 --radius 2", "certify --degrees 90",
                             "certify --degrees 30 --digits 0", "star --degrees 30 --digits 2001",
                             "star --degrees 30 --digits 0x10"}) {
        EXPECT_EQ(Run(args).status, 2) << args;
    }
    EXPECT_EQ(Run("certify --file missing.bin").status, 3);
}

#endif  // TAVRIM_CLI
