// The exact commands at every value they accept, the accuracy the export
// states measured against a 50-digit solve, exact digits that are the
// figure as drawn, closure at every incidence, and a stop that is heard.
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "exact/certify.h"
#include "exact/exact_star.h"
#include "exact/mp_real.h"
#include "exact_support.h"
#include "output/export_v1.h"
#include "output/extended_codec.h"
#include "star/closure.h"

using namespace tavrim;
using namespace tavrim::exact;
using tavrim::testing::SolvedStar80;

namespace {

// The exact value of a decimal text, at 256 bits.
MpReal Exact(const std::string& text) {
    MpPrecision precision(256);
    return MpReal::FromDecimal(text);
}

long double Distance(const std::string& exactText, long double value) {
    MpPrecision precision(256);
    return Abs(Exact(exactText) - MpReal(value)).ToLongDouble();
}

std::string Rounded(const MpReal& v, int decimals) {
    char* text = nullptr;
    mpfr_asprintf(&text, "%.*RNf", decimals, v.get());
    std::string out(text);
    mpfr_free_str(text);
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

ExactAngle AngleOf(const std::string& degrees) {
    return degrees == "0" ? ExactAngle::PlanarStar() : ExactAngle::FromDegrees(degrees);
}

ExportMetadata Meta(const std::string& degrees) {
    ExportMetadata m;
    m.programVersion = "test";
    m.degrees = std::stold(degrees);
    m.closureError = 0.0L;
    return m;
}

// The exported value and the exact figure's digits for it, by name.
struct Pair {
    long double value;
    std::string exact;
};

std::map<std::string, Pair> Pairs(const StarExport& e, const StarDigits& d) {
    std::map<std::string, const PointDigits*> points;
    for (const auto& p : d.points) points[p.id] = &p;
    std::map<std::string, const LineDigits*> lines;
    for (const auto& l : d.lines) lines[l.id] = &l;
    std::map<std::string, Pair> out;
    for (const ExportPoint& p : e.points) {
        EXPECT_EQ(points.count(p.id), 1u) << "point " << p.id << " missing from the digits";
        if (points.count(p.id) == 0) continue;
        out["point " + p.id + " x"] = {p.x, points[p.id]->x};
        out["point " + p.id + " y"] = {p.y, points[p.id]->y};
    }
    EXPECT_EQ(points.size(), e.points.size()) << "the digits print points the export does not have";
    for (const ExportLine& l : e.lines) {
        EXPECT_EQ(lines.count(l.id), 1u) << "line " << l.id;
        if (lines.count(l.id) == 0) continue;
        const std::string& b = lines[l.id]->b;
        out["line " + l.id + " fi"] = {e.planar ? l.slope : l.axisAngle, lines[l.id]->fi};
        out["line " + l.id + " b"] = {e.planar ? l.intercept : l.semiAxis, e.planar || b[0] != '-' ? b : b.substr(1)};
    }
    EXPECT_EQ(lines.size(), e.lines.size());
    return out;
}

class ExportAccuracyAt : public ::testing::TestWithParam<const char*> {};

// The stated error is never below the error against a 50-digit solve, and
// never above it by more than ten times; the stated decimals are all right.
TEST_P(ExportAccuracyAt, StatesTheErrorAgainstTheExactStar) {
    const std::string degrees = GetParam();
    const auto& solved = SolvedStar80(degrees);
    const StarExport e = BuildStarExport(solved.state, Meta(degrees));
    ASSERT_TRUE(e.accuracy.measured) << e.accuracy.reason;
    const ExactAngle at = degrees == "0" ? ExactAngle::PlanarStar() : ExactAngle::FromStoredRadius(solved.state.R);
    const StarDigits truth = SolveToDigits(at, solved.p, 50);
    ASSERT_EQ(truth.status, ExactStatus::Ok) << truth.message;
    long double actual = 0.0L;
    for (const auto& [what, pair] : Pairs(e, truth)) actual = std::fmax(actual, Distance(pair.exact, pair.value));
    EXPECT_GE(e.accuracy.coordinateError, actual);
    EXPECT_LE(e.accuracy.coordinateError, 10.0L * actual);
    for (const auto& [what, pair] : Pairs(e, truth)) {
        for (int k = 0; k <= e.accuracy.correctDecimals; ++k) {
            MpPrecision precision(256);
            ASSERT_EQ(Rounded(MpReal(pair.value), k), Rounded(Exact(pair.exact), k)) << what << " to " << k;
        }
    }
    for (const auto& [what, pair] : Pairs(e, truth)) {
        const long double halfUnit = 0.5L * std::pow(10.0L, -e.accuracy.halfUnitDecimals);
        ASSERT_LE(Distance(pair.exact, pair.value), halfUnit) << what;
    }
    long double parameters = 0.0L;
    for (int k = 0; k < 4; ++k) parameters = std::fmax(parameters, Distance(truth.parameters[k], solved.p[k]));
    EXPECT_GE(e.accuracy.parameterError, parameters);
    EXPECT_LE(e.accuracy.parameterError, 10.0L * parameters);
    if (e.accuracy.proven) {
        EXPECT_GE(e.accuracy.provenParameterError, parameters);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, ExportAccuracyAt, ::testing::ValuesIn(tavrim::testing::kExactAngles));

// Every point and line the export has, with the export's signs and
// abscissas (points 19, 20 and 21 among them), and no other: the digits
// lie within the export's measured error of its values.
TEST_P(ExportAccuracyAt, DigitsAreTheFigureTheExportHas) {
    const std::string degrees = GetParam();
    const auto& solved = SolvedStar80(degrees);
    const StarExport e = BuildStarExport(solved.state, Meta(degrees));
    ASSERT_TRUE(e.accuracy.measured) << e.accuracy.reason;
    const StarDigits d = SolveToDigits(AngleOf(degrees), solved.p, 40);
    ASSERT_EQ(d.status, ExactStatus::Ok) << d.message;
    for (const auto& [what, pair] : Pairs(e, d)) {
        EXPECT_LE(Distance(pair.exact, pair.value), e.accuracy.coordinateError * 1.01L + 1e-17L) << what;
    }
}

// Every digit count the help accepts, at the plane, 30 and 89 degrees.
TEST(ExactDigits, EveryCountTheHelpAccepts) {
    std::vector<int> counts;
    for (int n = 1; n <= 20; ++n) counts.push_back(n);
    for (int n : {50, 500, 2000}) counts.push_back(n);
    for (const char* degrees : {"0", "30", "89"}) {
        for (int n : counts) {
            const StarDigits d = SolveToDigits(AngleOf(degrees), SolvedStar80(degrees).p, n);
            EXPECT_EQ(d.status, ExactStatus::Ok) << degrees << " degrees, " << n << " digits: " << d.message;
        }
    }
}

TEST(ExactDigits, CertifyAtFewDigits) {
    for (int n = 1; n <= 15; ++n) {
        const Certificate c = CertifyStar(ExactAngle::FromDegrees("30"), SolvedStar80("30").p, n);
        EXPECT_TRUE(c.certified) << n << " digits: " << c.reason;
    }
}

// A stored Y[2] or Y[31] that left its lines shows in the closure, and a
// record far from every Star is not certified.
TEST(ClosureOfTheApexes, MovedParametersDoNotClose) {
    const auto& solved = SolvedStar80("30");
    EXPECT_LT(MeasureClosure(solved.state).worst, 1e-7L);
    for (int t : {2, 31}) {
        for (long double v : {0.0L, 100.0L, 3.14159265358979323846L}) {
            StarState s = solved.state;
            s.Y[t] = v;
            EXPECT_GT(MeasureClosure(s).worst, 1e-3L) << "Y[" << t << "] = " << static_cast<double>(v);
        }
    }
    Parameters80 far = solved.p;
    far[2] = 3.14159265358979323846L;
    const RecordCertificate rc = CertifyRecord(solved.state.R, far);
    EXPECT_FALSE(rc.certificate.certified) << "distance " << static_cast<double>(rc.distance);
    const RecordCertificate own = CertifyRecord(solved.state.R, solved.p);
    EXPECT_TRUE(own.certificate.certified) << own.certificate.reason;
    EXPECT_LT(own.distance, 1e-6L);
}

TEST(PrecisionLimit, NearTheEndsTheLossIsResolvedAndBounded) {
    // R - 1 vanishes at 64 bits here; the loss must still be the few
    // hundred bits it is, not the limit.
    EXPECT_LT(CancellationBits(ExactAngle::FromDegrees("89.99999999")), 400);
    EXPECT_TRUE(BeyondPrecisionLimit(ExactAngle::FromDegrees("89.99999999")).empty());
}

}  // namespace

#ifdef TAVRIM_CLI

namespace {

using ExactEndsCli = tavrim::testing::CliDirTest;

TEST_F(ExactEndsCli, FewDigitsAndEveryFailureEndInOneLine) {
    for (const char* args : {"star --degrees 0 --digits 3", "star --radius 1 --digits 4",
                             "certify --degrees 30 --digits 14", "certify --degrees 30 --digits 1"}) {
        const auto r = Run(args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    }
}

// A sweep record whose stored Y[2] or Y[31] left its lines fails `check`,
// and `certify --file` does not call it certified.
TEST_F(ExactEndsCli, AMovedApexFailsCheckAndCertify) {
    ASSERT_EQ(Run("sweep --stop-after 1.5 --file s.bin").status, 0);
    std::filesystem::resize_file(dir / "s.bin", 3 * 1300);  // the plane, 1 and 1.5 degrees
    ASSERT_EQ(Run("check --file s.bin").status, 0);
    for (int t : {2, 31}) {
        std::fstream f(dir / "s.bin", std::ios::in | std::ios::out | std::ios::binary);
        std::vector<char> original(10);
        f.seekg(30 + 40 * (t - 1));
        f.read(original.data(), 10);
        const auto bytes = EncodeExtended(100.0L);
        f.seekp(30 + 40 * (t - 1));
        f.write(reinterpret_cast<const char*>(bytes.data()), 10);
        f.close();
        const auto check = Run("check --file s.bin");
        EXPECT_EQ(check.status, 1) << "Y[" << t << "]: " << check.out;
        const auto certify = Run("certify --file s.bin");
        EXPECT_EQ(certify.status, 1) << certify.out;
        EXPECT_EQ(certify.out.rfind("   1 ", 0), 0u) << certify.out;
        EXPECT_NE(certify.out.substr(0, certify.out.find('\n')).find("not certified"), std::string::npos)
            << certify.out;
        std::fstream back(dir / "s.bin", std::ios::in | std::ios::out | std::ios::binary);
        back.seekp(30 + 40 * (t - 1));
        back.write(original.data(), 10);
    }
}

// Points 19, 20 and 21 as the export has them, in the text and in the JSON.
TEST_F(ExactEndsCli, DigitsPrintThePointsAsDrawn) {
    const auto r = Run("star --degrees 30 --json --digits 12");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    std::map<std::string, nlohmann::json> exact;
    for (const auto& p : j["exact"]["points"]) exact[p["id"].get<std::string>()] = p;
    for (const auto& p : j["points"]) {
        const std::string id = p["id"];
        ASSERT_EQ(exact.count(id), 1u) << id;
        EXPECT_NEAR(std::stod(exact[id]["x"].get<std::string>()), p["x"].get<double>(), 1e-6) << id;
        EXPECT_NEAR(std::stod(exact[id]["y"].get<std::string>()), p["y"].get<double>(), 1e-6) << id;
    }
    EXPECT_EQ(exact.size(), j["points"].size());
    const auto text = Run("star --degrees 30 --digits 12");
    EXPECT_NE(text.out.find("point 20: x = 7.95110655148e-1, y = 0\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("point 21: x = 0, y = -1.16898525370e-1\n"), std::string::npos);
    EXPECT_NE(text.out.find("point 19': x = -4.53104258934e-1, y = -6.68891424675e-3\n"), std::string::npos);
}

// Reached by continuation, the Star is exported with its accuracy measured
// against the exact Star; past the range, the message says what works.
TEST_F(ExactEndsCli, TheEndsOfTheRange) {
    for (const char* degrees : {"0.05", "89.99", "89.9999999"}) {
        const auto json = Run(std::string("star --degrees ") + degrees + " --json --digits 30");
        ASSERT_EQ(json.status, 0) << degrees << ": " << json.err;
        const auto j = nlohmann::json::parse(json.out);
        EXPECT_TRUE(j["accuracy"]["measured"].get<bool>()) << degrees;
        std::map<std::string, std::string> ys;
        for (const auto& p : j["exact"]["points"]) ys[p["id"].get<std::string>()] = p["y"];
        double actual = 0.0;
        for (const auto& p : j["points"]) {
            actual = std::fmax(actual, std::fabs(std::stod(ys[p["id"].get<std::string>()]) - p["y"].get<double>()));
        }
        EXPECT_GE(j["accuracy"]["coordinate_error"].get<double>() * (1 + 1e-9), actual) << degrees;
        const auto csv = Run(std::string("star --degrees ") + degrees + " --csv s.csv");
        EXPECT_EQ(csv.status, 0) << degrees << ": " << csv.err;
    }
    const auto beyond = Run("star --degrees 1e-20");
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(beyond.err.find(kStarRange), std::string::npos) << beyond.err;
}

// SIGINT during a long proof ends it with status 130 (on a terminal, where
// a long run also shows its progress).
TEST(ExactStop, SigintDuringALongProofEndsIt) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A test run as a background job inherits SIGINT ignored, which the
        // program rightly keeps; the user at a terminal has it at its default.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        execl(TAVRIM_CLI, TAVRIM_CLI, "certify", "--degrees", "89.99", "--digits", "2000",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string seen;
    char buf[256];
    // The progress line comes after a second of work; the wait for it is long.
    // The note on how the Star was reached comes before the proof, which at
    // 2000 digits takes a good while.
    while (seen.find("note:") == std::string::npos) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
    }
    ASSERT_NE(seen.find("note:"), std::string::npos) << seen;
    kill(pid, SIGINT);
    // Drain the terminal so that the program never blocks on it.
    while (read(master, buf, sizeof buf) > 0) {
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(master);
    ASSERT_TRUE(WIFEXITED(status)) << seen;
    EXPECT_EQ(WEXITSTATUS(status), 130);
}

}  // namespace

#endif
