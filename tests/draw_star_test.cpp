#include "draw/draw_star.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/png_writer.h"
#include "app/file_sink.h"
#include "app/commands.h"
#include "star/stages.h"
#include "star/parameters.h"
#include "star/state.h"

namespace tavrim {
namespace {

class DrawStarTest : public testing::Test {
protected:
    DrawStarTest() { ws.memo.sink = [](const std::string&) {}; }

    // A bare state with the tables, a scale and one line to draw.
    void OneLine(int planar, Real R, int e, Real b, int t, Real x, Real y) {
        InitTables(s);
        s.Planar = planar;
        s.R = R;
        s.Scale = 200;
        s.CurE = e;
        s.B[e] = b;
        s.LineEnd[e] = t;
        s.X[t] = x;
        s.Y[t] = y;
    }

    bool Black(std::int64_t x, std::int64_t y) const { return canvas.Pixel(x, y) == clBlack; }

    Workspace ws;
    StarState& s = ws.star;
    Canvas& canvas = ws.canvas;
};

// The solved planar Star.
void PlanarStar(Workspace& ws) { ComputeStar(ws, 1, 1.0L); }

// A spherical Star at R = 1.2, built once from solved parameter values.
void SphericalStar(Workspace& ws) {
    StarState& s = ws.star;
    s.Planar = 0;
    s.R = 1.2L;
    s.Rc = 1;
    s.Scale = 200;
    s.Accu = 1e8L;
    s.NoSolve = 1;
    SetFreeParameters(s, {0.465904L, -0.181351L, 0.920661L, -0.94182L});
    Stage1(s);
    InitTables(s);
    DrawStar(s, ws.canvas);
}

// circ's half-size k is r * Scale rounded half up.
TEST_F(DrawStarTest, CircRoundsTheRadiusHalfUp) {
    struct Case {
        Real r;
        int k;
    };
    const Case cases[] = {{1.0L, 200}, {0.0625L, 13}, {0.0624L, 12}, {0.06L, 12}};
    for (const auto& c : cases) {
        Canvas fresh;
        s.Scale = 200;
        circ(s, fresh, c.r);
        int minX = 1000, maxX = -1;
        for (int x = 0; x < fresh.Width(); ++x) {
            if (fresh.Pixel(x, 200) == clBlack) minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
        EXPECT_EQ(minX, 200 - c.k) << "r = " << static_cast<double>(c.r);
        EXPECT_EQ(maxX, 200 + c.k - 1) << "r = " << static_cast<double>(c.r);
    }
}

// A pixel beyond the 64-bit range is the platform's invalid operation, and
// nothing is drawn.
TEST_F(DrawStarTest, PixelsOutOfTheIntegerRangeAreAnInvalidOperation) {
    s.Scale = 200;
    try {
        circ(s, canvas, 1e20L);
        ADD_FAILURE() << "no fault";
    } catch (const FpFault& f) {
        EXPECT_STREQ(f.what(), "Invalid floating point operation");
    }
    EXPECT_EQ(canvas.Pixels(), Canvas().Pixels());
    // Far off the canvas but within range: clipped, nothing visible.
    circ(s, canvas, 1e15L);
    EXPECT_EQ(canvas.Pixels(), Canvas().Pixels());
}

// The apex is at +|B| for the upper family and -|B| for the lower one,
// whatever the sign of B; both strokes leave their end pixels unpainted.
TEST_F(DrawStarTest, PlanarLineApexFollowsTheFamilyNotTheSignOfB) {
    struct Case {
        int e;
        Real b;
        int apexY;
    };
    const Case cases[] = {{3, -0.5L, 100}, {3, 0.5L, 100}, {12, 0.5L, 300}, {12, -0.5L, 300}};
    for (const auto& c : cases) {
        Canvas fresh;
        OneLine(1, 1.0L, c.e, c.b, 10, 0.5L, -0.1L);  // end pixels (300, 220), (100, 220)
        line(s, fresh);
        SCOPED_TRACE(testing::Message() << "line " << c.e);
        EXPECT_EQ(fresh.Pixel(200, c.apexY), clBlack);
        EXPECT_EQ(fresh.Pixel(200, 400 - c.apexY), clWhite);
        EXPECT_EQ(fresh.Pixel(300, 220), clWhite);
        EXPECT_EQ(fresh.Pixel(100, 220), clWhite);
        EXPECT_EQ(s.CurT, 10);
    }
}

TEST_F(DrawStarTest, Elips1PaintsItsEndPixelsOnBothSides) {
    OneLine(0, 2.0L, 1, 0.5L, 3, 0.5L, 0.0L);
    elips1(s, canvas);
    // y on the level ellipse x^2/4 + y^2/0.25 = 1 at x = 0.5 is 0.4841...
    const int py = static_cast<int>((1.0L - 0.5L * std::sqrt(1.0L - 0.0625L)) * 200);
    EXPECT_TRUE(Black(300, py));
    EXPECT_TRUE(Black(100, py));
    EXPECT_EQ(s.CurT, 40);
    EXPECT_EQ(s.X[40], 0.5L);
}

// An end point nearer the axis than one step still gets the stepped point
// at x = 0.02 (pixel 204, or 196 on the left) before the end pixel (202).
TEST_F(DrawStarTest, Elips1DrawsTheSteppedPointBeforeANearEndPoint) {
    OneLine(0, 2.0L, 1, 0.5L, 3, 0.01L, 0.0L);
    elips1(s, canvas);
    int minX = 1000, maxX = -1;
    for (int y = 95; y < 106; ++y)
        for (int x = 190; x < 211; ++x)
            if (Black(x, y)) minX = std::min(minX, x), maxX = std::max(maxX, x);
    EXPECT_GE(maxX, 203);
    EXPECT_LE(minX, 197);
}

// Line 14 steps up from its apex at -B to the end point at y = -0.25 on the
// level ellipse x^2/1.21 + y^2/0.25 = 1, x = 0.9526...
TEST_F(DrawStarTest, Elips2PaintsItsEndPixelsOnBothSides) {
    OneLine(0, 1.1L, 14, 0.5L, 3, 0.0L, -0.25L);
    elips2(s, canvas);
    const Real x = 1.1L * std::sqrt(1.0L - 0.25L);
    EXPECT_TRUE(Black(static_cast<int>((1.0L + x) * 200), 250));  // 390
    EXPECT_TRUE(Black(static_cast<int>((1.0L - x) * 200), 250));  // 9
    EXPECT_EQ(s.Y[40], -0.25L);
}

// A tilted ellipse reaches below its apex on the axis, so an end point can
// lie behind the apex and still on the ellipse. The upward steps never come
// near it; unbounded they would climb to the top of this tall ellipse (about
// 2500 steps) and fail there. The pass ends after its bounded steps instead
// and draws to the end point.
TEST_F(DrawStarTest, Elips2EndsForAnEndPointBehindTheApex) {
    OneLine(0, 1.1L, 14, 50.0L, 3, 0.0L, -5.0L);  // apex near y = -3.71
    s.Fi[14] = 0.3L;
    EXPECT_NO_THROW(elips2(s, canvas));
    EXPECT_EQ(s.Y[40], -5.0L);
}

TEST_F(DrawStarTest, DrawingTheSameStarTwiceGivesTheSamePixels) {
    SphericalStar(ws);
    const std::vector<Colour> first = canvas.Pixels();
    DrawStar(s, canvas);
    EXPECT_EQ(canvas.Pixels(), first);
    EXPECT_EQ(s.CurE, 19);
    EXPECT_EQ(s.CurT, 40);
    EXPECT_EQ(canvas.BrushColour(), clWhite);
    // Point 40 holds the end of line 18's right stroke.
    EXPECT_EQ(s.Y[40], s.Y[10]);
    EXPECT_NEAR(static_cast<double>(s.X[40]), static_cast<double>(s.X[10]), 1e-9);
}

TEST_F(DrawStarTest, PlanarDrawingLeavesTheRegisters) {
    PlanarStar(ws);
    EXPECT_EQ(s.CurE, 19);
    EXPECT_EQ(s.CurT, 10);
    EXPECT_EQ(canvas.BrushColour(), clWhite);
}

struct StarCase {
    const char* name;
    void (*build)(Workspace&);
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class DrawnStarTest : public DrawStarTest, public testing::WithParamInterface<StarCase> {};

// Heights at which the centre column crosses a line of the figure: the axis
// points and the inner circle, top to bottom.
std::vector<Real> AxisCrossings(const StarState& s) {
    std::vector<Real> ys;
    for (int t : {1, 2, 4, 7, 11, 14, 21, 24, 28, 31, 33}) ys.push_back(s.Y[t]);
    ys.push_back(0.0L - s.B[5]);
    std::sort(ys.begin(), ys.end(), [](Real a, Real b) { return a > b; });
    return ys;
}

TEST_P(DrawnStarTest, EveryCellIsColouredAsItsGroupSays) {
    GetParam().build(ws);
    const std::string path = std::filesystem::absolute(std::string("star_") + GetParam().name +
                                                       ".png").string();
    FileSink picture(path);
    WritePng(canvas, picture, 401, 401);
    std::cout << "[ picture  ] " << path << "\n";

    // The cells on the centre column next to each group's axis seeds: below
    // point FillTab[1][g], above point FillTab[2][g], midway to the next line.
    const std::vector<Real> ys = AxisCrossings(s);
    auto centreOfCellBeside = [&](Real y, int towards) {
        auto it = std::find(ys.begin(), ys.end(), y);
        EXPECT_NE(it, ys.end());
        const Real other = towards < 0 ? *(it + 1) : *(it - 1);
        return static_cast<std::int64_t>(s.Scale - std::trunc((y + other) / 2 * s.Scale));
    };
    for (int g = 1; g <= 4; ++g) {
        const Colour colour = g % 2 ? clRed : clBlue;
        EXPECT_EQ(canvas.Pixel(s.Scale, centreOfCellBeside(s.Y[s.FillTab[1][g]], -1)), colour)
            << "group " << g << " below point " << s.FillTab[1][g];
        EXPECT_EQ(canvas.Pixel(s.Scale, centreOfCellBeside(s.Y[s.FillTab[2][g]], +1)), colour)
            << "group " << g << " above point " << s.FillTab[2][g];
    }

    // Mirror image about the centre column up to the rounding: the arcs cut
    // both sides toward zero and the outer circle's box centres it on 199.5,
    // so a pixel's mirror may lie one column off. And no colour
    // outside the outer circle.
    long same = 0, total = 0, reds = 0, blues = 0;
    for (int y = 0; y <= 400; ++y) {
        for (int x = 0; x <= 400; ++x) {
            const Colour p = canvas.Pixel(x, y);
            const int m = 400 - x;
            same += p == canvas.Pixel(m, y) || (m > 0 && p == canvas.Pixel(m - 1, y)) ||
                    (m < 400 && p == canvas.Pixel(m + 1, y));
            ++total;
            reds += p == clRed;
            blues += p == clBlue;
            const double dx = x - 199.5, dy = y - 199.5;
            if (dx * dx + dy * dy > 200.0 * 200.0) {
                ASSERT_TRUE(p != clRed && p != clBlue) << "colour at " << x << "," << y;
            }
        }
    }
    EXPECT_GE(same, total * 99 / 100);
    EXPECT_GT(reds, 5000);
    EXPECT_GT(blues, 5000);
}

INSTANTIATE_TEST_SUITE_P(DrawStar, DrawnStarTest,
                         testing::Values(StarCase{"planar", PlanarStar},
                                         StarCase{"spherical", SphericalStar}),
                         [](const testing::TestParamInfo<StarCase>& i) { return i.param.name; });

}  // namespace
}  // namespace tavrim
