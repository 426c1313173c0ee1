/*
 * Builds the whole SVG document as one string in paint order: background, cells, curves, then
 * leaders and numbers, since later elements cover earlier ones. Strokes and cells are taken from a
 * single arrangement. Their world coordinates pass through PixelX and PixelY, while placed labels
 * are already pixel offsets from the centre and only need the centre added. The overload with a
 * flag fills in a default style and hands over to the other.
 */
#include "draw/svg_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/figure_cells.h"
#include "draw/star_curves.h"
#include "star/constants.h"
#include "star/state.h"

namespace tavrim {

namespace {

std::string Num(Real v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6Lf", v);
    return buf;
}
std::string PixelX(Real sc, Real x) { return Num(sc * (1.0L + x)); }
// World y points up and SVG y down, hence the minus: at sc = 200, y = 0.5 lands at 100, while x =
// 0.5 lands at 300.
std::string PixelY(Real sc, Real y) { return Num(sc * (1.0L - y)); }

std::string ArcTo(Real sc, const Stroke& k, bool mirrored, SvgPoint to) {
    // Flipping y turns the ellipse's angle F into -F; mirroring left to right negates it once
    // more.
    const Real rot = (mirrored ? k.F : 0.0L - k.F) * 180.0L / kPi;
    // Mirroring reverses the direction of travel. The flip of y is only a change of notation, so a
    // counter-clockwise arc still looks counter-clockwise, which SVG writes as sweep flag 0.
    const bool worldCounterClockwise = (k.sweep > 0.0L) != mirrored;
    return " A " + Num(k.R * sc) + " " + Num(k.b * sc) + " " + Num(rot) + " " +
           (std::fabs(k.sweep) > kPi ? "1" : "0") + " " + (worldCounterClockwise ? "0" : "1") + " " +
           PixelX(sc, to.x) + " " + PixelY(sc, to.y);
}

// A number without trailing zeros: "1" for 1, "2.5" for 2.5.
std::string Short(Real v) {
    std::string t = Num(v);
    while (t.back() == '0') t.pop_back();
    // Num always prints a decimal point, so the loop above stops there and zeros of the whole part
    // survive: 10.000000 becomes "10." and then "10".
    if (t.back() == '.') t.pop_back();
    return t;
}

std::string SvgColour(Colour c) {
    char buf[8];
    // The mask keeps the text to seven characters, which with the terminator exactly fill the
    // buffer.
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

}  // namespace

std::string StarSvg(const StarState& st, bool labels) {
    PrintStyle style;
    style.labels = labels;
    return StarSvg(st, style);
}

std::string StarSvg(const StarState& st, const PrintStyle& style) {
    const Real s = static_cast<Real>(st.Scale);
    const Real sc = s;
    // A labelled picture grows a margin that holds its numbers; the figure's
    // coordinates stay those of the picture without one.
    const PictureLabels placed = LabelsOfPicture(st, st.Scale, style, LabelTarget::Svg);
    const int margin = placed.placed.empty() ? 0 : placed.margin;
    const std::string side = std::to_string(2 * st.Scale + 2 * margin);
    // The view box starts at minus the margin, so the figure needs no shifting: scale 200 with
    // margin 30 gives a side of 460 covering -30 to 430.
    const std::string corner = std::to_string(-margin);
    const Real inner = std::fabs(st.B[5]);

    const FigureArrangement arrangement(st);
    // Index 0 stays unused so that line numbers index directly.
    std::vector<Stroke> strokes(19);
    for (int e = 1; e <= 18; ++e) strokes[e] = arrangement.DrawnStroke(st, e);

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + side + "\" height=\"" +
           side + "\" viewBox=\"" + corner + " " + corner + " " + side + " " + side + "\">\n";
    if (!style.transparent) {
        out += "<rect x=\"" + corner + "\" y=\"" + corner + "\" width=\"" + side + "\" height=\"" + side + "\" fill=\"" +
               SvgColour(style.background) + "\"/>\n";
    }
    out += "<g stroke=\"none\">\n";
    // One path per colour: cells that share an edge (a cell and its mirror
    // image on the axis) then show no seam between them.
    const std::vector<FilledCell> cells = FigureCells(st, arrangement, 0.02L / s);
    for (int colour = 1; colour <= 2; ++colour) {
        std::string d;
        for (const FilledCell& cell : cells) {
            // Groups 1 and 3 give colour 1, groups 2 and 4 give colour 2; for group 3, (3 + 1) % 2
            // + 1 = 1.
            if ((cell.group + 1) % 2 + 1 != colour) continue;
            if (!(colour == 1 ? style.fillCells1 : style.fillCells2)) continue;
            d += d.empty() ? "M" : " M";
            for (const SvgPoint& p : cell.face) {
                d += ' ';
                d += PixelX(sc, p.x);
                d += ' ';
                d += PixelY(sc, p.y);
            }
            d += " Z";
        }
        // No path is written when the colour is switched off or has no cells.
        if (d.empty()) continue;
        out += "<path fill=\"" + SvgColour(colour == 1 ? style.cellColour1 : style.cellColour2) + "\" d=\"" + d + "\"/>\n";
    }
    out += "</g>\n<g fill=\"none\" stroke=\"#000000\" stroke-width=\"" + Short(style.lineWidth) +
           "\">\n";
    for (Real r : {1.0L, inner}) {
        out += "<circle cx=\"" + Num(s) + "\" cy=\"" + Num(s) + "\" r=\"" + Num(r * s) + "\"/>\n";
    }
    for (int e = 1; e <= 18; ++e) {
        const Stroke& k = strokes[e];
        const SvgPoint left{0.0L - k.end.x, k.end.y};
        // Both halves start from this same move, which relies on the apex lying on the axis x = 0;
        // repeating it begins a second subpath instead of joining the right end to the left
        // stroke.
        std::string apex = "M ";
        apex += PixelX(sc, k.apex.x) + " " + PixelY(sc, k.apex.y);
        out += "<path d=\"" + apex;
        out += k.arc ? ArcTo(sc, k, false, k.end) : " L " + PixelX(sc, k.end.x) + " " + PixelY(sc, k.end.y);
        out += " " + apex;
        out += k.arc ? ArcTo(sc, k, true, left) : " L " + PixelX(sc, left.x) + " " + PixelY(sc, left.y);
        out += "\"/>\n";
    }
    out += "</g>\n";
    if (!placed.placed.empty()) {
        // Leaders from the points to the numbers moved away from them, then
        // the numbers centred in their boxes on a white halo.
        const Real size = placed.fontSize;
        auto colour = [&](const PlacedLabel& p) { return SvgColour(p.label.line ? style.lineLabelColour : clBlack); };
        std::string leaders;
        for (const PlacedLabel& p : placed.placed) {
            if (!p.leader) continue;
            const SvgPoint end = p.LeaderEnd();
            // Anchors and leader ends already have y pointing down, so they are added to the
            // centre without the flip PixelY makes.
            leaders += "<line x1=\"" + Num(s + p.anchor.x) + "\" y1=\"" + Num(s + p.anchor.y) + "\" x2=\"" +
                       Num(s + end.x) + "\" y2=\"" + Num(s + end.y) + "\" stroke=\"" + colour(p) + "\"/>\n";
            if (!p.label.line) {
                leaders += "<circle cx=\"" + Num(s + p.anchor.x) + "\" cy=\"" + Num(s + p.anchor.y) + "\" r=\"" +
                           Num(kDotRadius * size) + "\" fill=\"" + colour(p) + "\" stroke=\"none\"/>\n";
            }
        }
        if (!leaders.empty()) {
            out += "<g stroke-width=\"" + Num(kLeaderWidth * size) + "\" stroke-linecap=\"round\">\n" + leaders +
                   "</g>\n";
        }
        // Painting the stroke before the fill keeps the white halo behind the digits; in the
        // default order it would cover their edges.
        out += "<g font-family=\"DejaVu Sans, sans-serif\" font-weight=\"bold\" font-size=\"" + Num(size) +
               "\" stroke=\"#ffffff\" stroke-width=\"" + Num(kHaloWidth * size) +
               "\" stroke-linejoin=\"round\" paint-order=\"stroke\" text-anchor=\"middle\">\n";
        for (const PlacedLabel& p : placed.placed) {
            const SvgPoint c = p.box.Centre();
            // SVG places text by its baseline, so half the digit height is added to bring the
            // digits' middle to the box's centre; the anchor setting handles only the horizontal.
            out += "<text x=\"" + Num(s + c.x) + "\" y=\"" + Num(s + c.y + kDigitHeight * size / 2.0L) +
                   "\" fill=\"" + colour(p) + "\">" + p.text + "</text>\n";
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace tavrim
