// Closure errors: the measure itself on hand-made lines, and what it says of
// solved and unsolved Stars.
#include <cmath>

#include "app/commands.h"
#include "star/closure.h"
#include "app/exact_polish.h"
#include "star/presets.h"
#include "star/stages.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

class ClosureTest : public StarTest {};

// The four incidences that the search closes; the others are constructed.
bool IsClosing(int t, int e) { return (t == 3 && e == 14) || (t == 22 && e == 16) || (t == 32 && e == 9); }

}  // namespace

TEST_F(ClosureTest, MeasuresDistancesAndAnglesOfKnownPoints) {
    struct Case {
        const char* what;
        int planar;
        Real R, x, y, fi, b;
        int line;
        Real expected;
    } cases[] = {
        {"planar: (0, 1) from y = x", 1, 1.0L, 0.0L, 1.0L, 1.0L, 0.0L, 7, 0.70710678118654752440L},
        {"planar: on the line", 1, 1.0L, 0.5L, 1.0L, 2.0L, 0.0L, 7, 0.0L},
        {"planar: (0.6, 0.8) on the circle", 1, 1.0L, 0.6L, 0.8L, 0.0L, 0.0L, kOuterCircle, 0.0L},
        {"planar: (0, 0.5) from the circle", 1, 1.0L, 0.0L, 0.5L, 0.0L, 0.0L, kOuterCircle, 0.5L},
        // R = 2, B = 1: the great circle tilted by 60 degrees about the x axis.
        {"sphere: apex (0, 1) lies on it", 0, 2.0L, 0.0L, 1.0L, 0.0L, 1.0L, 3, 0.0L},
        {"sphere: (0, -1) lies on its mirror", 0, 2.0L, 0.0L, -1.0L, 0.0L, 1.0L, 3, 0.0L},
        {"sphere: the pole is 30 degrees off", 0, 2.0L, 0.0L, 0.0L, 0.0L, 1.0L, 3, 0.52359877559829887308L},
        {"sphere: turned by Fi", 0, 2.0L, -0.5L, 0.8660254037844386468L, 0.52359877559829887308L, 1.0L, 3, 0.0L},
        {"sphere: rim point on the circle", 0, 2.0L, 0.6L, -0.8L, 0.0L, 0.0L, kOuterCircle, 0.0L},
        // The pole is asin(1/2) = 30 degrees from the outer circle's points.
        {"sphere: the pole from the circle", 0, 2.0L, 0.0L, 0.0L, 0.0L, 0.0L, kOuterCircle, 0.52359877559829887308L},
    };
    for (const Case& c : cases) {
        s.Planar = c.planar;
        s.R = c.R;
        s.X[40] = c.x;
        s.Y[40] = c.y;
        if (c.line != kOuterCircle) {
            s.Fi[c.line] = c.fi;
            s.B[c.line] = c.b;
        }
        EXPECT_NEAR(PointLineError(s, 40, c.line), c.expected, 1e-18L) << c.what;
    }
}

TEST_F(ClosureTest, TangencyOfLine14) {
    s.Planar = 1;
    s.B[5] = 0.5L;
    s.B[14] = 1.0L;
    s.Fi[14] = std::sqrt(3.0L);  // y = sqrt(3) x + 1 passes the centre at 1/2
    EXPECT_NEAR(TangencyError(s), 0.0L, 1e-18L);
    s.Planar = 0;
    s.R = 2.0L;
    s.B[14] = 1.0L;  // polar angles 30 degrees and asin(1/4)
    EXPECT_NEAR(TangencyError(s), 0.52359877559829887308L - std::asin(0.25L), 1e-18L);
}

TEST_F(ClosureTest, SolvedPlanarStarClosesToItsSearchAndToTheLastPlacePolished) {
    ComputeStar(ws, 1, 1.0L);
    const Closure c = MeasureClosure(s);
    for (const ClosurePoint& p : c.points) {
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
            const Real tol = IsClosing(p.point, p.lines[i]) ? 1e-7L : 1e-15L;
            EXPECT_LT(p.errors[i], tol) << "point " << p.point << " line " << p.lines[i];
        }
    }
    EXPECT_LT(c.tangency, 1e-7L);
    // The search's tolerance, |parameter|/1e7, shows in the closing conditions.
    EXPECT_GT(c.worst, 1e-12L);
    EXPECT_TRUE(IsClosing(c.worstPoint, c.worstLine) || c.worstPoint == 0);

    PolishExactly(s, exact::ExactAngle::PlanarStar());
    EXPECT_LT(MeasureClosure(s).worst, 1e-15L);
}

TEST_F(ClosureTest, StarsBuiltFromUnsolvedPresetValuesDoNotClose) {
    struct Case {
        int preset;
        Real R;
        Real atLeast;
    } cases[] = {
        {1, 1.0L, 1e-3L},     // the start of every sweep, far from closing
        {3, 1.2L, 1e-8L},     // the report's values, quoted to six digits
    };
    for (const Case& c : cases) {
        s = StarState{};
        s.Rc = 1;
        s.R = c.R;
        LoadPreset(s, c.preset);
        s.Planar = s.R > 1.0L ? 0 : 1;
        s.NoSolve = 1;
        Stage1(s);
        EXPECT_GT(MeasureClosure(s).worst, c.atLeast) << "preset " << c.preset;
    }
}
