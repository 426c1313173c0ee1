// Ellipse and Rectangle. Both work row by row over the visible rows only, so
// boxes of any size cost at most one pass over the canvas.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "draw/canvas.h"

namespace tavrim {

namespace {

using Wide = __int128;
using UWide = unsigned __int128;

struct Box {
    Wide x1, y1, x2, y2;  // pixels x1..x2-1, y1..y2-1
    bool Empty() const { return x1 >= x2 || y1 >= y2; }
};

Box Normalised(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return Box{std::min<Wide>(x1, x2), std::min<Wide>(y1, y2), std::max<Wide>(x1, x2),
               std::max<Wide>(y1, y2)};
}

struct Span {
    Wide lo = 1, hi = 0;  // empty unless lo <= hi
    bool Contains(Wide x) const { return lo <= x && x <= hi; }
};

// The pixels of the ellipse's inside on one row: those whose centre lies
// within the ellipse that touches the box's outer edges. In doubled units
// about the box centre, X = 2x - (x1 + x2 - 1) and Y likewise, a pixel is
// inside when X^2 h^2 + Y^2 w^2 <= w^2 h^2.
class EllipseRows {
public:
    explicit EllipseRows(const Box& b)
        : box_(b), w_(static_cast<UWide>(b.x2 - b.x1)), h_(static_cast<UWide>(b.y2 - b.y1)),
          exact_(w_ <= (UWide{1} << 31) && h_ <= (UWide{1} << 31)) {}

    Span At(Wide y) const {
        Span s;
        if (y < box_.y1 || y >= box_.y2) return s;
        const Wide Y = 2 * y - (box_.y1 + box_.y2 - 1);
        const UWide ay = static_cast<UWide>(Y < 0 ? -Y : Y);
        UWide x = exact_ ? ExactHalfWidth(static_cast<std::uint64_t>(ay)) : Estimate(ay);
        // X has the parity of w - 1, since x1 + x2 - 1 = 2 x1 + w - 1.
        if ((x & 1) != ((w_ - 1) & 1)) {
            if (x == 0) return s;
            --x;
        }
        const Wide centre = box_.x1 + box_.x2 - 1;
        s.lo = (centre - static_cast<Wide>(x)) / 2;
        s.hi = (centre + static_cast<Wide>(x)) / 2;
        return s;
    }

    // The largest x <= w with x^2 h^2 <= w^2 (h^2 - ay^2), found from a
    // rough root: with w, h <= 2^31 every product fits in 128 bits.
    UWide ExactHalfWidth(std::uint64_t ay) const {
        const auto w = static_cast<std::uint64_t>(w_), h = static_cast<std::uint64_t>(h_);
        const UWide rhs = static_cast<UWide>(w * w) * ((h - ay) * (h + ay));
        const UWide hh = h * h;
        long double root = std::floor(static_cast<long double>(w) *
                                      std::sqrt(static_cast<long double>((h - ay) * (h + ay))) /
                                      static_cast<long double>(h));
        if (!(root >= 0.0L)) root = 0.0L;
        std::uint64_t x = root > static_cast<long double>(w) ? w : static_cast<std::uint64_t>(root);
        while (x > 0 && static_cast<UWide>(x * x) * hh > rhs) --x;
        while (x < w && static_cast<UWide>((x + 1) * (x + 1)) * hh <= rhs) ++x;
        return x;
    }

    // Beyond 2^31 the rounded root itself.
    UWide Estimate(UWide ay) const {
        const long double wl = static_cast<long double>(w_);
        const long double hl = static_cast<long double>(h_);
        const long double d = static_cast<long double>(h_ - ay) * static_cast<long double>(h_ + ay);
        long double estimate = std::floor(wl * std::sqrt(d) / hl);
        if (!(estimate >= 0.0L)) estimate = 0.0L;
        if (estimate > wl) estimate = wl;
        return static_cast<UWide>(estimate);
    }

    Box box_;
    UWide w_, h_;
    bool exact_;
};

}  // namespace

void Canvas::Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    if (pixels_.empty()) return;
    const Box b = Normalised(x1, y1, x2, y2);
    if (b.Empty()) return;
    const EllipseRows rows(b);
    const Wide top = std::max<Wide>(b.y1, 0);
    const Wide bottom = std::min<Wide>(b.y2, height_);
    if (top >= bottom) return;
    const Wide right = width_ - 1;
    // Paints [from, to] of row y, clipped to the canvas, with one colour.
    auto paint = [&](Colour* row, Wide from, Wide to, Colour colour) {
        from = std::max<Wide>(from, 0);
        to = std::min<Wide>(to, right);
        if (from <= to) std::fill(row + static_cast<std::ptrdiff_t>(from),
                                  row + static_cast<std::ptrdiff_t>(to) + 1, colour);
    };
    // The outline is every inside pixel with a 4-neighbour outside, so the
    // inside proper is closed off for a 4-connected fill: on each row the
    // brush takes the pixels inside the rows above and below too, but the ends.
    Span above = rows.At(top - 1), here = rows.At(top);
    for (Wide y = top; y < bottom; ++y) {
        const Span below = rows.At(y + 1);
        if (here.lo <= here.hi) {
            Colour* row = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
            const Wide in = std::max({here.lo + 1, above.lo, below.lo});
            const Wide out = std::min({here.hi - 1, above.hi, below.hi});
            if (in <= out) {
                paint(row, here.lo, in - 1, PenColour());
                paint(row, in, out, brush_);
                paint(row, out + 1, here.hi, PenColour());
            } else {
                paint(row, here.lo, here.hi, PenColour());
            }
        }
        above = here;
        here = below;
    }
}

void Canvas::Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    if (pixels_.empty()) return;
    const Box b = Normalised(x1, y1, x2, y2);
    if (b.Empty()) return;
    const Wide top = std::max<Wide>(b.y1, 0);
    const Wide bottom = std::min<Wide>(b.y2, height_);
    const Wide from = std::max<Wide>(b.x1, 0);
    const Wide to = std::min<Wide>(b.x2, width_);
    if (top >= bottom || from >= to) return;
    const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(to);
    for (Wide y = top; y < bottom; ++y) {
        Colour* row = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        if (y == b.y1 || y == b.y2 - 1) {
            std::fill(row + f, row + t, PenColour());
            continue;
        }
        std::fill(row + f, row + t, brush_);
        if (b.x1 == from) row[f] = PenColour();
        if (b.x2 == to) row[t - 1] = PenColour();
    }
}

}  // namespace tavrim
