#include "draw/canvas.h"

#include <algorithm>
#include <stdexcept>

namespace tavrim {

namespace {

using Wide = __int128;            // holds any difference of two int64 values
using UWide = unsigned __int128;  // holds any product of two such differences

UWide Abs(Wide v) { return v < 0 ? static_cast<UWide>(-v) : static_cast<UWide>(v); }
int Sign(Wide v) { return (v > 0) - (v < 0); }

// One Bresenham line from (x0, y0) over n = max(|dx|, |dy|) steps. Step i
// moves i pixels along the major axis and round(i * minor / major) pixels
// (halves rounded up) along the minor one, so any pixel of the line is found
// without walking to it.
struct Segment {
    Wide x0, y0;
    UWide adx, ady;
    int sx, sy;
    bool xMajor;
    UWide n;

    static Wide Offset(UWide i, UWide major, UWide minor) {
        if (major == 0) return 0;  // a line of no length
        const UWide p = i * minor;  // i, minor < 2^64
        const UWide q = p / major;
        const UWide r = p % major;
        return static_cast<Wide>(q + (2 * r >= major ? 1 : 0));
    }
    Wide X(UWide i) const {
        const Wide off = xMajor ? static_cast<Wide>(i) : Offset(i, ady, adx);
        return x0 + sx * off;
    }
    Wide Y(UWide i) const {
        const Wide off = xMajor ? Offset(i, adx, ady) : static_cast<Wide>(i);
        return y0 + sy * off;
    }
};

// First i in [0, n] for which the monotone predicate holds (n if none).
template <class Pred>
UWide FirstTrue(UWide n, Pred pred) {
    UWide lo = 0, hi = n;
    while (lo < hi) {
        const UWide mid = lo + (hi - lo) / 2;
        if (pred(mid)) hi = mid; else lo = mid + 1;
    }
    return lo;
}

// The steps [first, last) whose coordinate coord(i), monotone with direction
// dir, lies in [0, size).
template <class Coord>
void VisibleSteps(UWide n, int dir, Wide size, Coord coord, UWide& first, UWide& last) {
    if (dir == 0) {
        const Wide c = coord(0);
        const bool in = c >= 0 && c < size;
        first = 0;
        last = in ? n : 0;
    } else if (dir > 0) {
        first = FirstTrue(n, [&](UWide i) { return coord(i) >= 0; });
        last = FirstTrue(n, [&](UWide i) { return coord(i) >= size; });
    } else {
        first = FirstTrue(n, [&](UWide i) { return coord(i) < size; });
        last = FirstTrue(n, [&](UWide i) { return coord(i) < 0; });
    }
}

// Paints count pixels with the pen from at, one step along the major axis
// each; e is (2 i minor + major) mod 2 major, and its wrap steps the minor axis.
template <class U>
void Walk(Colour* at, U count, U major2, U minor2, U e, std::ptrdiff_t majorStep,
          std::ptrdiff_t minorStep) {
    for (;;) {
        *at = Canvas::PenColour();
        if (--count == 0) return;
        at += majorStep;
        e += minor2;
        if (e >= major2) {
            e -= major2;
            at += minorStep;
        }
    }
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * height > (std::int64_t{1} << 28)) {
        throw std::invalid_argument("canvas size out of range");
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clWhite);
}

Canvas Canvas::WithoutPixels(int width, int height) {
    Canvas canvas(1, 1);
    if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size out of range");
    canvas.width_ = width;
    canvas.height_ = height;
    canvas.pixels_.clear();
    canvas.pixels_.shrink_to_fit();
    return canvas;
}

void Canvas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), clWhite);
    brush_ = clWhite;
    penX_ = 0;
    penY_ = 0;
}

Colour Canvas::Pixel(std::int64_t x, std::int64_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel off the canvas");
    }
    if (pixels_.empty()) throw std::out_of_range("a canvas without pixels");
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Canvas::PutPixel(std::int64_t x, std::int64_t y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

void Canvas::MoveTo(std::int64_t x, std::int64_t y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(std::int64_t x, std::int64_t y) {
    if (pixels_.empty()) {
        penX_ = x;
        penY_ = y;
        return;
    }
    const std::ptrdiff_t w = width_;
    const bool startIn = penX_ >= 0 && penY_ >= 0 && penX_ < width_ && penY_ < height_;
    const bool endIn = x >= 0 && y >= 0 && x < width_ && y < height_;
    if (startIn && endIn) {
        // Every step lies between the ends, so on the canvas: no clipping,
        // and all differences fit in 64 bits.
        const std::int64_t dx = x - penX_, dy = y - penY_;
        const auto adx = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
        const auto ady = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
        const std::ptrdiff_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
        const bool xMajor = adx >= ady;
        const std::uint64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
        if (major > 0) {
            Walk<std::uint64_t>(pixels_.data() + (penY_ * w + penX_), major, 2 * major, 2 * minor,
                                major, xMajor ? sx : sy * w, xMajor ? sy * w : sx);
        }
        penX_ = x;
        penY_ = y;
        return;
    }

    const Wide dx = static_cast<Wide>(x) - penX_;
    const Wide dy = static_cast<Wide>(y) - penY_;
    Segment s{penX_, penY_, Abs(dx), Abs(dy), Sign(dx), Sign(dy), false, 0};
    s.xMajor = s.adx >= s.ady;
    s.n = s.xMajor ? s.adx : s.ady;  // steps 0..n-1: the end pixel is left out

    // Both coordinates are monotone in the step, so the visible steps form one
    // range: clip it by bisection rather than walking off-canvas pixels.
    UWide fx, lx, fy, ly;
    VisibleSteps(s.n, s.sx, width_, [&](UWide i) { return s.X(i); }, fx, lx);
    VisibleSteps(s.n, s.sy, height_, [&](UWide i) { return s.Y(i); }, fy, ly);
    const UWide first = fx > fy ? fx : fy;
    const UWide last = lx < ly ? lx : ly;
    if (first < last) {
        const UWide major = s.n, minor = s.xMajor ? s.ady : s.adx;
        // The minor offset of step i is floor((2 i minor + major) / (2 major)):
        // one division for the first visible step, then sums.
        const UWide r = first * minor % major;
        const UWide e = 2 * r >= major ? 2 * r - major : 2 * r + major;
        const std::ptrdiff_t majorStep = s.xMajor ? s.sx : s.sy * w;
        const std::ptrdiff_t minorStep = s.xMajor ? s.sy * w : s.sx;
        const auto px = static_cast<std::ptrdiff_t>(s.X(first));
        const auto py = static_cast<std::ptrdiff_t>(s.Y(first));
        Colour* at = pixels_.data() + (py * w + px);
        if (major < (UWide{1} << 62)) {
            Walk<std::uint64_t>(at, static_cast<std::uint64_t>(last - first),
                                static_cast<std::uint64_t>(2 * major),
                                static_cast<std::uint64_t>(2 * minor),
                                static_cast<std::uint64_t>(e), majorStep, minorStep);
        } else {
            Walk<UWide>(at, last - first, 2 * major, 2 * minor, e, majorStep, minorStep);
        }
    }
    penX_ = x;
    penY_ = y;
}

}  // namespace tavrim
