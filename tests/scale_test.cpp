// The drawing at other scales than the window's: the same cells in the same
// colours, nothing outside the outer circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "star/reals.h"
#include "app/commands.h"
#include "cli_run.h"
#include "test_support.h"

using namespace tavrim;

namespace {

// A cell of the drawing at 200 pixels per unit: its colour and its deepest
// pixel, `depth` pixels (chessboard distance) from the nearest black one.
struct Cell {
    Colour colour;
    int x, y, depth;
};

// The 4-connected regions of pixels that are not black; `cellOf`, when
// given, gets the index of each pixel's region (-1 for black).
std::vector<Cell> CellsOf(const Canvas& c, std::vector<int>* cellOf = nullptr) {
    const int w = c.Width(), h = c.Height();
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    // Two-pass distance transform: each pixel's distance to the nearest black
    // one, with the canvas edge counting as black.
    std::vector<int> dist(c.Pixels().size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int d = c.Pixel(x, y) == clBlack ? 0 : 1 + std::min({x, y, w - 1 - x, h - 1 - y});
            if (x > 0) d = std::min(d, dist[at(x - 1, y)] + 1);
            if (y > 0) d = std::min(d, dist[at(x, y - 1)] + 1);
            if (x > 0 && y > 0) d = std::min(d, dist[at(x - 1, y - 1)] + 1);
            if (x + 1 < w && y > 0) d = std::min(d, dist[at(x + 1, y - 1)] + 1);
            dist[at(x, y)] = d;
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int d = dist[at(x, y)];
            if (x + 1 < w) d = std::min(d, dist[at(x + 1, y)] + 1);
            if (y + 1 < h) d = std::min(d, dist[at(x, y + 1)] + 1);
            if (x + 1 < w && y + 1 < h) d = std::min(d, dist[at(x + 1, y + 1)] + 1);
            if (x > 0 && y + 1 < h) d = std::min(d, dist[at(x - 1, y + 1)] + 1);
            dist[at(x, y)] = d;
        }

    std::vector<Cell> cells;
    std::vector<bool> seen(dist.size(), false);
    if (cellOf != nullptr) cellOf->assign(dist.size(), -1);
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[at(x0, y0)] || c.Pixel(x0, y0) == clBlack) continue;
            Cell cell{c.Pixel(x0, y0), x0, y0, 0};
            seen[at(x0, y0)] = true;
            stack.assign(1, {x0, y0});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                if (dist[at(x, y)] > cell.depth) cell = {cell.colour, x, y, dist[at(x, y)]};
                if (cellOf != nullptr) (*cellOf)[at(x, y)] = static_cast<int>(cells.size());
                const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : next) {
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[at(nx, ny)]) continue;
                    if (c.Pixel(nx, ny) == clBlack) continue;
                    seen[at(nx, ny)] = true;
                    stack.push_back({nx, ny});
                }
            }
            cells.push_back(cell);
        }
    return cells;
}

// The cells of a drawing at `scale` whose colour is not the one most of
// their pixels have at 200 (a leak, a miss or a wrong colour), by a pixel of
// each. A pixel counts with the colour at 200 of the point at its centre,
// unless a line at 200 passes within a pixel of the square it covers or its
// cell there is at most 2 pixels deep: each drawing places its lines up to
// a pixel and a half off, which moves shallow crossings far along the lines
// and can pinch off a part of a thin cell at 200 that the exact figure and
// other scales have. The regions outside the outer circle (at the corners)
// are left out.
std::vector<std::pair<int, int>> CellsNotAsAt200(const Canvas& c, const Canvas& at200, int scale) {
    std::vector<int> cellOf200;
    const std::vector<Cell> cells200 = CellsOf(at200, &cellOf200);
    const int w = c.Width(), h = c.Height();
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    std::vector<bool> seen(c.Pixels().size(), false);
    std::vector<std::pair<int, int>> wrong, stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[at(x0, y0)] || c.Pixel(x0, y0) == clBlack) continue;
            bool corner = false;
            std::vector<std::pair<Colour, long>> votes;
            seen[at(x0, y0)] = true;
            stack.assign(1, {x0, y0});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                corner = corner || ((x == 0 || x == w - 1) && (y == 0 || y == h - 1));
                // The pixel's centre and the square it covers, in pixels at 200.
                const auto to200 = [scale](Real v) { return std::clamp(static_cast<int>(v * 200 / scale), 1, 399); };
                const int x2 = to200(x + 0.5L), y2 = to200(y + 0.5L);
                const Colour v = at200.Pixel(x2, y2);
                bool clear = true;
                for (int j = to200(y) - 1; j <= to200(y + 1.0L) + 1; ++j)
                    for (int i = to200(x) - 1; i <= to200(x + 1.0L) + 1; ++i)
                        clear = clear && at200.Pixel(i, j) != clBlack;
                // A cell that the drawing at 200 fills on one side only has no
                // colour as at 200 (see below).
                const bool mirrored = at200.Pixel(400 - x2, y2) == v || at200.Pixel(399 - x2, y2) == v;
                const int cell200 = cellOf200[static_cast<std::size_t>(y2) * at200.Width() + x2];
                const bool deep = cell200 >= 0 && cells200[cell200].depth >= 3;
                if (clear && mirrored && deep) {
                    auto it = std::find_if(votes.begin(), votes.end(), [v](const auto& p) { return p.first == v; });
                    if (it == votes.end()) it = votes.insert(votes.end(), {v, 0});
                    ++it->second;
                }
                const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : next) {
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[at(nx, ny)]) continue;
                    if (c.Pixel(nx, ny) == clBlack) continue;
                    seen[at(nx, ny)] = true;
                    stack.push_back({nx, ny});
                }
            }
            if (corner || votes.empty()) continue;
            long most = 0, mine = 0;
            for (const auto& [colour, n] : votes) {
                most = std::max(most, n);
                if (colour == c.Pixel(x0, y0)) mine = n;
            }
            if (mine < most) wrong.push_back({x0, y0});
        }
    return wrong;
}

// The current Star drawn at `scale` pixels per unit on its (2N+1)-square.
Canvas DrawnAt(StarState& s, int scale) {
    Canvas canvas(2 * scale + 1, 2 * scale + 1);
    s.Scale = scale;
    DrawStar(s, canvas);
    return canvas;
}

class ScaleTest : public tavrim::testing::StarTest {};

class ScaledStarTest : public ScaleTest, public ::testing::WithParamInterface<int> {};

// Smaller and larger than the window's: every cell that is a few pixels deep
// at 200 pixels per unit has its colour there, and every cell of the other
// drawing, however small, has the colour of most of it at 200, so no fill
// leaked and none went missing; and no colour lies outside the outer circle.
// With the seeds at 2 and 4 whole pixels, cells near crossings were missed
// at 1000, and below 200 they landed in neighbouring cells of a few pixels;
// with those offsets scaled up, near 90 degrees a seed fell out of the thin
// top band at 400.
TEST_P(ScaledStarTest, EveryCellIsFilledAsAt200) {
    SearchStar(ws, GetParam());
    const Canvas at200 = DrawnAt(s, 200);
    const std::vector<Cell> cells = CellsOf(at200);
    ASSERT_GT(cells.size(), 40u);

    for (const int scale : {50, 137, 250, 400, 1000}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        const Canvas canvas = DrawnAt(s, scale);
        for (const Cell& cell : cells) {
            // Each drawing may place a line up to a pixel and a half off (the
            // strokes are rounded or cut); a point that clears that margin at
            // 200 by a pixel at the other scale lies in the same cell there.
            if ((2 * cell.depth - 3) * scale < 2 * 200 + 3 * scale) continue;
            // Near 90 degrees a seed at 200 can miss its cell on one side only;
            // such a cell has no colour "as at 200" to keep.
            if (at200.Pixel(400 - cell.x, cell.y) != cell.colour &&
                at200.Pixel(399 - cell.x, cell.y) != cell.colour) {
                continue;
            }
            const Real wx = (cell.x + 0.5L) / 200 - 1, wy = 1 - (cell.y + 0.5L) / 200;
            const auto px = static_cast<int>((1 + wx) * scale);
            const auto py = static_cast<int>((1 - wy) * scale);
            EXPECT_EQ(canvas.Pixel(px, py), cell.colour)
                << "the cell around (" << cell.x << ", " << cell.y << ") at 200";
        }
        // And the other way: every cell of this drawing, however small.
        for (const auto& [x, y] : CellsNotAsAt200(canvas, at200, scale)) {
            ADD_FAILURE() << "the cell at (" << x << ", " << y << ") is not coloured as at 200";
        }
        const long n = scale;
        for (long y = 0; y < canvas.Height(); ++y)
            for (long x = 0; x < canvas.Width(); ++x) {
                // Twice the distance from the circle's box centre (n - 0.5, n - 0.5).
                const long dx = 2 * x - 2 * n + 1, dy = 2 * y - 2 * n + 1;
                if (dx * dx + dy * dy <= 4 * n * n) continue;
                const Colour p = canvas.Pixel(x, y);
                ASSERT_TRUE(p != clRed && p != clBlue) << "colour at " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Stars, ScaledStarTest, ::testing::Values(0, 30, 60, 85, 88),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 0 ? std::string("planar")
                                                 : std::to_string(i.param) + "degrees";
                         });

// Another scale draws the Star at 200 too, on a canvas kept between drawings.
// A drawing there that stops on a fault (here in the fill, after the brush
// turned red) must leave nothing that colours the next one.
TEST_F(ScaleTest, TheDrawingAt200LeavesNothingBehind) {
    SearchStar(ws, 30);
    const Canvas first = DrawnAt(s, 400);
    StarState bad = s;
    bad.Y[1] = 1e30L;  // an axis seed of the fill's first group, on no line
    Canvas scratch(801, 801);
    EXPECT_THROW(DrawStar(bad, scratch), FpFault);
    EXPECT_TRUE(DrawnAt(s, 400).Pixels() == first.Pixels());
}

// ComputeStar and the replay draw at the scale set; 200 unless set.
TEST_F(ScaleTest, ComputeStarUsesTheDrawingScale) {
    EXPECT_EQ(ws.DrawingScale(), 200);
    ComputeStar(ws, 1, 1.0L);
    EXPECT_EQ(s.Scale, 200);
    Workspace scaled(137);
    scaled.memo.sink = [](const std::string&) {};
    ComputeStar(scaled, 1, 1.0L);
    EXPECT_EQ(scaled.star.Scale, 137);
    EXPECT_EQ(scaled.canvas.Width(), 275);
}

TEST_F(ScaleTest, ScalesOutsideTheRangeAreRefused) {
    for (const int bad : {49, 0, -200, 4001}) {
        EXPECT_THROW(Workspace{bad}, std::invalid_argument) << bad;
    }
    EXPECT_EQ(Workspace(50).DrawingScale(), 50);
}

#ifdef TAVRIM_CLI

using ScaleCliTest = tavrim::testing::CliDirTest;
namespace fs = std::filesystem;

// The PNG of star is the whole (2N+1)-pixel canvas; its width and height are
// the big-endian words at bytes 16 and 20.
TEST_F(ScaleCliTest, StarPictureIsTwiceTheScalePlusOnePixelsWide) {
    const struct {
        const char* args;
        unsigned side;
    } cases[] = {{"", 401}, {"--scale 50", 101}, {"--scale 1000", 2001}};
    for (const auto& c : cases) {
        const auto r = Run(std::string("star --radius 1 --png p.png ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << r.err;
        std::ifstream in(dir / "p.png", std::ios::binary);
        std::vector<unsigned char> head(24);
        in.read(reinterpret_cast<char*>(head.data()), 24);
        auto word = [&](int at) {
            return unsigned{head[at]} << 24 | unsigned{head[at + 1]} << 16 | unsigned{head[at + 2]} << 8 |
                   head[at + 3];
        };
        EXPECT_EQ(word(16), c.side) << c.args;
        EXPECT_EQ(word(20), c.side) << c.args;
    }
}

TEST_F(ScaleCliTest, ScalesOutsideFiftyToFourThousandAreUsageErrors) {
    for (const char* scale : {"49", "4001", "0", "-200", "1.5", "abc"}) {
        for (const char* command : {"star --radius 1 --scale ", "sweep --scale ", "replay --scale "}) {
            const auto r = Run(std::string(command) + scale);
            EXPECT_EQ(r.status, 2) << command << scale;
            EXPECT_EQ(r.err.rfind("tavrim-cli", 0), 0u) << command << scale << ": " << r.err;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "tav.bin"));
}

#endif  // TAVRIM_CLI

}  // namespace
