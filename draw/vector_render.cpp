#include "draw/vector_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "draw/png_writer.h"
#include "draw/replacing_file.h"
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

// A label centred on (x, y), or with its baseline starting there; one that
// would leave the picture on the right goes to the left of the point.
void Label(cairo_t* cr, const std::string& text, double x, double y, bool centred, Colour colour, double halo,
           double side) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (centred) {
        x -= ext.x_bearing + ext.width / 2.0;
        y -= ext.y_bearing + ext.height / 2.0;
    } else if (x + ext.x_advance + halo > side) {
        x -= ext.x_advance + 2.0 * halo;
    }
    // The halo from the glyphs' outlines, the glyphs themselves as text (a
    // PDF keeps them searchable).
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_set_line_width(cr, halo);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y);
    SetColour(cr, colour);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);
}

// Draws the whole picture in pixel units onto `cr`, whose user space is
// the picture's pixels.
void PaintStar(cairo_t* cr, const StarState& st, int scale, const PrintStyle& style) {
    const Real s = static_cast<Real>(scale);
    const Frame f{s, s + static_cast<Real>(PrintMargin(style))};
    const double side = PrintSide(scale, style);
    if (!style.transparent) {
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_rectangle(cr, 0.0, 0.0, side, side);
        cairo_fill(cr);
    }
    // The cells: the faces of the arrangement the SVG picture fills too.
    const Arrangement arrangement = StarArrangement(st, s);
    for (const FilledCell& cell : StarCells(st, arrangement, scale)) {
        cairo_new_path(cr);
        for (const SvgPoint& p : cell.face) cairo_line_to(cr, f.X(p.x), f.Y(p.y));
        cairo_close_path(cr);
        SetColour(cr, cell.group % 2 == 1 ? style.cellColour1 : style.cellColour2);
        cairo_fill(cr);
    }
    // The outlines in black: the two circles and both strokes of every line.
    cairo_new_path(cr);
    for (Real r : {1.0L, std::fabs(st.B[5])}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, D(f.origin), D(f.origin), D(r * s), 0.0, D(2.0L * kPi));
    }
    for (int e = 1; e <= 18; ++e) {
        const Stroke k = StrokeOf(st, e);
        StrokePath(cr, f, k, false);
        StrokePath(cr, f, k, true);
    }
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_line_width(cr, D(style.lineWidth));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (!style.labels) return;
    // Cairo's own text with the system's sans-serif font: the print picture
    // is meant to be read, at any size.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const double size = std::fmax(7.0, 0.045 * scale);
    cairo_set_font_size(cr, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const StarLabel& label : StarLabels(st)) {
        const std::string text = std::to_string(label.number);
        const double x = f.X(label.at.x), y = f.Y(label.at.y);
        if (label.line) {
            Label(cr, text, x, y, true, 0x007000, size / 4.0, side);
        } else {
            Label(cr, text, x + size / 4.0, y - size / 4.0, false, clBlack, size / 4.0, side);
        }
    }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void Check(cairo_status_t status, const std::string& path) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw VectorWriteError(path + ": cannot write: " + cairo_status_to_string(status));
    }
}

}  // namespace

int PrintMargin(const PrintStyle& style) { return static_cast<int>(std::ceil(D(style.lineWidth) / 2.0)); }

int PrintSide(int scale, const PrintStyle& style) { return 2 * scale + 2 * PrintMargin(style); }

namespace {

// The PDF's bytes go through a ReplacingFile: whole or not at all, and a
// failed write keeps the system's reason ("Read-only file system").
struct PdfTarget {
    ReplacingFile file;
    int error = 0;
};

cairo_status_t WritePdfBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* target = static_cast<PdfTarget*>(closure);
    if (target->error == 0) target->error = target->file.Write({reinterpret_cast<const char*>(data), length});
    return target->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void CheckWritten(int error, const std::string& path) {
    if (error != 0) throw VectorWriteError(path + ": cannot write: " + std::strerror(error));
}

}  // namespace

void WriteStarPdf(const StarState& st, int scale, const PrintStyle& style, const std::string& path) {
    const int side = PrintSide(scale, style);
    const double pointsPerPixel = style.dpi > 0 ? 72.0 / style.dpi : 1.0;
    PdfTarget target;
    CheckWritten(target.file.Open(path), path);
    Surface surface(cairo_pdf_surface_create_for_stream(WritePdfBytes, &target, side * pointsPerPixel,
                                                        side * pointsPerPixel),
                    cairo_surface_destroy);
    Check(cairo_surface_status(surface.get()), path);
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        cairo_scale(cr.get(), pointsPerPixel, pointsPerPixel);
        PaintStar(cr.get(), st, scale, style);
        Check(cairo_status(cr.get()), path);
    }
    cairo_surface_finish(surface.get());  // writes the file
    CheckWritten(target.error, path);
    Check(cairo_surface_status(surface.get()), path);
    CheckWritten(target.file.Commit(), path);
}

void WriteStarPrintPng(const StarState& st, int scale, const PrintStyle& style, const std::string& path) {
    const int side = PrintSide(scale, style);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side), cairo_surface_destroy);
    Check(cairo_surface_status(surface.get()), path);
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        PaintStar(cr.get(), st, scale, style);
        Check(cairo_status(cr.get()), path);
    }
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const bool alpha = style.transparent;
    // cairo keeps native-endian 32-bit words with premultiplied alpha.
    WritePngRows(path, side, side, alpha, style.dpi, [&](int y, unsigned char* row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < side; ++x) {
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
    });
}

}  // namespace tavrim
