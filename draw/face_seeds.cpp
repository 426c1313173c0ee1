#include "draw/face_seeds.h"

#include <algorithm>
#include <vector>

#include "draw/canvas.h"

namespace tavrim {

std::vector<PixelSeed> SeedsAsAt200(const Canvas& lines, const Canvas& filled200, int scale) {
    const std::int64_t w = lines.Width(), h = lines.Height();
    const std::int64_t w2 = filled200.Width(), h2 = filled200.Height();
    const Colour* px = lines.Pixels().data();
    const Colour* px2 = filled200.Pixels().data();
    // The pixel at 200 under each column's and each row's centres.
    std::vector<std::int64_t> col(static_cast<std::size_t>(w)), rowBase(static_cast<std::size_t>(h));
    for (std::int64_t x = 0; x < w; ++x) col[x] = std::min((2 * x + 1) * 200 / (2 * scale), w2 - 1);
    for (std::int64_t y = 0; y < h; ++y) rowBase[y] = std::min((2 * y + 1) * 200 / (2 * scale), h2 - 1) * w2;

    // The regions in one pass over the rows: each run of pixels that are
    // not black (between two black ones in a row) joins the runs of the row
    // above that it touches, in a union-find forest of runs, and counts the
    // colours at 200 under its pixels (black ones there, the lines at 200,
    // have no say).
    struct Run {
        std::int64_t x0, x1, y;
        std::size_t parent;
        std::int64_t white = 0, red = 0, blue = 0;
    };
    std::vector<Run> runs;
    runs.reserve(static_cast<std::size_t>(h) * 16);
    const auto root = [&runs](std::size_t i) {
        while (runs[i].parent != i) i = runs[i].parent = runs[runs[i].parent].parent;
        return i;
    };
    std::size_t above = 0, aboveEnd = 0;  // the runs of the row above
    for (std::int64_t y = 0; y < h; ++y) {
        const Colour* row = px + y * w;
        const Colour* under = px2 + rowBase[y];
        const std::size_t first = runs.size();
        std::size_t j = above;
        for (std::int64_t x = 0; x < w;) {
            if (row[x] == clBlack) {
                ++x;
                continue;
            }
            Run r{x, x, y, runs.size()};
            for (; x < w && row[x] != clBlack; ++x) {
                const Colour c = under[col[x]];
                r.white += c == clWhite;
                r.red += c == clRed;
                r.blue += c == clBlue;
            }
            r.x1 = x - 1;
            runs.push_back(r);
            const std::size_t me = runs.size() - 1;
            // Runs above that share a column with this one (4-connected).
            while (j < aboveEnd && runs[j].x1 < r.x0) ++j;
            for (std::size_t k = j; k < aboveEnd && runs[k].x0 <= r.x1; ++k) {
                const std::size_t a = root(k), b = root(me);
                if (a != b) runs[std::max(a, b)].parent = std::min(a, b);
            }
        }
        above = first;
        aboveEnd = runs.size();
    }
    // Each region's votes gathered at its root, the run that comes first.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::size_t r = root(i);
        if (r == i) continue;
        runs[r].white += runs[i].white;
        runs[r].red += runs[i].red;
        runs[r].blue += runs[i].blue;
    }
    std::vector<PixelSeed> seeds;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        if (r.parent != i) continue;
        if (r.red > r.white && r.red > r.blue) seeds.push_back({r.x0, r.y, 1});
        if (r.blue > r.white && r.blue > r.red) seeds.push_back({r.x0, r.y, 2});
    }
    return seeds;
}

}  // namespace tavrim
