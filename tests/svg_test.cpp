// The vector picture against the raster drawing of the same Star: rendered
// by an independent SVG renderer at the same scale, the two agree in colour
// inside the outer circle.
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picture_ink.h"
#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "draw/svg_writer.h"
#include "app/commands.h"
#include "output/replacing_file.h"
#include "star/state.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;

namespace {

struct Picture {
    int side = 0;
    std::vector<Ink> ink;
    Ink At(int x, int y) const { return ink[static_cast<std::size_t>(y) * side + x]; }
};

Picture FromCanvas(const Canvas& canvas, int side) {
    Picture p{side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Colour c = canvas.Pixel(x, y);
            p.ink.push_back(Classify(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF));
        }
    return p;
}

Picture ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture p;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return p;
    p.side = static_cast<int>(image.width);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) p.ink.push_back(Classify(rgb[i], rgb[i + 1], rgb[i + 2]));
    return p;
}

// Whether `ink` occurs within two pixels of (x, y).
bool Near(const Picture& p, int x, int y, Ink ink) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u >= 0 && v >= 0 && u < p.side && v < p.side && p.At(u, v) == ink) return true;
        }
    return false;
}

class SvgTest : public StarTest {};

}  // namespace

TEST_F(SvgTest, RenderedSvgAgreesWithTheRaster) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "rsvg-convert is not installed (scripts/install-deps.sh installs it)";
    }
    const auto dir = std::filesystem::temp_directory_path() / ("tavrim-svg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // From about 80 degrees on, some of the raster's seeds fall on its own
    // black lines in the crowded rim and fill nothing, while the same seeds
    // lie inside thin cells of the exact figure; the pictures then differ
    // by those cells, so the comparison stops below that.
    for (Real degrees : {0.0L, 30.0L, 60.0L, 75.0L}) {
        SearchStar(ws, degrees);
        const int side = 2 * s.Scale;
        Canvas canvas;
        DrawStar(s, canvas);
        const Picture raster = FromCanvas(canvas, side);

        const std::string svg = (dir / "star.svg").string(), png = (dir / "star.png").string();
        ASSERT_EQ(WriteWholeFile(svg, StarSvg(s)), "");
        const std::string cmd = "rsvg-convert -w " + std::to_string(side) + " -h " + std::to_string(side) +
                                " -o '" + png + "' '" + svg + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const Picture vector = ReadPng(png);
        ASSERT_EQ(vector.side, side) << degrees;

        // A pixel agrees when its colour is the same, or when one picture has
        // a line there and the other has a line within two pixels: the raster
        // cuts its arcs' points to whole pixels and joins them by chords of 4
        // pixels, which near the rim stray from the true ellipse by more
        // than a pixel; the vector lines are exact.
        long inside = 0, agree = 0, exact = 0;
        const Real c = side / 2.0L - 0.5L, r = side / 2.0L - 1.5L;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                if (std::hypot(x - c, y - c) > r) continue;
                ++inside;
                const Ink a = raster.At(x, y), b = vector.At(x, y);
                exact += a == b;
                agree += a == b || (a == kBlack && Near(vector, x, y, kBlack)) ||
                         (b == kBlack && Near(raster, x, y, kBlack));
            }
        EXPECT_GE(agree, inside * 99 / 100) << degrees << " degrees: " << inside - agree << " of " << inside
                                            << " pixels differ (" << inside - exact << " before the tolerance)";
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SvgTest, DocumentIsSvg11WithTheRastersSize) {
    SearchStar(ws, 30.0L);
    const std::string svg = StarSvg(s);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    for (const char* part : {"xmlns=\"http://www.w3.org/2000/svg\"", "version=\"1.1\"", "width=\"400\"",
                             "height=\"400\"", "viewBox=\"0 0 400 400\"", "</svg>"}) {
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    }
    // Spherical lines are elliptic arcs with semi-axes R and B at Scale.
    EXPECT_NE(svg.find(" A 400.000000 "), std::string::npos);  // R = 2 at 30 degrees
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}
