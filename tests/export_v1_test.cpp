// The Star exported for its users: only built points, both halves, signs as
// drawn, positions on the sphere, lines through their points, an honest
// accuracy, and JSON that its published schema accepts.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <algorithm>
#include <unistd.h>

#include "app/commands.h"
#include "output/export_v1.h"
#include "star/closure.h"
#include "app/exact_polish.h"
#include "star/state.h"
#include "test_support.h"

using namespace tavrim;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class ExportTest : public tavrim::testing::StarTest {
protected:
    // The sweep's Star at `degrees`, exported with its own closure error.
    StarExport At(Real degrees, bool polish = false) {
        SearchStar(ws, degrees);
        if (polish) PolishExactly(s, ExactAngleOf(s, StarAngle{false, "", degrees}));
        record = s;
        ExportMetadata meta{"9.8.7", degrees, polish, MeasureClosure(s).worst};
        return BuildStarExport(record, meta);
    }
    StarState record{};
};

const ExportPoint& PointById(const StarExport& e, const std::string& id) {
    for (const auto& p : e.points) {
        if (p.id == id) return p;
    }
    throw std::runtime_error("no point " + id);
}

// How far a point lies from a line of the export, by the export's own
// parameters: a distance in the plane, an angle on the sphere.
Real Miss(const StarExport& e, const ExportPoint& p, const ExportLine& l) {
    if (e.planar) return std::fabs(l.slope * p.x + l.intercept - p.y) / std::sqrt(l.slope * l.slope + 1.0L);
    const Real dot = l.poleX * p.sx + l.poleY * p.sy + l.poleZ * p.sz;
    return std::asin(std::fabs(dot) / (e.R * e.R));
}

std::set<int> BuiltNumbers(const StarExport& e) {
    std::set<int> n;
    for (const auto& p : e.points) n.insert(p.number);
    return n;
}

struct ModeCase {
    Real degrees;
    bool planar;
};

// Readable test names, rather than the case's bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << (c.planar ? "plane" : "sphere at ") << (c.planar ? "" : FmtG(c.degrees, 6));
}

class ExportModes : public ExportTest, public ::testing::WithParamInterface<ModeCase> {};

INSTANTIATE_TEST_SUITE_P(PlaneAndSphere, ExportModes,
                         ::testing::Values(ModeCase{0.0L, true}, ModeCase{30.0L, false}, ModeCase{45.0L, false},
                                           ModeCase{85.0L, false}));

}  // namespace

TEST_P(ExportModes, HoldsOnlyThePointsTheComputationBuilds) {
    const StarExport e = At(GetParam().degrees);
    ASSERT_EQ(e.planar, GetParam().planar);
    std::set<int> expected;
    for (int n = 1; n <= 33; ++n) {
        if (n != 17) expected.insert(n);
    }
    expected.insert(35);
    if (e.planar) expected.insert({36, 37, 38});
    EXPECT_EQ(BuiltNumbers(e), expected);
    EXPECT_EQ(e.lines.size(), 27u);  // nine bases, nine sides and their mirror images
}

TEST_P(ExportModes, BothHalvesEveryMirrorMarked) {
    const StarExport e = At(GetParam().degrees);
    for (const auto& p : e.points) {
        if (p.mirror) {
            const ExportPoint& original = PointById(e, std::to_string(p.number));
            EXPECT_EQ(p.id, original.id + "'");
            EXPECT_EQ(p.x, 0.0L - original.x);
            EXPECT_EQ(p.y, original.y);
            EXPECT_GT(original.x, 0.0L);
        } else if (p.x != 0.0L) {
            EXPECT_NO_THROW(PointById(e, p.id + "'")) << p.id;
        }
    }
}

// Every point lies on each line that the export says passes through it, by
// the export's own numbers, to within the Star's accuracy; the sides run
// from their apex to their corner. On the sphere point 16, the corner of
// lines 5 and 15, takes its abscissa from line 16 and its ordinate from
// line 8, whichever crossing with line 5 lies nearer the axis; line 5
// passes it at a small distance that grows toward 90 degrees.
TEST_P(ExportModes, EveryPointLiesOnItsLines) {
    const StarExport e = At(GetParam().degrees);
    const Real tolerance = 1e-6L;
    for (const auto& l : e.lines) {
        ASSERT_GE(l.points.size(), 2u) << l.id;
        EXPECT_EQ(l.points.front(), l.from) << l.id;
        EXPECT_EQ(l.points.back(), l.to) << l.id;
        for (const auto& id : l.points) {
            const ExportPoint& p = PointById(e, id);
            if (e.planar && l.base) {
                EXPECT_EQ(l.slope, 0.0L) << l.id;
            }
            const bool corner16 = !e.planar && p.number == 16 && l.number == 5;
            EXPECT_LT(Miss(e, p, l), corner16 ? 1e-3L : tolerance) << "point " << id << " line " << l.id;
        }
    }
    for (const auto& p : e.points) {
        if (p.circle == "outer") {
            EXPECT_NEAR(std::hypot(p.x, p.y), 1.0L, 1e-7L) << p.id;
        }
    }
}

TEST_P(ExportModes, MetadataNamesTheStarAndItsAccuracy) {
    const StarExport e = At(GetParam().degrees);
    EXPECT_EQ(e.R, record.R);
    EXPECT_EQ(e.b3, record.B[3]);
    EXPECT_EQ(e.b10, record.B[10]);
    EXPECT_EQ(e.y2, record.Y[2]);
    EXPECT_EQ(e.y31, record.Y[31]);
    // The search stops at residuals of |parameter|/1e7: a few correct digits
    // more than that, never the 21 that are printed.
    ASSERT_TRUE(e.accuracy.measured) << e.accuracy.reason;
    EXPECT_GT(e.accuracy.coordinateError, 1e-12L);
    EXPECT_LT(e.accuracy.coordinateError, 1e-4L);
    EXPECT_LE(e.accuracy.correctDecimals, 9);
    const json j = json::parse(StarExportJson(e));
    EXPECT_EQ(j["format"], "tavrim-star");
    EXPECT_EQ(j["format_version"], 2);
    EXPECT_EQ(j["program_version"], "9.8.7");
    EXPECT_EQ(j["mode"], e.planar ? "planar" : "spherical");
    EXPECT_EQ(j["accuracy"]["correct_decimals"], e.accuracy.correctDecimals);
    EXPECT_EQ(j["points"].size(), e.points.size());
}

// In spherical mode the search may leave B[10] negative; the record then
// holds point 21 above the x axis, while the figure has it below, where the
// drawing puts the apex of line 14. Point 19, where lines 7 and 17 cross,
// lies just below the x axis as in the plane, though stored above it.
TEST_F(ExportTest, SphericalPointsLieOnTheSideTheirNumberGives) {
    const StarExport e = At(30.0L);
    ASSERT_LT(record.B[10], 0.0L);
    ASSERT_GT(record.Y[21], 0.0L);
    EXPECT_EQ(PointById(e, "21").y, 0.0L - record.Y[21]);
    EXPECT_EQ(PointById(e, "19").y, 0.0L - record.Y[19]);
    for (const auto& p : e.points) {
        if (p.number > 20 || p.number == 19) {
            EXPECT_LE(p.y, 0.0L) << p.id;
        } else {
            EXPECT_GE(p.y, 0.0L) << p.id;
        }
    }
}

TEST_F(ExportTest, SphericalPointsSitOnTheSphere) {
    const StarExport e = At(45.0L);
    const Real D = 45.0L * std::acos(-1.0L) / 180.0L;
    EXPECT_NEAR(e.R, 1.0L / std::sin(D), 1e-15L);
    for (const auto& p : e.points) {
        EXPECT_NEAR(std::sqrt(p.sx * p.sx + p.sy * p.sy + p.sz * p.sz), e.R, 1e-15L) << p.id;
        EXPECT_GT(p.sz, 0.0L) << p.id;
        EXPECT_NEAR(std::sin(p.polarAngle) * e.R, std::hypot(p.x, p.y), 1e-15L) << p.id;
        // The outer circle is the circle at angular distance D from the pole.
        if (p.circle == "outer") {
            EXPECT_NEAR(p.polarAngle, D, 1e-7L) << p.id;
        }
    }
    for (const auto& l : e.lines) {
        EXPECT_NEAR(std::sqrt(l.poleX * l.poleX + l.poleY * l.poleY + l.poleZ * l.poleZ), e.R, 1e-15L) << l.id;
        EXPECT_GT(l.poleZ, 0.0L) << l.id;
        EXPECT_NEAR(std::cos(l.tilt) * e.R, l.semiAxis, 1e-15L) << l.id;
    }
}

// The computation leaves the abscissa of point 20 over from earlier Stars in
// spherical mode; the export places it where lines 6 and 18 cross.
TEST_F(ExportTest, SphericalPoint20IsWhereLines6And18Cross) {
    const StarExport e = At(60.0L);
    const ExportPoint& p = PointById(e, "20");
    EXPECT_EQ(p.y, 0.0L);
    EXPECT_GT(p.x, 0.0L);
    EXPECT_LT(p.x, 1.0L);
}

TEST_F(ExportTest, PolishedStarClaimsNearlyAllItsDigits) {
    const StarExport e = At(30.0L, true);
    EXPECT_TRUE(e.meta.polished);
    ASSERT_TRUE(e.accuracy.measured) << e.accuracy.reason;
    EXPECT_GE(e.accuracy.correctDecimals, 12);
    EXPECT_LT(e.accuracy.parameterError, 1e-15L);
    EXPECT_NE(StarExportJson(e).find("\"polished\": true"), std::string::npos);
}

// Every row has the header's 21 cells; the metadata leads as comment lines.
TEST_P(ExportModes, CsvRowsHaveTheHeadersCells) {
    const StarExport e = At(GetParam().degrees);
    std::istringstream in(StarExportCsv(e));
    std::size_t rows = 0, comments = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# ", 0) == 0) {
            ++comments;
            continue;
        }
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 20) << line;
        ++rows;
    }
    EXPECT_EQ(comments, 21u);
    EXPECT_EQ(rows, 1 + e.points.size() + e.lines.size());
}

#if defined(TAVRIM_SYSTEM_PYTHON) && defined(TAVRIM_SOURCE_DIR)
// The published JSON Schema accepts both modes and refuses a slot the
// computation never fills.
TEST_F(ExportTest, JsonSchemaAcceptsTheExportAndRefusesAnUnbuiltPoint) {
    const fs::path dir = fs::temp_directory_path() / ("tavrim-export-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string schema = std::string(TAVRIM_SOURCE_DIR) + "/docs/export-v2.schema.json";
    const std::string validator = std::string(TAVRIM_SYSTEM_PYTHON) + " " + TAVRIM_SOURCE_DIR + "/tests/validate_json.py ";
    std::string files;
    for (Real degrees : {0.0L, 45.0L}) {
        const fs::path file = dir / ("star-" + std::to_string(static_cast<int>(degrees)) + ".json");
        std::ofstream(file) << StarExportJson(At(degrees));
        files += " " + file.string();
    }
    EXPECT_EQ(std::system((validator + schema + files).c_str()), 0);

    json bad = json::parse(StarExportJson(At(45.0L)));
    bad["points"][0]["n"] = 40;
    std::ofstream(dir / "bad.json") << bad.dump();
    EXPECT_NE(std::system((validator + schema + " " + (dir / "bad.json").string() + " 2>/dev/null").c_str()), 0);
    fs::remove_all(dir);
}
#endif
