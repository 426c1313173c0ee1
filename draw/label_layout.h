// Where each number of a labelled picture goes: a box near the point or line
// it names, clear of every other box and of the other named points, with a
// thin leader from the point where the box had to move away. One layout for
// the raster, the SVG, the PDF, the print-style PNG and the explorer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "draw/star_labels.h"
#include "star/reals.h"

namespace tavrim {

// A rectangle in the layout's pixels: the figure's centre at (0, 0), x to
// the right and y downward, `scale` pixels per unit.
struct LabelBox {
    Real left, top, right, bottom;
    Real Width() const { return right - left; }
    Real Height() const { return bottom - top; }
    SvgPoint Centre() const { return {(left + right) / 2.0L, (top + bottom) / 2.0L}; }
    // Shares more than an edge with `o`.
    bool Overlaps(const LabelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Inside(const LabelBox& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};

// The size of a label's box in the layout's pixels: `digits` digits of
// digitWidth each and digitHeight high, with `padding` on every side (the
// halo), its nearest edge at least `gap` from the point it names and at
// least `apart` from every other box, so that numbers never run together.
struct LabelLook {
    Real digitWidth;
    Real digitHeight;
    Real padding;
    Real gap;
    Real apart;
};

struct PlacedLabel {
    StarLabel label;
    std::string text;  // the number
    SvgPoint anchor;   // the named point in the layout's pixels
    LabelBox box;      // the label with its halo
    bool leader;       // a line from the anchor to LeaderEnd is drawn
    // The point of the box nearest the anchor.
    SvgPoint LeaderEnd() const;
};

// Lays `labels` out at `scale` pixels per unit. Every box stays inside
// `within` where one is given (a picture of fixed size); else the boxes go
// where they fit best and the picture's margin grows to hold them. The
// result is in the order of `labels` and depends on nothing else.
std::vector<PlacedLabel> LayOutLabels(const std::vector<StarLabel>& labels, Real scale, const LabelLook& look,
                                      const std::optional<LabelBox>& within = std::nullopt);

// How far the boxes reach beyond the figure's square of half-side `scale`
// (0 when they stay inside it).
Real LabelReach(const std::vector<PlacedLabel>& placed, Real scale);

}  // namespace tavrim
