/*
 * Draws lines, ellipses, rectangles and flood fills on small canvases and judges them by reading
 * the pixels back. CountColour and Painted reduce a canvas to a count or a bounding box, so most
 * expectations are plain arithmetic on the coordinates drawn. The canvas keeps a pen position and
 * a brush between calls: MoveTo sets where the next LineTo starts, and SetBrushColour must come
 * before the shape or fill it is meant for. The last test sends a canvas through WritePng and a
 * FileSink and checks the header bytes and the errors raised.
 */
#include "draw/canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/file_sink.h"
#include "draw/png_writer.h"

namespace tavrim {
namespace {

int CountColour(const Canvas& c, Colour colour) {
    int n = 0;
    for (Colour p : c.Pixels()) n += p == colour;
    return n;
}

// Bounding box of the pixels that are not white.
struct Extent {
    // The minima start above any coordinate used here and the maxima below zero, so the first
    // painted pixel sets all four. A blank canvas leaves maxX below minX.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Extent Painted(const Canvas& c) {
    Extent e;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Pixel(x, y) != clWhite) {
                e.minX = std::min(e.minX, x), e.maxX = std::max(e.maxX, x);
                e.minY = std::min(e.minY, y), e.maxY = std::max(e.maxY, y);
            }
    return e;
}

TEST(CanvasTest, StartsWhiteWithWhiteBrush) {
    Canvas c;
    EXPECT_EQ(c.Width(), 401);
    EXPECT_EQ(c.Height(), 417);
    EXPECT_EQ(CountColour(c, clWhite), 401 * 417);
    EXPECT_EQ(c.BrushColour(), clWhite);
    // Valid columns are 0 to 400, so 401 is the first one outside.
    EXPECT_THROW(c.Pixel(401, 0), std::out_of_range);
    EXPECT_THROW(Canvas(0, 5), std::invalid_argument);
}

struct LineCase {
    std::int64_t x0, y0, x1, y1;
    // This equals the longer of the two distances: from (30,5) to (5,12) it is 25 across against 7
    // down, so 25. The clipping test does not read it and passes 0.
    int painted;  // pixels of the line, end pixel excluded
};

TEST(CanvasTest, LineToPaintsUpToButNotIncludingTheEnd) {
    const LineCase cases[] = {
        {10, 10, 20, 10, 10}, {20, 10, 10, 10, 10}, {10, 10, 10, 25, 15},
        {10, 10, 20, 20, 10}, {30, 5, 5, 12, 25},   {7, 7, 7, 7, 0},
    };
    for (const auto& k : cases) {
        Canvas c(40, 40);
        c.MoveTo(k.x0, k.y0);
        c.LineTo(k.x1, k.y1);
        SCOPED_TRACE(testing::Message() << k.x0 << "," << k.y0 << " -> " << k.x1 << "," << k.y1);
        EXPECT_EQ(CountColour(c, clBlack), k.painted);
        EXPECT_EQ(c.Pixel(k.x1, k.y1), clWhite);
        // A line of no length has its start on the excluded end, so that pixel must stay white and
        // this check is skipped.
        if (k.painted > 0) {
            EXPECT_EQ(c.Pixel(k.x0, k.y0), clBlack);
        }
        // The pen moves to the end although that pixel is not painted, which lets a following
        // LineTo start there and close the gap.
        EXPECT_EQ(c.PenX(), k.x1);
        EXPECT_EQ(c.PenY(), k.y1);
    }
}

TEST(CanvasTest, LineToIsEightConnectedWithOnePixelPerMajorStep) {
    Canvas c(60, 60);
    c.MoveTo(3, 50);
    c.LineTo(57, 11);  // 54 across, 39 up
    // The line is wider than high, so x is the major axis and each column from 3 to 56 gets one
    // pixel; column 57 holds the excluded end.
    for (int x = 3; x < 57; ++x) {
        int inColumn = 0;
        for (int y = 0; y < 60; ++y) inColumn += c.Pixel(x, y) == clBlack;
        EXPECT_EQ(inColumn, 1) << "column " << x;
    }
}

// A line clipped at the canvas edge paints exactly the pixels the same line
// paints on a canvas large enough to hold it.
TEST(CanvasTest, ClippedLinesMatchTheUnclippedLine) {
    const LineCase cases[] = {
        {-35, -12, 70, 49, 0}, {75, -20, -30, 33, 0}, {-100, 21, 130, 19, 0}, {17, -90, 23, 95, 0},
    };
    for (const auto& k : cases) {
        // Shifting by 200 brings every end point inside the big canvas: x = -100 becomes 100 and y
        // = -90 becomes 110. Clipping must therefore not move the slope or the rounding of the
        // line.
        Canvas small(41, 37), big(441, 437);
        small.MoveTo(k.x0, k.y0);
        small.LineTo(k.x1, k.y1);
        big.MoveTo(k.x0 + 200, k.y0 + 200);
        big.LineTo(k.x1 + 200, k.y1 + 200);
        for (int y = 0; y < 37; ++y)
            for (int x = 0; x < 41; ++x)
                ASSERT_EQ(small.Pixel(x, y), big.Pixel(x + 200, y + 200)) << x << "," << y;
    }
}

TEST(CanvasTest, HugeCoordinatesDrawOnlyTheVisiblePart) {
    const std::int64_t big = std::int64_t{1} << 62;
    // The distance from INT64_MIN to INT64_MAX does not fit in 64 bits, so the pairs probe the
    // arithmetic as well as the clipping. Equal values give lines and boxes without extent.
    const std::int64_t far[] = {1000000000, -1000000000, big, -big, INT64_MAX, INT64_MIN};
    for (std::int64_t a : far) {
        for (std::int64_t b : far) {
            Canvas c(50, 40);
            c.SetBrushColour(clRed);
            c.MoveTo(a, b);
            c.LineTo(b, a);
            c.Ellipse(a, b, b, a);
            c.Rectangle(a, a, b, b);
            c.FloodFill(a, b, clBlack);
            // The size cannot tell much about the picture; what matters is that every call before
            // it returns.
            EXPECT_EQ(c.Pixels().size(), 50u * 40u);
        }
    }
    // A line through the canvas from far away paints the visible pixels.
    Canvas c(50, 40);
    c.MoveTo(-big, 20);
    c.LineTo(big, 20);
    for (int x = 0; x < 50; ++x) EXPECT_EQ(c.Pixel(x, 20), clBlack);
    // A huge circle about the canvas leaves it inside, white.
    Canvas d(50, 40);
    d.SetBrushColour(clRed);
    d.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
    // The canvas lies wholly within the circle, so the brush covers all 2000 pixels and no part of
    // the outline shows.
    EXPECT_EQ(CountColour(d, clRed), 50 * 40);
}

TEST(CanvasTest, EllipseStaysInsideItsBoxWithoutRightAndBottomEdges) {
    Canvas c;
    c.Ellipse(0, 0, 400, 400);
    // The brush is still white, so the extent is that of the outline alone.
    const Extent e = Painted(c);
    EXPECT_EQ(e.minX, 0);
    EXPECT_EQ(e.minY, 0);
    EXPECT_EQ(e.maxX, 399);
    EXPECT_EQ(e.maxY, 399);
    // Symmetric about the box centre 199.5 both ways.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            ASSERT_EQ(c.Pixel(x, y), c.Pixel(399 - x, y));
            ASSERT_EQ(c.Pixel(x, y), c.Pixel(x, 399 - y));
        }
}

TEST(CanvasTest, EllipseOutlineHoldsAFillAndItsInsideTakesTheBrush) {
    // The boxes include a narrow one, 3 by 35, and one of 2 by 1 that has hardly room for an
    // inside.
    const int boxes[][4] = {{2, 3, 30, 20}, {5, 5, 8, 40}, {1, 1, 38, 38}, {10, 10, 12, 11}};
    for (const auto& b : boxes) {
        Canvas c(40, 42);
        c.SetBrushColour(clBlue);
        c.Ellipse(b[0], b[1], b[2], b[3]);
        const int inside = CountColour(c, clBlue);
        c.SetBrushColour(clRed);
        // The corner (0,41) lies outside every box. A gap in the outline would let red in and
        // lower the blue count, and a white pixel left over would be one that neither the ellipse
        // nor the fill reached.
        c.FloodFill(0, 41, clBlack);  // the outside
        EXPECT_EQ(CountColour(c, clBlue), inside);
        EXPECT_EQ(CountColour(c, clWhite), 0);
    }
}

TEST(CanvasTest, RectangleOutlinesItsBoxAndFillsInside) {
    Canvas c(20, 20);
    c.SetBrushColour(clBlue);
    // Sorted, the box runs from (2,4) to (12,14) with its right and bottom edges excluded, hence
    // 10 by 10 pixels: 64 blue inside and 36 black around them.
    c.Rectangle(12, 14, 2, 4);  // corners in any order
    const Extent e = Painted(c);
    EXPECT_EQ(e.minX, 2);
    EXPECT_EQ(e.maxX, 11);
    EXPECT_EQ(e.minY, 4);
    EXPECT_EQ(e.maxY, 13);
    EXPECT_EQ(CountColour(c, clBlue), 8 * 8);
    EXPECT_EQ(CountColour(c, clBlack), 10 * 10 - 8 * 8);
}

// A closed outline drawn with LineTo, diagonal edges included.
void DrawDiamond(Canvas& c) {
    // Each LineTo paints the end pixel that the one before left out, and the last returns to the
    // painted start, so the outline has no gap.
    c.MoveTo(20, 3);
    c.LineTo(37, 20);
    c.LineTo(20, 36);
    c.LineTo(4, 20);
    c.LineTo(20, 3);
}

TEST(CanvasTest, FloodFillStaysInsideOneEightConnectedPixelOutline) {
    Canvas c(41, 41);
    DrawDiamond(c);
    const int outline = CountColour(c, clBlack);
    c.SetBrushColour(clRed);
    // The colour passed is the border at which the fill stops; the paint comes from the brush.
    c.FloodFill(20, 20, clBlack);
    EXPECT_EQ(c.Pixel(0, 0), clWhite);
    EXPECT_EQ(c.Pixel(40, 40), clWhite);
    EXPECT_EQ(c.Pixel(20, 1), clWhite);
    EXPECT_EQ(c.Pixel(20, 20), clRed);
    EXPECT_EQ(CountColour(c, clBlack), outline);
    // Every red pixel has the outline on all four sides of it.
    auto blackBetween = [&](int x, int y, int dx, int dy) {
        // The walk starts beside the pixel and gives false when it leaves the canvas without
        // meeting black, as it would from a pixel outside the diamond.
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < 41 && y < 41; x += dx, y += dy) {
            if (c.Pixel(x, y) == clBlack) return true;
        }
        return false;
    };
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            if (c.Pixel(x, y) != clRed) continue;
            ASSERT_TRUE(blackBetween(x, y, 1, 0) && blackBetween(x, y, -1, 0) &&
                        blackBetween(x, y, 0, 1) && blackBetween(x, y, 0, -1))
                << x << "," << y;
        }
    }
    // Filling the outside does not reach the inside.
    c.SetBrushColour(clBlue);
    c.FloodFill(0, 0, clBlack);
    EXPECT_EQ(c.Pixel(20, 20), clRed);
    // With the inside red and the outside blue, any white pixel would be one that a fill missed,
    // such as in a corner of the outline.
    EXPECT_EQ(CountColour(c, clWhite), 0);
}

TEST(CanvasTest, FloodFillFromBorderOrOffCanvasPaintsNothing) {
    Canvas c(41, 41);
    DrawDiamond(c);
    const std::vector<Colour> before = c.Pixels();
    c.SetBrushColour(clRed);
    c.FloodFill(20, 3, clBlack);  // on the outline
    c.FloodFill(-1, 20, clBlack);
    c.FloodFill(20, 41, clBlack);
    EXPECT_EQ(c.Pixels(), before);
}

TEST(CanvasTest, FloodFillWithTheAreasOwnColourEnds) {
    Canvas c(41, 41);
    DrawDiamond(c);
    c.SetBrushColour(clBlue);
    c.FloodFill(20, 20, clBlack);
    const std::vector<Colour> once = c.Pixels();
    // The area now has the brush colour but not the border colour, so the fill must still come to
    // an end and change nothing.
    c.FloodFill(20, 20, clBlack);
    EXPECT_EQ(c.Pixels(), once);
}

TEST(CanvasPngTest, WritesTheTopLeftRegionAndReportsFailures) {
    Canvas c(30, 20);
    c.MoveTo(0, 0);
    c.LineTo(29, 19);
    const std::string path = testing::TempDir() + "canvas_test.png";
    {
        FileSink sink(path);
        WritePng(c, sink, 16, 10);
    }
    std::ifstream in(path, std::ios::binary);
    // Eight bytes of signature, then the length and type of IHDR, four each, bring the width to
    // bytes 16 to 19 and the height to 20 to 23. Both are big-endian, so small values sit in the
    // last byte.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[19], 16);  // IHDR width
    EXPECT_EQ(head[23], 10);  // IHDR height
    std::remove(path.c_str());

    {
        FileSink sink(path);
        EXPECT_THROW(WritePng(c, sink, 31, 10), std::invalid_argument);
    }
    // The first path has no folder to create the file in; the second is a device that opens but
    // refuses data for lack of space. The sink and the write share one try block, so the error may
    // come from either.
    for (const std::string bad : {"/nonexistent-dir/x.png", "/dev/full"}) {
        try {
            FileSink sink(bad);
            WritePng(c, sink);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const PngWriteError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
            EXPECT_EQ(e.path(), bad);
        }
    }
}

}  // namespace
}  // namespace tavrim
