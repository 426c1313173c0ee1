// The vector pictures' cells from the exact figure, over the whole family:
// symmetric, every seeded cell found, and the raster's colours wherever the
// raster's own seeds lie in their cells.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/path_memory.h"
#include "draw/draw_star.h"
#include "exact/exact_angle.h"
#include "exact/exact_star.h"
#include "star/polish.h"
#include "draw/canvas.h"
#include "draw/figure_arrangement.h"
#include "draw/figure_cells.h"
#include "draw/star_curves.h"
#include "draw/star_labels.h"
#include "output/export_v1.h"
#include "star/constants.h"
#include "star/parameters.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

constexpr int kN = 200;            // pixels per unit of the comparison, the raster's
constexpr int kSide = 2 * kN + 1;  // the raster's square

// The cells painted by scanlines at the raster's pixel centres: 0 white,
// else the group's colour, 1 first and 2 second.
std::vector<int> Paint(const std::vector<FilledCell>& cells) {
    std::vector<int> img(kSide * kSide, 0);
    std::vector<Real> xs;
    for (const FilledCell& cell : cells) {
        const int colour = cell.group % 2 == 1 ? 1 : 2;
        const std::size_t n = cell.face.size();
        for (int j = 0; j < kSide; ++j) {
            const Real y = 1.0L - (j + 0.5L) / kN;
            xs.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const SvgPoint &a = cell.face[i], &b = cell.face[(i + 1) % n];
                if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                const int i0 = std::max(0, static_cast<int>(std::ceil((xs[k] + 1.0L) * kN - 0.5L)));
                const int i1 = std::min(kSide - 1, static_cast<int>(std::floor((xs[k + 1] + 1.0L) * kN - 0.5L)));
                for (int i = i0; i <= i1; ++i) img[j * kSide + i] = colour;
            }
        }
    }
    return img;
}

int InkOf(Colour c) { return c == clRed ? 1 : c == clBlue ? 2 : c == clWhite ? 0 : 3; }

struct Verdict {
    long asymmetric = 0;   // pixels unlike their mirror image
    int unseeded = 0;      // seeds whose cell was not found
    bool rasterSeedsTrue = true;  // every raster seed lies in a cell of its colour here
    long compared = 0, agreeing = 0;
};

Verdict Judge(const StarState& s, const Canvas& raster) {
    Verdict v;
    const FigureArrangement arrangement(s);
    for (const CellSeed& seed : CellSeeds(s)) {
        if (arrangement.FaceAt(seed.point, SeedDirection(seed.centre, seed.above), 1e-3L).empty()) ++v.unseeded;
    }
    const std::vector<int> img = Paint(FigureCells(s, arrangement, 0.02L / kN));
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kN; ++i) v.asymmetric += img[j * kSide + i] != img[j * kSide + (2 * kN - 1 - i)];
    // The raster leaks where a seed's flood fill covers far more than the
    // cell the rule gives it (or fills nothing, on a line): its regions,
    // refilled on its lines alone, measured against the cells' areas.
    Canvas lines = raster;
    for (int j = 0; j < lines.Height(); ++j)
        for (int i = 0; i < lines.Width(); ++i)
            if (lines.Pixel(i, j) != clBlack) lines.PutPixel(i, j, clWhite);
    const std::vector<FillSeed> pixels = FillSeedPoints(s, kN);
    std::vector<Real> expected;  // pixels of each raster seed's cell
    for (const CellSeed& seed : CellSeeds(s)) {
        const SvgPolyline face = arrangement.FaceAt(seed.point, SeedDirection(seed.centre, seed.above), 1e-4L);
        Real area2 = 0.0L;
        for (std::size_t i = 0; i < face.size(); ++i) {
            const SvgPoint &a = face[i], &b = face[(i + 1) % face.size()];
            area2 += a.x * b.y - a.y * b.x;
        }
        const Real area = area2 / 2.0L * kN * kN;
        // The raster seeds a centre cell once, the others on both sides.
        if (seed.centre) {
            expected.push_back(2.0L * area);
        } else {
            expected.push_back(area);
            expected.push_back(area);
        }
    }
    std::vector<std::pair<int, int>> at;
    for (std::size_t k = 0; k < pixels.size() && k < expected.size(); ++k) {
        const int i = static_cast<int>(std::floor((pixels[k].p.x + 1.0L) * kN));
        const int j = static_cast<int>(std::floor((1.0L - pixels[k].p.y) * kN));
        at.push_back({i, j});
        if (i < 0 || j < 0 || i >= kSide || j >= kSide || lines.Pixel(i, j) == clBlack) {
            v.rasterSeedsTrue = false;
            continue;
        }
        lines.SetBrushColour(static_cast<Colour>(k + 1));
        lines.FloodFill(i, j, clBlack);
    }
    std::vector<long> count(pixels.size() + 2, 0);
    for (Colour c : lines.Pixels())
        if (c >= 1 && c <= pixels.size()) ++count[c];
    for (std::size_t k = 0; k < at.size(); ++k) {
        const auto [i, j] = at[k];
        if (i < 0 || j < 0 || i >= kSide || j >= kSide) continue;
        const Colour c = lines.Pixel(i, j);
        if (c >= 1 && c <= pixels.size() && count[c] > 1.3L * expected[k] + 60.0L) v.rasterSeedsTrue = false;
    }
    // Pixels more than 3 pixels from any black one of the raster.
    std::vector<char> nearLine(kSide * kSide, 0);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            if (raster.Pixel(i, j) != clBlack) continue;
            for (int dj = -3; dj <= 3; ++dj)
                for (int di = -3; di <= 3; ++di) {
                    const int u = i + di, w = j + dj;
                    if (u >= 0 && w >= 0 && u < kSide && w < kSide) nearLine[w * kSide + u] = 1;
                }
        }
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const Real x = (i + 0.5L) / kN - 1.0L, y = 1.0L - (j + 0.5L) / kN;
            if (nearLine[j * kSide + i] || x * x + y * y >= 1.0L) continue;
            ++v.compared;
            v.agreeing += InkOf(raster.Pixel(i, j)) == img[j * kSide + i];
        }
    return v;
}

class FigureCellsTest : public StarTest {
protected:
    FigureCellsTest() { at200.memo.sink = [](const std::string&) {}; }
    Workspace at200{kN};
    PathMemory memory;
    // False where the search reaches no Star (it gives up at a few angles
    // of the last degrees; that is the search's matter, not the picture's).
    bool Reach(Real degrees) {
        try {
            memory.SearchStar(at200, degrees);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    // Beyond the sweep's last angle, as the command line reaches it: Newton
    // continuation of the exact Star from there.
    void ReachBeyond(const char* degrees) {
        memory.SearchStar(at200, 89.875L);
        StarState& st = at200.star;
        const exact::ContinuedStar c = exact::ContinueStar(
            exact::ExactAngle::FromDegrees("89.875"), FreeParameters(st), exact::ExactAngle::FromDegrees(degrees));
        ASSERT_EQ(c.polished.status, exact::ExactStatus::Ok) << c.polished.message;
        st.R = 1.0L / std::sin(std::strtold(degrees, nullptr) * kPi / 180.0L);
        SetFreeParameters(st, c.polished.p);
        Real r[4];
        ClosingResiduals(st, r);
        at200.ClearCanvas();
        DrawStar(st, at200.canvas);
    }
};

}  // namespace

TEST_F(FigureCellsTest, EveryAngleSymmetricSeededAndAsTheRaster) {
    // Every 0.05 degree; under the sanitizers every 0.45 degree, which keeps
    // the crowded last degree in and the run short.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    const int every = 9;
#else
    const int every = 1;
#endif
    std::vector<Real> angles;
    // The search reaches no Star between the plane and 0.12 degree.
    for (int k = 0; k < 1800; k += every) {
        if (k == 0 || k >= 3) angles.push_back(k * 0.05L);
    }
    int compared = 0, unreached = 0;
    for (Real d : angles) {
        if (!Reach(d)) {
            ++unreached;
            continue;
        }
        const Verdict v = Judge(at200.star, at200.canvas);
        EXPECT_EQ(v.asymmetric, 0) << d << " degrees";
        EXPECT_EQ(v.unseeded, 0) << d << " degrees";
        if (v.rasterSeedsTrue && d <= 89.95L) {
            ++compared;
            EXPECT_GE(v.agreeing * 1000, v.compared * 995)
                << d << " degrees: " << v.compared - v.agreeing << " of " << v.compared << " pixels differ";
        }
    }
    std::printf("%d of %zu angles compared with the raster\n", compared, angles.size());
    EXPECT_GT(compared, static_cast<int>(angles.size()) / 2);
    EXPECT_LE(unreached, 3);
    ReachBeyond("89.99");
    const Verdict v = Judge(at200.star, at200.canvas);
    EXPECT_EQ(v.asymmetric, 0) << "89.99 degrees";
    EXPECT_EQ(v.unseeded, 0) << "89.99 degrees";
}

TEST_F(FigureCellsTest, NearARightAngleTheCentreIsWhiteAndTheRimCellsColoured) {
    for (Real d : {89.5L, 89.9L}) {
        ASSERT_TRUE(Reach(d)) << d;
        const FigureArrangement arrangement(at200.star);
        const std::vector<FilledCell> cells = FigureCells(at200.star, arrangement, 1e-6L);
        // Every seed finds its cell, and every cell lies in the thin band by
        // the rim: none reaches the centre.
        for (const CellSeed& seed : CellSeeds(at200.star)) {
            EXPECT_FALSE(arrangement.FaceAt(seed.point, SeedDirection(seed.centre, seed.above), 1e-6L).empty())
                << d << " degrees, point " << seed.point;
        }
        for (const FilledCell& cell : cells) {
            Real nearest = 2.0L;
            for (const SvgPoint& p : cell.face) nearest = std::fmin(nearest, std::hypot(p.x, p.y));
            EXPECT_GT(nearest, 0.9L) << d << " degrees, a cell of group " << cell.group;
        }
        const std::vector<int> img = Paint(cells);
        EXPECT_EQ(img[kN * kSide + kN], 0) << d << " degrees: the centre";
    }
}

TEST_F(FigureCellsTest, LabelsStandWhereTheExportPutsThePoints) {
    for (Real d : {0.0L, 30.0L, 60.0L, 85.0L}) {
        ASSERT_TRUE(Reach(d)) << d;
        const StarState& st = at200.star;
        const StarExport ex = BuildStarExport(st, ExportMetadata{});
        int checked = 0;
        for (const StarLabel& label : StarLabels(st)) {
            if (label.line) continue;
            for (const ExportPoint& p : ex.points) {
                if (p.mirror || p.number != label.number) continue;
                // Within a pixel at the largest scale drawn.
                EXPECT_LT(std::hypot(p.x - label.at.x, p.y - label.at.y), 1.0L / kMaxDrawingScale)
                    << d << " degrees, point " << p.number;
                ++checked;
            }
        }
        EXPECT_EQ(checked, 32) << d;
    }
}
