// The looks of the pictures: colour names, the outline and mono styles in
// every format, the raster's colours, and pictures on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "draw/colour_names.h"
#include "picture_tools.h"

#ifdef TAVRIM_CLI
#include "cli_run.h"
#endif

namespace {

using tavrim::ColourNames;
using tavrim::Paint;
using tavrim::ParsePaint;
using tavrim::testing::ReadRgbaPng;
using tavrim::testing::RgbaPicture;
using tavrim::testing::ShellOutput;
using tavrim::testing::ToolInstalled;

// Parsing takes the whole string or nothing: case is ignored, but an extra letter ("navyy") or a
// trailing space ("red ") is enough for a refusal.
TEST(ColourNames, ReadsNamesHexAndNone) {
    EXPECT_EQ(ColourNames().size(), 147u);
    // Each row holds the text, whether it parses, and the expected paint. The paint's flag is set
    // for "none", which still carries white as its colour. A three-digit hex doubles each digit,
    // so "#abc" becomes 0xAABBCC, while four digits are refused.
    const struct {
        const char* text;
        bool ok;
        Paint paint;
    } cases[] = {
        {"navy", true, {false, 0x000080}},     {"Purple", true, {false, 0x800080}},
        {"lightgray", true, {false, 0xD3D3D3}}, {"lightgrey", true, {false, 0xD3D3D3}},
        {"silver", true, {false, 0xC0C0C0}},   {"#abc", true, {false, 0xAABBCC}},
        {"#A0b1C2", true, {false, 0xA0B1C2}},  {"none", true, {true, 0xFFFFFF}},
        {"NONE", true, {true, 0xFFFFFF}},      {"#abcd", false, {}},
        {"#ggg", false, {}},                   {"", false, {}},
        {"#", false, {}},                      {"navyy", false, {}},
        {"rebeccapurple", false, {}},          {"red ", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = ParsePaint(c.text);
        // An ASSERT, because the dereference below needs a value whenever the row expects one.
        // Refused rows carry an empty paint that is not compared.
        ASSERT_EQ(p.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*p, c.paint);
        }
    }
}

#ifdef TAVRIM_CLI
// The list the help points to: every name the picture options accept, and
// each of them accepted by them.
TEST(ColourNames, TheProgramListsEveryName) {
    const auto dir = std::filesystem::temp_directory_path();
    const tavrim::testing::CliResult list = tavrim::testing::RunCliIn(dir, "colours");
    ASSERT_EQ(list.status, 0) << list.err;
    // One line per name, the last one ended by a newline too, so the newlines number the same as
    // the table's entries.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 147);
    EXPECT_NE(list.out.find("navy #000080\n"), std::string::npos);
    const std::string first = list.out.substr(0, list.out.find(' '));
    // The search starts one character before the final newline and so finds the end of the line
    // before the last. In "a #1\nb #2\n", of size 10, it starts at 8, finds 4, and the last line
    // begins at 5.
    const std::string last = list.out.substr(list.out.rfind('\n', list.out.size() - 2) + 1);
    for (const std::string& name : {first, last.substr(0, last.find(' '))}) {
        EXPECT_TRUE(ParsePaint(name).has_value()) << name;
    }
}
#endif

// Every name means what an independent SVG renderer takes it to mean.
TEST(ColourNames, AgreeWithAnSvgRenderer) {
    if (!ToolInstalled("rsvg-convert")) GTEST_SKIP() << "librsvg2-bin is not installed";
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("tavrim-colours-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto& names = ColourNames();
    // One strip holds all the colours, a 4 by 4 square for each name, so the renderer runs once:
    // 147 names make it 588 wide.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(4 * names.size()) +
                      "\" height=\"4\">";
    for (std::size_t i = 0; i < names.size(); ++i) {
        svg += "<rect x=\"" + std::to_string(4 * i) + "\" y=\"0\" width=\"4\" height=\"4\" fill=\"" +
               names[i].name + "\"/>";
    }
    svg += "</svg>";
    {
        // The inner scope closes the stream, so the whole file is written before the renderer
        // reads it.
        std::ofstream out(dir / "names.svg");
        out << svg;
    }
    // Starts as a failure, so only a command that really reports 0 passes the check.
    int status = -1;
    ShellOutput(dir, "rsvg-convert -o names.png names.svg", &status);
    ASSERT_EQ(status, 0);
    const RgbaPicture p = ReadRgbaPng(dir / "names.png");
    // The sampling below relies on one picture unit being one pixel; at another width the columns
    // would land on other names' squares.
    ASSERT_EQ(p.width, static_cast<int>(4 * names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Samples inside the square, away from the edges where neighbours could blend: square 1
        // covers columns 4 to 7 and is read at column 6.
        const unsigned char* px = p.At(static_cast<int>(4 * i + 2), 2);
        // Packs the channels as 0xRRGGBB, the form the table uses: 0, 0, 128 becomes 0x000080.
        const unsigned rendered = static_cast<unsigned>(px[0]) << 16 | px[1] << 8 | px[2];
        EXPECT_EQ(rendered, names[i].colour) << names[i].name;
    }
    // Reached only when no ASSERT above has failed; after such a failure the directory stays, with
    // the files that led to it.
    std::filesystem::remove_all(dir);
}

#ifdef TAVRIM_CLI

using tavrim::testing::CliDirTest;
using PictureStyleTest = CliDirTest;

// The grey levels of a picture that holds only neutral pixels (R = G = B),
// or -1 when some pixel has a colour; `opaque` pixels only.
std::map<int, long> GreyLevels(const RgbaPicture& p, bool* coloured) {
    std::map<int, long> levels;
    *coloured = false;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* px = p.At(x, y);
            // A fully transparent pixel shows nothing, so its stored channels count neither as a
            // level nor as a colour.
            if (px[3] == 0) continue;
            if (px[0] != px[1] || px[1] != px[2]) *coloured = true;
            // Counts by the red channel, for coloured pixels as well, so the levels are true greys
            // only when the flag comes back false.
            ++levels[px[0]];
        }
    }
    return levels;
}

// Outline and mono pictures hold black, white and, for mono, the two greys
// only: exactly so where the picture is not smoothed (the raster, the PDF
// rendered without anti-aliasing), and as greys between them (no colour)
// where it is.
TEST_F(PictureStyleTest, OutlineAndMonoHoldOnlyBlackWhiteAndTwoGreys) {
    if (!ToolInstalled("pdftoppm") || !ToolInstalled("rsvg-convert")) {
        GTEST_SKIP() << "poppler-utils and librsvg2-bin are needed";
    }
    const int kGrey1 = 0xD3, kGrey2 = 0xA9;
    for (const char* style : {"outline", "mono"}) {
        SCOPED_TRACE(style);
        const bool mono = std::string(style) == "mono";
        // One run writes all three formats, so the renderings below show the same Star in the same
        // style.
        const auto r = Run(std::string("star --degrees 40 --style ") + style +
                           " --png s.png --svg s.svg --pdf s.pdf --line-width 2");
        ASSERT_EQ(r.status, 0) << r.err;
        int status = -1;
        // The same PDF is rendered twice, here without smoothing and next with it. With
        // -singlefile the output is named sharp.png, without a page number.
        ShellOutput(dir, "pdftoppm -r 72 -aa no -aaVector no -png -singlefile s.pdf sharp", &status);
        ASSERT_EQ(status, 0);
        ShellOutput(dir, "pdftoppm -r 72 -png -singlefile s.pdf smooth", &status);
        ASSERT_EQ(status, 0);
        ShellOutput(dir, "rsvg-convert -o svg.png s.svg", &status);
        ASSERT_EQ(status, 0);
        for (const char* name : {"sharp.png", "smooth.png", "svg.png", "s.png"}) {
            SCOPED_TRACE(name);
            const RgbaPicture p = ReadRgbaPng(dir / name);
            ASSERT_GE(p.width, 400);
            bool coloured = false;
            const auto levels = GreyLevels(p, &coloured);
            EXPECT_FALSE(coloured);
            const long total = static_cast<long>(p.width) * p.height;
            // A count of pixels, not a fraction. A level that does not occur gives 0, where at()
            // alone would throw.
            auto share = [&](int level) { return levels.count(level) ? levels.at(level) : 0L; };
            // Only the unsmoothed rendering is held to the exact levels. Smoothing makes greys
            // between them along the edges, so the other pictures are judged by the absence of
            // colour and by the shares below.
            if (std::string(name) == "sharp.png") {
                for (const auto& [level, count] : levels) {
                    EXPECT_TRUE(level == 0 || level == 255 || (mono && (level == kGrey1 || level == kGrey2)))
                        << "grey " << level << " in " << count << " pixels";
                }
            }
            EXPECT_GT(share(0), 1000);
            // The limits grow with the picture. At 400 by 400, or 160000 pixels, white needs more
            // than 16000 and each mono grey more than 8000.
            EXPECT_GT(share(255), total / 10);
            if (mono) {
                EXPECT_GT(share(kGrey1), total / 20);
                EXPECT_GT(share(kGrey2), total / 20);
            } else {
                // Not zero, since smoothed black edges can happen to fall on these two levels.
                EXPECT_LT(share(kGrey1) + share(kGrey2), total / 100);
            }
        }
        const std::string svg = [&] {
            std::ifstream in(dir / "s.svg");
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // Looks at the text as well as the pixels, because a red or blue shape hidden under
        // another would not show in the rendering.
        EXPECT_EQ(svg.find("#ff0000"), std::string::npos);
        EXPECT_EQ(svg.find("#0000ff"), std::string::npos);
    }
}

// The raster takes the cell colours and the background, pixel for pixel
// where it had red, blue and the white outside the circle; a raster of the
// default look is the window's.
TEST_F(PictureStyleTest, RasterTakesCellColoursAndBackground) {
    ASSERT_EQ(Run("star --degrees 30 --png plain.png").status, 0);
    const auto r = Run("star --degrees 30 --png styled.png --cell-colors navy,#ccc --background silver");
    ASSERT_EQ(r.status, 0) << r.err;
    const RgbaPicture plain = ReadRgbaPng(dir / "plain.png"), styled = ReadRgbaPng(dir / "styled.png");
    // Both pictures are read at the same coordinates below, so their sizes must agree before the
    // loop starts.
    ASSERT_EQ(plain.width, styled.width);
    ASSERT_EQ(plain.height, styled.height);
    long navy = 0, grey = 0, silver = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const unsigned char* a = plain.At(x, y);
            const unsigned char* b = styled.At(x, y);
            const unsigned was = static_cast<unsigned>(a[0]) << 16 | a[1] << 8 | a[2];
            const unsigned is = static_cast<unsigned>(b[0]) << 16 | b[1] << 8 | b[2];
            // The plain picture's pixel decides what the styled one must hold. The counts taken
            // along the way show that each case really occurred.
            if (was == 0xFF0000) {
                EXPECT_EQ(is, 0x000080u);
                navy += is == 0x000080u;
            } else if (was == 0x0000FF) {
                EXPECT_EQ(is, 0xCCCCCCu);
                grey += is == 0xCCCCCCu;
            } else if (was == 0xFFFFFF && is == 0xC0C0C0) {
                // Outside the circle only: the corners' distance from the centre.
                const double dx = x - 200.0, dy = y - 200.0;
                // The limit is 199 for a circle of radius 200 centred on pixel 200, 200, which
                // leaves the rim a pixel of rounding.
                EXPECT_GT(std::sqrt(dx * dx + dy * dy), 199.0) << x << "," << y;
                ++silver;
            } else {
                // Takes in black lines and the white that stayed white. A corner left white would
                // pass here too; the silver count after the loop is what catches it.
                EXPECT_EQ(is, was) << x << "," << y;
            }
        }
    }
    EXPECT_GT(navy, 5000);
    EXPECT_GT(grey, 5000);
    // A square of side 400 less a circle of radius 200 leaves about 34300 pixels, some 8580 in
    // each corner, so 8000 allows for the rim.
    EXPECT_GT(silver, 4 * 8000);  // the four corners outside the circle
}

// On paper the page has the paper's size and the figure lies inside the
// margins, centred, as large as they allow.
TEST_F(PictureStyleTest, PaperPageWithTheFigureInsideTheMargins) {
    if (!ToolInstalled("pdftoppm") || !ToolInstalled("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
    struct Case {
        const char* args;
        const char* size;
        // Points are millimetres times 72 / 25.4: a margin of 15 mm is 42.52 and one of 10 mm is
        // 28.35.
        double widthPt, heightPt, marginPt;
    } cases[] = {
        {"--paper a4 --margin 15", "595.276 x 841.89 pts", 595.276, 841.89, 42.52},
        {"--paper a4 --landscape --margin 15", "841.89 x 595.276 pts", 841.89, 595.276, 42.52},
        {"--paper letter", "612 x 792 pts", 612.0, 792.0, 28.35},  // 10 mm by default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = Run(std::string("star --degrees 30 --pdf p.pdf ") + c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        int status = -1;
        const std::string info = ShellOutput(dir, "pdfinfo p.pdf", &status);
        ASSERT_EQ(status, 0);
        EXPECT_NE(info.find(c.size), std::string::npos) << info;
        // At 72 dpi a pixel is a point, so the pixel positions below compare directly with the
        // sizes in points.
        ShellOutput(dir, "pdftoppm -r 72 -png -singlefile p.pdf page", &status);
        ASSERT_EQ(status, 0);
        const RgbaPicture p = ReadRgbaPng(dir / "page.png");
        EXPECT_NEAR(p.width, c.widthPt, 1.0);
        EXPECT_NEAR(p.height, c.heightPt, 1.0);
        // The bounds start inside out, so the first inked pixel sets all four. A blank page leaves
        // them so and fails the checks below.
        int left = p.width, right = -1, top = p.height, bottom = -1;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const unsigned char* px = p.At(x, y);
                // Nearly white counts as paper. One channel at 250 or less makes ink, so pure red
                // is kept although its red channel is 255.
                if (px[0] > 250 && px[1] > 250 && px[2] > 250) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // The figure is as wide as it is high, so the shorter side limits it, upright or
        // landscape: 595.276 - 2 * 42.52 leaves about 510 points on A4.
        const double room = std::min(c.widthPt, c.heightPt) - 2.0 * c.marginPt;
        EXPECT_GE(left, c.marginPt - 1.0);
        EXPECT_LE(right, c.widthPt - c.marginPt + 1.0);
        EXPECT_GE(top, c.marginPt - 1.0);
        EXPECT_LE(bottom, c.heightPt - c.marginPt + 1.0);
        EXPECT_NEAR(right - left + 1, room, 3.0);  // as large as the margins allow
        EXPECT_NEAR((left + right) / 2.0, c.widthPt / 2.0, 1.5);
        EXPECT_NEAR((top + bottom) / 2.0, c.heightPt / 2.0, 1.5);
    }
    // The print-style PNG on paper: the page in pixels at --dpi.
    ASSERT_EQ(Run("star --degrees 30 --png a5.png --style print --paper a5 --dpi 100").status, 0);
    const RgbaPicture a5 = ReadRgbaPng(dir / "a5.png");
    // 148 / 25.4 * 100 is 582.7 and 210 / 25.4 * 100 is 826.8, each rounded to the nearest pixel.
    EXPECT_EQ(a5.width, 583);   // 148 mm
    EXPECT_EQ(a5.height, 827);  // 210 mm
}

// Several of these options are accepted above in other company: paper for a PNG together with the
// print style, a margin together with a paper. The margin of 70 fails by size, since twice 70
// leaves only 8 of A5's 148 mm.
TEST_F(PictureStyleTest, BadStyleAndPaperOptionsAreUsageErrors) {
    for (const char* args :
         {"--style outline", "--pdf a.pdf --cell-colors navy,nocolour", "--pdf a.pdf --background #12",
          "--png a.png --line-width 2", "--png a.png --paper a4", "--pdf a.pdf --paper b5",
          "--pdf a.pdf --margin 5", "--pdf a.pdf --paper a5 --margin 70", "--pdf a.pdf --style mono --cell-colors red,blue"}) {
        const auto r = Run(std::string("star --degrees 30 ") + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.err;
    }
}

#endif  // TAVRIM_CLI

}  // namespace
