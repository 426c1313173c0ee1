// Print-quality pictures from the command line: the PDF and the anti-aliased
// PNG of the vector renderer show the raster's cells in the raster's colours;
// the style options, labels and the PNG's resolution.
#ifdef TAVRIM_CLI

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture_ink.h"
#include "picture_tools.h"
#include "cli_run.h"

namespace {

using tavrim::testing::CliDirTest;
using tavrim::testing::Classify;
using tavrim::testing::Ink;
using tavrim::testing::kBlack;
using tavrim::testing::kBlue;
using tavrim::testing::kRed;
using tavrim::testing::kWhite;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Ink At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return Classify(p[0], p[1], p[2]);
    }
};

Picture ReadPng(const std::filesystem::path& path) {
    tavrim::testing::RgbaPicture read = tavrim::testing::ReadRgbaPng(path);
    return {read.width, read.height, std::move(read.rgba)};
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The cells of the raster (4-connected regions that are not black, away
// from the corners outside the outer circle) whose colour is not the one
// most of their inner pixels have in `vector`, shifted by `margin` pixels.
// Inner pixels are those with no black pixel of the raster within 2 pixels:
// the raster's lines stray from the exact curves by up to a pixel and a half.
int CellsNotAsRaster(const Picture& raster, const Picture& vector, int margin, int* cellsCompared) {
    const int w = raster.width, h = raster.height;
    std::vector<int> seen(static_cast<std::size_t>(w) * h, 0);
    auto black = [&](int x, int y) { return raster.At(x, y) == kBlack; };
    auto inner = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int u = x + dx, v = y + dy;
                if (u < 0 || v < 0 || u >= w || v >= h || black(u, v)) return false;
            }
        return true;
    };
    int wrong = 0;
    *cellsCompared = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[static_cast<std::size_t>(y0) * w + x0] || black(x0, y0)) continue;
            long votes[4] = {0, 0, 0, 0};
            bool corner = false;
            seen[static_cast<std::size_t>(y0) * w + x0] = 1;
            stack.assign(1, {x0, y0});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                corner = corner || x == 0 || y == 0 || x == w - 1 || y == h - 1;
                if (inner(x, y)) ++votes[vector.At(x + margin, y + margin)];
                const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : next) {
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || black(nx, ny)) continue;
                    if (seen[static_cast<std::size_t>(ny) * w + nx]) continue;
                    seen[static_cast<std::size_t>(ny) * w + nx] = 1;
                    stack.push_back({nx, ny});
                }
            }
            const long total = votes[0] + votes[1] + votes[2] + votes[3];
            if (corner || total < 10) continue;
            ++*cellsCompared;
            const Ink mine = raster.At(x0, y0);
            if (2 * votes[mine] <= total) {
                ++wrong;
                ADD_FAILURE() << "the cell at (" << x0 << ", " << y0 << ") has colour " << mine
                              << " in the raster but votes " << votes[0] << "/" << votes[1] << "/" << votes[2] << "/"
                              << votes[3] << " (white/red/blue/black)";
            }
        }
    return wrong;
}


using PrintTest = CliDirTest;

// The PDF, read back by an independent renderer at one pixel per point,
// shows every cell of the raster in its colour; and so does the print PNG.
TEST_F(PrintTest, PdfAndPrintPngShowTheRastersCells) {
    if (!tavrim::testing::ToolInstalled("pdftoppm") || !tavrim::testing::ToolInstalled("pdfinfo")) {
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh installs it)";
    }
    // (From about 75 degrees on the raster's own seeds miss some cells in the
    // crowded rim, which the exact figure fills.)
    for (const char* degrees : {"0", "30", "60"}) {
        SCOPED_TRACE(degrees);
        const std::string star = std::string("star --degrees ") + degrees;
        ASSERT_EQ(Run(star + " --png raster.png").status, 0);
        const auto r = Run(star + " --pdf s.pdf --png print.png --style print");
        ASSERT_EQ(r.status, 0) << r.err;
        int status = -1;
        const std::string info = tavrim::testing::ShellOutput(dir, "pdfinfo s.pdf", &status);
        ASSERT_EQ(status, 0);
        const auto pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        EXPECT_EQ(info.substr(info.find_first_not_of(' ', pages + 6), 2), "1\n") << info;
        EXPECT_NE(info.find("402 x 402 pts"), std::string::npos) << info;
        tavrim::testing::ShellOutput(dir, "pdftoppm -r 72 -png -singlefile s.pdf pdf", &status);
        ASSERT_EQ(status, 0);

        const Picture raster = ReadPng(dir / "raster.png");
        ASSERT_EQ(raster.width, 401);
        for (const char* name : {"pdf.png", "print.png"}) {
            SCOPED_TRACE(name);
            const Picture vector = ReadPng(dir / name);
            ASSERT_EQ(vector.width, 402);
            ASSERT_EQ(vector.height, 402);
            int compared = 0;
            EXPECT_EQ(CellsNotAsRaster(raster, vector, 1, &compared), 0);
            EXPECT_GT(compared, 40);
        }
    }
}

// Physical resolution as a pHYs chunk: 300 dpi is 11811 pixels per metre.
TEST_F(PrintTest, DpiWritesThePngsResolution) {
    const std::string ppm("\x00\x00\x2e\x23\x00\x00\x2e\x23\x01", 9);
    for (const char* style : {"", "--style print"}) {
        SCOPED_TRACE(style);
        ASSERT_EQ(Run(std::string("star --degrees 30 --png a.png --dpi 300 ") + style).status, 0);
        const std::string png = Slurp(dir / "a.png");
        const auto at = png.find("pHYs");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(png.substr(at + 4, 9), ppm);
        ASSERT_EQ(Run(std::string("star --degrees 30 --png b.png ") + style).status, 0);
        EXPECT_EQ(Slurp(dir / "b.png").find("pHYs"), std::string::npos);
    }
}

// The style options reach the picture: colours, a transparent background,
// a wider line.
TEST_F(PrintTest, StyleOptionsShapeThePrintPicture) {
    ASSERT_EQ(Run("star --degrees 30 --png p.png --style print --cell-colors '#00ff00,yellow' "
                  "--background transparent --line-width 3").status, 0);
    const Picture p = ReadPng(dir / "p.png");
    ASSERT_EQ(p.width, 404);  // 2 * 200 + 2 * ceil(3 / 2)
    EXPECT_EQ(p.rgba[3], 0) << "corner not transparent";
    long green = 0, yellow = 0, red = 0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const int r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2], a = p.rgba[i + 3];
        if (a != 255) continue;
        green += r == 0 && g == 255 && b == 0;
        yellow += r == 255 && g == 255 && b == 0;
        red += r == 255 && g == 0 && b == 0;
    }
    EXPECT_GT(green, 5000);
    EXPECT_GT(yellow, 5000);
    EXPECT_EQ(red, 0);
}

// Point and line numbers appear only when asked for, in every kind of picture.
TEST_F(PrintTest, LabelsOnlyWhenAsked) {
    ASSERT_EQ(Run("star --degrees 30 --png plain.png --svg plain.svg").status, 0);
    ASSERT_EQ(Run("star --degrees 30 --png labelled.png --svg labelled.svg --labels").status, 0);
    const Picture plain = ReadPng(dir / "plain.png"), labelled = ReadPng(dir / "labelled.png");
    ASSERT_EQ(plain.rgba.size(), labelled.rgba.size());
    long changed = 0, green = 0;
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
        changed += plain.rgba[i] != labelled.rgba[i] || plain.rgba[i + 1] != labelled.rgba[i + 1] ||
                   plain.rgba[i + 2] != labelled.rgba[i + 2];
        green += labelled.rgba[i] == 0 && labelled.rgba[i + 1] == 0x70 && labelled.rgba[i + 2] == 0;
    }
    EXPECT_GT(changed, 500);
    EXPECT_GT(green, 18 * 5);  // every line number has at least a few dots
    const std::string svg = Slurp(dir / "plain.svg"), labelledSvg = Slurp(dir / "labelled.svg");
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    long texts = 0;
    for (auto at = labelledSvg.find("<text"); at != std::string::npos; at = labelledSvg.find("<text", at + 1)) ++texts;
    EXPECT_EQ(texts, 32 + 18);  // points 1 to 33 but 17, lines 1 to 18
    EXPECT_NE(labelledSvg.find(">31</text>"), std::string::npos);

    if (!tavrim::testing::ToolInstalled("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_EQ(Run("star --degrees 30 --pdf l.pdf --labels").status, 0);
    int status = -1;
    const std::string text = tavrim::testing::ShellOutput(dir, "pdftotext l.pdf -", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("31"), std::string::npos) << text;
}

// A PDF's date comes from SOURCE_DATE_EPOCH: the same Star, the same bytes.
TEST_F(PrintTest, PdfDateFromSourceDateEpoch) {
    std::string bytes[2];
    setenv("SOURCE_DATE_EPOCH", "86400", 1);
    for (std::string& b : bytes) {
        const auto r = Run("star --degrees 30 --pdf d.pdf");
        EXPECT_EQ(r.status, 0) << r.err;
        b = Slurp(dir / "d.pdf");
    }
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_NE(bytes[0].find("/CreationDate (19700102000000Z)"), std::string::npos);  // as cairo writes it
    EXPECT_EQ(bytes[0], bytes[1]);
}

TEST_F(PrintTest, BadPictureOptionsAreUsageErrors) {
    for (const char* args : {"--style print", "--style fancy --png a.png", "--png a.png --style print --line-width 0",
                             "--pdf a.pdf --cell-colors red", "--pdf a.pdf --cell-colors red,nocolour",
                             "--pdf a.pdf --background nocolour", "--png a.png --line-width 2", "--png a.png --dpi 0",
                             "--labels", "--dpi 300"}) {
        const auto r = Run(std::string("star --degrees 30 ") + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.err;
        EXPECT_EQ(r.err.rfind("tavrim-cli", 0), 0u) << args << ": " << r.err;
    }
    EXPECT_EQ(Run("star --degrees 30 --pdf /nonexistent-dir/s.pdf").status, 3);
}

}  // namespace

#endif  // TAVRIM_CLI
