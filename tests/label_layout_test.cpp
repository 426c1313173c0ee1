// The numbers of a labelled picture: each names its point where the export
// puts it, none covers another, all lie inside the picture, and the vector
// pictures size them in typographic points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/path_memory.h"
#include "draw/canvas_labels.h"
#include "draw/draw_star.h"
#include "draw/label_layout.h"
#include "draw/svg_writer.h"
#include "draw/vector_render.h"
#include "output/export_v1.h"
#include "test_support.h"
#ifdef TAVRIM_CLI
#include "cli_run.h"
#endif

using namespace tavrim;
using namespace tavrim::testing;

namespace {

constexpr int kN = 200;  // the raster's pixels per unit

// The pictures whose layouts are checked: each kind of vector picture at a
// few sizes.
struct PictureCase {
    const char* name;
    LabelTarget target;
    int scale;
    int dpi;
    bool paper;
};
constexpr PictureCase kPictures[] = {
    {"SVG", LabelTarget::Svg, kN, 0, false},
    {"PDF", LabelTarget::Pdf, kN, 0, false},
    {"PDF at the smallest scale", LabelTarget::Pdf, kMinDrawingScale, 0, false},
    {"PDF at scale 1000", LabelTarget::Pdf, 1000, 0, false},
    {"PDF at 300 dpi", LabelTarget::Pdf, kN, 300, false},
    {"PDF on A4", LabelTarget::Pdf, kN, 0, true},
    {"print PNG", LabelTarget::Png, kN, 0, false},
    {"print PNG at scale 800", LabelTarget::Png, 800, 0, false},
    {"print PNG on A4 at 150 dpi", LabelTarget::Png, kN, 150, true},
};

PrintStyle StyleOf(const PictureCase& c) {
    PrintStyle style;
    style.labels = true;
    style.dpi = c.dpi;
    if (c.paper) style.paper = PaperPage{210.0L, 297.0L, 10.0L};
    return style;
}

class LabelLayoutTest : public StarTest {
protected:
    LabelLayoutTest() { at200.memo.sink = [](const std::string&) {}; }
    Workspace at200{kN};
    PathMemory memory;
    const StarState& Reach(Real degrees) {
        memory.SearchStar(at200, degrees);
        return at200.star;
    }
};

// Boxes that share no more than an edge, each inside `picture`.
void ExpectApartAndInside(const std::vector<PlacedLabel>& placed, const LabelBox& picture, const std::string& where) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const LabelBox& a = placed[i].box;
        EXPECT_TRUE(a.Inside(picture)) << where << ": " << placed[i].text << " at " << static_cast<double>(a.left)
                                       << ", " << static_cast<double>(a.top);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(a.Overlaps(placed[j].box)) << where << ": " << placed[i].text << " on " << placed[j].text;
        }
    }
}

TEST_F(LabelLayoutTest, EveryNumberNamesItsExportedPoint) {
    for (Real d : {0.0L, 30.0L, 60.0L, 85.0L}) {
        const StarState& st = Reach(d);
        const StarExport ex = BuildStarExport(st, ExportMetadata{});
        for (const PictureCase& c : kPictures) {
            const PictureLabels labels = LabelsOfPicture(st, c.scale, StyleOf(c), c.target);
            const Real s = static_cast<Real>(c.scale);
            const LabelLook look = VectorLabelLook(labels.fontSize);
            int named = 0;
            for (const PlacedLabel& p : labels.placed) {
                // A number without a leader touches the room around its point
                // (or, a line's, sits on it); one with a leader ends on its box.
                const SvgPoint end = p.LeaderEnd();
                const Real reach = std::hypot(end.x - p.anchor.x, end.y - p.anchor.y);
                if (!p.leader) {
                    EXPECT_LE(reach, look.gap * 1.001L) << c.name << ", " << d << " degrees, " << p.text;
                }
                if (p.label.line) continue;
                for (const ExportPoint& e : ex.points) {
                    if (e.mirror || e.number != p.label.number) continue;
                    // In the picture's pixels, within one.
                    EXPECT_LT(std::hypot(p.anchor.x - s * e.x, p.anchor.y + s * e.y), 1.0L)
                        << c.name << ", " << d << " degrees, point " << e.number;
                    ++named;
                }
            }
            EXPECT_EQ(named, 32) << c.name << ", " << d << " degrees";
        }
    }
}

TEST_F(LabelLayoutTest, NoNumberCoversAnotherAndAllStayInside) {
    for (Real d : {0.0L, 30.0L, 60.0L, 85.0L, 12.5L, 45.0L, 75.0L, 89.5L}) {
        const StarState& st = Reach(d);
        const std::string at = std::to_string(static_cast<double>(d)) + " degrees, ";
        for (const PictureCase& c : kPictures) {
            const PictureLabels labels = LabelsOfPicture(st, c.scale, StyleOf(c), c.target);
            EXPECT_EQ(labels.placed.size(), 32u + 18u) << at << c.name;
            const Real half = static_cast<Real>(c.scale + labels.margin);
            ExpectApartAndInside(labels.placed, {-half, -half, half, half}, at + c.name);
        }
        // The raster keeps its size: its numbers stay on the canvas.
        const std::vector<PlacedLabel> raster = RasterLabels(st, kN, 2 * kN + 1, 2 * kN + 1);
        EXPECT_EQ(raster.size(), 32u + 18u) << at;
        ExpectApartAndInside(raster, {-kN, -kN, kN + 1, kN + 1}, at + "raster");
    }
}

// The layout is the Star's alone: the labels given in another order get the
// same places.
TEST_F(LabelLayoutTest, PlacesDoNotDependOnTheLabelsOrder) {
    const StarState& st = Reach(60.0L);
    std::vector<StarLabel> labels = StarLabels(st);
    const LabelLook look = VectorLabelLook(10.0L);
    const std::vector<PlacedLabel> first = LayOutLabels(labels, kN, look);
    std::reverse(labels.begin(), labels.end());
    const std::vector<PlacedLabel> second = LayOutLabels(labels, kN, look);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const PlacedLabel &a = first[i], &b = second[second.size() - 1 - i];
        EXPECT_TRUE(a.box.left == b.box.left && a.box.top == b.box.top && a.leader == b.leader) << a.text;
    }
}

// The numbers users saw leave the SVG (1 above its top, 33 below its
// bottom) are inside its view box now, and so is every other.
TEST_F(LabelLayoutTest, SvgTextStaysInItsViewBox) {
    for (Real d : {0.0L, 30.0L, 85.0L}) {
        const std::string svg = StarSvg(Reach(d), true);
        double x0 = 0, y0 = 0, w = 0, h = 0;
        const auto box = svg.find("viewBox=\"");
        ASSERT_NE(box, std::string::npos);
        ASSERT_EQ(std::sscanf(svg.c_str() + box, "viewBox=\"%lf %lf %lf %lf\"", &x0, &y0, &w, &h), 4);
        int texts = 0;
        for (auto at = svg.find("<text x=\""); at != std::string::npos; at = svg.find("<text x=\"", at + 1)) {
            double x = 0, y = 0;
            ASSERT_EQ(std::sscanf(svg.c_str() + at, "<text x=\"%lf\" y=\"%lf\"", &x, &y), 2);
            EXPECT_GT(x, x0);
            EXPECT_LT(x, x0 + w);
            EXPECT_GT(y - 6.0, y0) << svg.substr(at, 60);  // the digits stand above the baseline
            EXPECT_LT(y, y0 + h) << svg.substr(at, 60);
            ++texts;
        }
        EXPECT_EQ(texts, 50);
    }
}

// The vector pictures' numbers are the same size on every page in points;
// the print PNG's grow with the scale.
TEST_F(LabelLayoutTest, NumbersAreSizedInPoints) {
    const StarState& st = Reach(30.0L);
    PrintStyle style;
    style.labels = true;
    const Real points = style.labelPoints;
    EXPECT_NEAR(static_cast<double>(LabelsOfPicture(st, kN, style, LabelTarget::Pdf).fontSize), points, 1e-9);
    EXPECT_NEAR(static_cast<double>(LabelsOfPicture(st, 1000, style, LabelTarget::Pdf).fontSize), points, 1e-9);
    EXPECT_NEAR(static_cast<double>(LabelsOfPicture(st, kN, style, LabelTarget::Svg).fontSize), points * 4 / 3, 1e-9);
    style.dpi = 300;
    EXPECT_NEAR(static_cast<double>(LabelsOfPicture(st, kN, style, LabelTarget::Pdf).fontSize), points * 300 / 72,
                1e-9);
    // On paper the picture is scaled to the page: its size there is the same
    // whatever the scale.
    style.dpi = 0;
    style.paper = PaperPage{210.0L, 297.0L, 10.0L};
    const double room = MmToPoints(210.0L) - 2.0 * MmToPoints(10.0L);
    for (int scale : {100, 200, 1500}) {
        const PictureLabels l = LabelsOfPicture(st, scale, style, LabelTarget::Pdf);
        const double side = 2.0 * scale + 2.0 * l.margin;
        EXPECT_NEAR(static_cast<double>(l.fontSize) * room / side, static_cast<double>(points), 0.2) << scale;
    }
    style.paper.reset();
    const Real at200 = LabelsOfPicture(st, 200, style, LabelTarget::Png).fontSize;
    const Real at800 = LabelsOfPicture(st, 800, style, LabelTarget::Png).fontSize;
    EXPECT_NEAR(static_cast<double>(at800 / at200), 4.0, 1e-9);
}

// Without labels nothing moves: the picture keeps its margin.
TEST_F(LabelLayoutTest, UnlabelledPicturesKeepTheirMargin) {
    const StarState& st = Reach(30.0L);
    PrintStyle style;
    style.lineWidth = 3.0L;
    for (LabelTarget t : {LabelTarget::Svg, LabelTarget::Pdf, LabelTarget::Png}) {
        const PictureLabels l = LabelsOfPicture(st, kN, style, t);
        EXPECT_TRUE(l.placed.empty());
        EXPECT_EQ(l.margin, PrintMargin(style));
    }
    EXPECT_NE(StarSvg(st, false).find("viewBox=\"0 0 400 400\""), std::string::npos);
}

// Only the numbers asked for: the explorer shows points or lines alone.
TEST_F(LabelLayoutTest, PointsOrLinesAlone) {
    const StarState& st = Reach(30.0L);
    PrintStyle style;
    style.labels = true;
    style.lineLabels = false;
    for (const StarLabel& l : ChosenLabels(st, style)) EXPECT_FALSE(l.line) << l.number;
    EXPECT_EQ(ChosenLabels(st, style).size(), 32u);
    style.lineLabels = true;
    style.pointLabels = false;
    EXPECT_EQ(ChosenLabels(st, style).size(), 18u);
    const std::string svg = StarSvg(st, style);
    EXPECT_EQ(svg.find(">31</text>"), std::string::npos);  // a point's number
    EXPECT_NE(svg.find(">18</text>"), std::string::npos);
    EXPECT_EQ(RasterLabels(st, kN, 2 * kN + 1, 2 * kN + 1, true, false).size(), 32u);
    EXPECT_EQ(RasterLabels(st, kN, 2 * kN + 1, 2 * kN + 1, false, true).size(), 18u);
}

#ifdef TAVRIM_CLI
class LabelledDocsPicture : public CliDirTest {};

// docs/geometry.md shows the numbering with a picture its command makes:
// the picture is the program's own, as it lays its numbers out now.
TEST_F(LabelledDocsPicture, IsWhatItsCommandMakes) {
    ASSERT_EQ(Run("star --degrees 30 --labels --png star-labels.png").status, 0);
    auto slurp = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string made = slurp(dir / "star-labels.png");
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == slurp(std::filesystem::path(TAVRIM_SOURCE_DIR) / "docs" / "star-labels.png"))
        << "docs/star-labels.png is stale: make it again with the command in docs/geometry.md";
}
#endif

}  // namespace
