#include "draw/vector_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "draw/figure_cells.h"
#include "draw/pdf_file.h"
#include "draw/png_writer.h"
#include "draw/star_curves.h"
#include "draw/star_labels.h"
#include "star/constants.h"

namespace tavrim {

namespace {

// cairo works in doubles: every coordinate is converted once, at the call,
// after the geometry has been computed in extended precision.
double D(Real v) { return static_cast<double>(v); }


void SetColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, (c >> 16 & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

struct Frame {
    Real scale, origin;  // pixels per unit; pixel of the world's origin on both axes
    double X(Real x) const { return D(origin + scale * x); }
    double Y(Real y) const { return D(origin - scale * y); }
};

// The right stroke, or its mirror image in the vertical axis, as a new
// sub-path: a segment, or the arc of the line's ellipse (semi-axes R along
// the direction F and b across it) from the apex through the stroke's span.
void StrokePath(cairo_t* cr, const Frame& f, const Stroke& k, bool mirrored) {
    const Real sx = mirrored ? -1.0L : 1.0L;
    cairo_new_sub_path(cr);
    if (!k.arc) {
        cairo_move_to(cr, f.X(sx * k.apex.x), f.Y(k.apex.y));
        cairo_line_to(cr, f.X(sx * k.end.x), f.Y(k.end.y));
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, D(f.origin), D(f.origin));
    cairo_scale(cr, D(f.scale * sx), D(0.0L - f.scale));
    cairo_rotate(cr, D(k.F));
    cairo_scale(cr, D(k.R), D(k.b));
    if (k.sweep >= 0.0L) {
        cairo_arc(cr, 0.0, 0.0, 1.0, D(k.theta0), D(k.theta0 + k.sweep));
    } else {
        cairo_arc_negative(cr, 0.0, 0.0, 1.0, D(k.theta0), D(k.theta0 + k.sweep));
    }
    cairo_restore(cr);  // the path stays; the stroke's width is in pixels again
}

// The numbers, each centred in its box on a white halo from the glyphs'
// outlines, the glyphs themselves as text (a PDF keeps them searchable);
// under them the leaders from the named points to the boxes moved away.
void PaintLabels(cairo_t* cr, const Frame& f, const PictureLabels& labels, const PrintStyle& style) {
    if (labels.placed.empty()) return;
    const Real size = labels.fontSize;
    const Real o = f.origin;
    cairo_new_path(cr);
    cairo_set_line_width(cr, D(kLeaderWidth * size));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const PlacedLabel& p : labels.placed) {
        if (!p.leader) continue;
        const SvgPoint end = p.LeaderEnd();
        SetColour(cr, p.label.line ? style.lineLabelColour : clBlack);
        cairo_move_to(cr, D(o + p.anchor.x), D(o + p.anchor.y));
        cairo_line_to(cr, D(o + end.x), D(o + end.y));
        cairo_stroke(cr);
        if (!p.label.line) {
            cairo_arc(cr, D(o + p.anchor.x), D(o + p.anchor.y), D(kDotRadius * size), 0.0, D(2.0L * kPi));
            cairo_fill(cr);
        }
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, D(size));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const PlacedLabel& p : labels.placed) {
        const SvgPoint c = p.box.Centre();
        const Real x = o + c.x - kDigitAdvance * size * static_cast<Real>(p.text.size()) / 2.0L;
        const Real baseline = o + c.y + kDigitHeight * size / 2.0L;
        cairo_new_path(cr);
        cairo_move_to(cr, D(x), D(baseline));
        cairo_text_path(cr, p.text.c_str());
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_set_line_width(cr, D(kHaloWidth * size));
        cairo_stroke(cr);
        cairo_move_to(cr, D(x), D(baseline));
        SetColour(cr, p.label.line ? style.lineLabelColour : clBlack);
        cairo_show_text(cr, p.text.c_str());
        cairo_new_path(cr);
    }
}

// Draws the whole picture in pixel units onto `cr`, whose user space is
// the picture's pixels.
void PaintStar(cairo_t* cr, const StarState& st, int scale, const PrintStyle& style, const PictureLabels& labels) {
    const Real s = static_cast<Real>(scale);
    const Frame f{s, s + static_cast<Real>(labels.margin)};
    const double side = 2 * scale + 2 * labels.margin;
    if (!style.transparent && !style.paper) {
        SetColour(cr, style.background);
        cairo_rectangle(cr, 0.0, 0.0, side, side);
        cairo_fill(cr);
    }
    // The cells, one path per colour so that cells sharing an edge show no
    // seam between them.
    const FigureArrangement arrangement(st);
    const std::vector<FilledCell> cells = FigureCells(st, arrangement, 0.02L / s);
    for (int colour = 1; colour <= 2; ++colour) {
        if (!(colour == 1 ? style.fillCells1 : style.fillCells2)) continue;
        cairo_new_path(cr);
        for (const FilledCell& cell : cells) {
            if ((cell.group + 1) % 2 + 1 != colour) continue;
            cairo_new_sub_path(cr);
            for (const SvgPoint& p : cell.face) cairo_line_to(cr, f.X(p.x), f.Y(p.y));
            cairo_close_path(cr);
        }
        SetColour(cr, colour == 1 ? style.cellColour1 : style.cellColour2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    // The outlines in black: the two circles and both strokes of every line.
    cairo_new_path(cr);
    for (Real r : {1.0L, std::fabs(st.B[5])}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, D(f.origin), D(f.origin), D(r * s), 0.0, D(2.0L * kPi));
    }
    for (int e = 1; e <= 18; ++e) {
        const Stroke k = arrangement.DrawnStroke(st, e);
        StrokePath(cr, f, k, false);
        StrokePath(cr, f, k, true);
    }
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_line_width(cr, D(style.lineWidth));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    PaintLabels(cr, f, labels, style);
}

// A page of width x height units: its background, then the user space
// moved and scaled so that the picture's `side` pixels fill the largest
// square inside the margins, centred.
void PaintPage(cairo_t* cr, double width, double height, double margin, int side, const PrintStyle& style) {
    if (!style.transparent) {
        SetColour(cr, style.background);
        cairo_rectangle(cr, 0.0, 0.0, width, height);
        cairo_fill(cr);
    }
    const double room = std::fmin(width, height) - 2.0 * margin;
    const double k = room / side;
    cairo_translate(cr, (width - room) / 2.0, (height - room) / 2.0);
    cairo_scale(cr, k, k);
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void Check(cairo_status_t status, const std::string& path) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw VectorWriteError(path + ": cannot write: " + cairo_status_to_string(status));
    }
}

}  // namespace

LabelLook VectorLabelLook(Real fontSize) {
    return {kDigitAdvance * fontSize, kDigitHeight * fontSize, kLabelPadding * fontSize, kLabelGap * fontSize,
            kLabelApart * fontSize};
}

std::vector<StarLabel> ChosenLabels(const StarState& st, const PrintStyle& style) {
    std::vector<StarLabel> chosen;
    if (!style.labels) return chosen;
    for (const StarLabel& l : StarLabels(st)) {
        if (l.line ? style.lineLabels : style.pointLabels) chosen.push_back(l);
    }
    return chosen;
}

namespace {

// The labels laid out for a picture where one typographic point is
// pixelsPerPoint(side) of its pixels, `side` being the picture's side. The
// margin grows to hold the boxes; the size follows the side where the page
// scales the picture, so the layout is made again until the margin stays.
// A frame of fixed size keeps its margin and the boxes stay inside it.
PictureLabels LayOutPicture(const StarState& st, int scale, const PrintStyle& style,
                            const std::function<Real(int)>& pixelsPerPoint, bool fixedSide) {
    PictureLabels out;
    out.margin = PrintMargin(style);
    const std::vector<StarLabel> chosen = ChosenLabels(st, style);
    if (chosen.empty()) return out;
    const Real s = static_cast<Real>(scale);
    const Real half = s + static_cast<Real>(out.margin);
    std::optional<LabelBox> within;
    if (fixedSide) within = LabelBox{-half, -half, half, half};
    for (int pass = 0; pass < 4; ++pass) {
        out.fontSize = style.labelPoints * pixelsPerPoint(2 * scale + 2 * out.margin);
        out.placed = LayOutLabels(chosen, s, VectorLabelLook(out.fontSize), within);
        if (fixedSide) break;
        const int margin = std::max(PrintMargin(style), static_cast<int>(std::ceil(D(LabelReach(out.placed, s)))) + 1);
        if (margin == out.margin) break;
        out.margin = margin;
    }
    return out;
}

}  // namespace

PictureLabels LabelsOfPicture(const StarState& st, int scale, const PrintStyle& style, LabelTarget target) {
    std::function<Real(int)> pixelsPerPoint;
    const Real dpi = static_cast<Real>(style.dpi);
    if (target == LabelTarget::Svg) {
        pixelsPerPoint = [](int) { return 4.0L / 3.0L; };
    } else if (target == LabelTarget::Pdf && style.paper) {
        const Real w = static_cast<Real>(MmToPoints(style.paper->widthMm));
        const Real h = static_cast<Real>(MmToPoints(style.paper->heightMm));
        const Real room = std::min(w, h) - 2.0L * static_cast<Real>(MmToPoints(style.paper->marginMm));
        pixelsPerPoint = [room](int side) { return static_cast<Real>(side) / room; };
    } else if (target == LabelTarget::Pdf) {
        pixelsPerPoint = [dpi](int) { return dpi > 0.0L ? dpi / 72.0L : 1.0L; };
    } else if (style.paper) {
        const int pageDpi = style.dpi > 0 ? style.dpi : kPaperPngDpi;
        const Real w = std::round(static_cast<Real>(MmToPixels(style.paper->widthMm, pageDpi)));
        const Real h = std::round(static_cast<Real>(MmToPixels(style.paper->heightMm, pageDpi)));
        const Real room = std::min(w, h) - 2.0L * static_cast<Real>(MmToPixels(style.paper->marginMm, pageDpi));
        pixelsPerPoint = [room, pageDpi](int side) {
            return static_cast<Real>(pageDpi) / 72.0L * static_cast<Real>(side) / room;
        };
    } else {
        // Without a resolution the picture stands for the figure at 200
        // pixels per unit on a 96-dpi screen, so its numbers grow with it.
        const Real s = static_cast<Real>(scale);
        pixelsPerPoint = [dpi, s](int) { return dpi > 0.0L ? dpi / 72.0L : 4.0L / 3.0L * std::max(1.0L, s / 200.0L); };
    }
    return LayOutPicture(st, scale, style, pixelsPerPoint, false);
}

void PaintStarInSquare(cairo_t* cr, const StarState& st, int scale, const PrintStyle& style, double x, double y,
                       double side) {
    // The square is `side` points of a page.
    const PictureLabels labels = LayOutPicture(
        st, scale, style, [side](int pictureSide) { return static_cast<Real>(pictureSide) / static_cast<Real>(side); },
        false);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double k = side / (2 * scale + 2 * labels.margin);
    cairo_scale(cr, k, k);
    PaintStar(cr, st, scale, style, labels);
    cairo_restore(cr);
}

int PrintMargin(const PrintStyle& style) { return static_cast<int>(std::ceil(D(style.lineWidth) / 2.0)); }

int PrintSide(int scale, const PrintStyle& style) { return 2 * scale + 2 * PrintMargin(style); }

void WriteStarPdf(const StarState& st, int scale, const PrintStyle& style, ByteSink& sink) {
    const std::string& path = sink.Name();
    const PictureLabels labels = LabelsOfPicture(st, scale, style, LabelTarget::Pdf);
    const int side = 2 * scale + 2 * labels.margin;
    const double pointsPerPixel = style.dpi > 0 ? 72.0 / style.dpi : 1.0;
    double width = side * pointsPerPixel, height = width;
    if (style.paper) {
        width = MmToPoints(style.paper->widthMm);
        height = MmToPoints(style.paper->heightMm);
    }
    // A failed write keeps the system's reason ("Read-only file system").
    PdfFile pdf(sink, width, height);
    {
        Context cr(cairo_create(pdf.Surface()), cairo_destroy);
        if (style.paper) {
            PaintPage(cr.get(), width, height, MmToPoints(style.paper->marginMm), side, style);
        } else {
            cairo_scale(cr.get(), pointsPerPixel, pointsPerPixel);
        }
        PaintStar(cr.get(), st, scale, style, labels);
        Check(cairo_status(cr.get()), path);
    }
    pdf.Finish();
}

namespace {

// The picture drawn onto an image surface of width x height pixels: the
// bare figure, or the figure on its page.
Surface PaintImage(const StarState& st, int scale, const PrintStyle& style, const PictureLabels& labels, int width,
                   int height, const std::string& path) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    Check(cairo_surface_status(surface.get()), path);
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        if (style.paper) {
            const int dpi = style.dpi > 0 ? style.dpi : kPaperPngDpi;
            PaintPage(cr.get(), width, height, MmToPixels(style.paper->marginMm, dpi), 2 * scale + 2 * labels.margin,
                      style);
        }
        PaintStar(cr.get(), st, scale, style, labels);
        Check(cairo_status(cr.get()), path);
    }
    cairo_surface_flush(surface.get());
    return surface;
}
// One row of cairo's native-endian 32-bit words with premultiplied alpha
// as 8-bit RGB or RGBA.
void UnpremultiplyRow(const unsigned char* data, int width, bool alpha, unsigned char* row) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(data);
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = from[x];
        const unsigned a = p >> 24;
        unsigned rgb[3] = {p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF};
        if (a != 0 && a != 255) {
            for (unsigned& c : rgb) c = (c * 255 + a / 2) / a;
        }
        unsigned char* out = row + x * (alpha ? 4 : 3);
        for (int i = 0; i < 3; ++i) out[i] = static_cast<unsigned char>(rgb[i]);
        if (alpha) out[3] = static_cast<unsigned char>(a);
    }
}

}  // namespace

void WriteStarPrintPng(const StarState& st, int scale, const PrintStyle& style, ByteSink& sink) {
    const std::string& path = sink.Name();
    const PictureLabels labels = LabelsOfPicture(st, scale, style, LabelTarget::Png);
    int width = 2 * scale + 2 * labels.margin, height = width;
    if (style.paper) {
        const int dpi = style.dpi > 0 ? style.dpi : kPaperPngDpi;
        width = static_cast<int>(std::lround(MmToPixels(style.paper->widthMm, dpi)));
        height = static_cast<int>(std::lround(MmToPixels(style.paper->heightMm, dpi)));
    }
    const Surface surface = PaintImage(st, scale, style, labels, width, height, path);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    WritePngRows(sink, width, height, style.transparent, style.paper && style.dpi == 0 ? kPaperPngDpi : style.dpi,
                 [&](int y, unsigned char* row) {
                     UnpremultiplyRow(data + static_cast<std::ptrdiff_t>(y) * stride, width, style.transparent, row);
                 });
}

std::vector<unsigned char> StarPrintRgba(const StarState& st, int scale, const PrintStyle& style) {
    PrintStyle bare = style;
    bare.paper.reset();
    // Every frame of an animation has the same size: the labels stay inside it.
    const Real s = static_cast<Real>(scale);
    const PictureLabels labels = LayOutPicture(
        st, scale, bare, [s](int) { return 4.0L / 3.0L * std::max(1.0L, s / 200.0L); }, true);
    const int side = PrintSide(scale, bare);
    const Surface surface = PaintImage(st, scale, bare, labels, side, side, "frame");
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        UnpremultiplyRow(data + static_cast<std::ptrdiff_t>(y) * stride, side, true,
                         rgba.data() + static_cast<std::size_t>(y) * side * 4);
    }
    return rgba;
}

}  // namespace tavrim
