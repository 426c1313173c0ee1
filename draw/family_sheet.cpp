/*
 * Lays a list of Stars out on PDF pages and draws them with cairo, in points with y growing
 * downward. WriteFamilySheet splits the list into pages, titles each one, then places either one
 * Star with its caption and table or a grid of captioned pictures. One cairo context serves all
 * pages and keeps its font and colour between calls, so each block of text sets its own first. An
 * empty list still gives one page, without pictures.
 */
#include "draw/family_sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "draw/pdf_file.h"

namespace tavrim {

namespace {

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Text lines centred under x, the first baseline at y.
void CentredLines(cairo_t* cr, const std::vector<std::string>& lines, double x, double y, double leading) {
    for (const std::string& line : lines) {
        // The width is measured in the context's current font, so the caller must select font and
        // size before the call.
        cairo_text_extents_t ext;
        cairo_text_extents(cr, line.c_str(), &ext);
        cairo_move_to(cr, x - ext.x_advance / 2.0, y);
        cairo_show_text(cr, line.c_str());
        y += leading;
    }
}

void Title(cairo_t* cr, const SheetLayout& layout, double margin, int page, int pages) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11.0);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    std::string text = layout.title;
    if (pages > 1) {
        // Two ints of at most 11 characters each, four more characters and the terminator fit in
        // 48.
        char count[48];
        std::snprintf(count, sizeof count, " (%d/%d)", page, pages);
        text.append(count);
    }
    cairo_move_to(cr, margin, margin + 11.0);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

void WriteFamilySheet(const std::vector<SheetStar>& stars, int scale, const PrintStyle& style,
                      const SheetLayout& layout, ByteSink& sink) {
    const double width = MmToPoints(layout.paper.widthMm), height = MmToPoints(layout.paper.heightMm);
    const double margin = MmToPoints(layout.paper.marginMm);
    PdfFile pdf(sink, width, height);
    {
        // The inner block destroys the context, and with it its hold on the surface, before Finish
        // runs.
        Context owner(cairo_create(pdf.Surface()), cairo_destroy);
        cairo_t* cr = owner.get();
        // A copy, so that dropping the paper leaves the caller's style alone; the layout's paper
        // sets the page here.
        PrintStyle picture = style;
        picture.paper.reset();
        const double titleRoom = 20.0;  // points under the top margin for the page's title
        const double top = margin + titleRoom;
        const double roomW = width - 2.0 * margin, roomH = height - margin - top;
        const int perPage = layout.starPerPage ? 1 : layout.columns * layout.rows;
        // Rounds up: 25 Stars at 12 per page give (25 + 11) / 12 = 3 pages.
        const int pages = std::max(1, static_cast<int>((stars.size() + perPage - 1) / perPage));
        for (int page = 0; page < pages; ++page) {
            Title(cr, layout, margin, page + 1, pages);
            if (layout.starPerPage && !stars.empty()) {
                const SheetStar& s = stars[page];
                // The picture across the page's width (at most half its height),
                // the caption under it, the table below in columns.
                const double side = std::min(roomW, roomH * 0.5);
                PaintStarInSquare(cr, s.state, scale, picture, margin + (roomW - side) / 2.0, top, side);
                cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                cairo_set_font_size(cr, 10.0);
                cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
                CentredLines(cr, s.caption, width / 2.0, top + side + 14.0, 12.0);
                // Two caption lines put the table 14 + 24 + 6 = 44 points below the picture.
                const double tableTop = top + side + 14.0 + 12.0 * static_cast<double>(s.caption.size()) + 6.0;
                cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                const double leading = 8.2;
                const int perColumn = std::max(1, static_cast<int>((height - margin - tableTop) / leading));
                const int columns = std::max(1, static_cast<int>((s.table.size() + perColumn - 1) / perColumn));
                // The size is 1/25 of the column's width, at most 7: 480 points in 3 columns give
                // 6.4.
                cairo_set_font_size(cr, std::min(7.0, roomW / columns / 40.0 * 1.6));
                for (std::size_t r = 0; r < s.table.size(); ++r) {
                    // Fills column by column: with 40 rows to a column, r = 85 lands in column 2,
                    // row 5.
                    const int column = static_cast<int>(r) / perColumn, row = static_cast<int>(r) % perColumn;
                    cairo_move_to(cr, margin + column * roomW / columns, tableTop + leading * (row + 1));
                    cairo_show_text(cr, s.table[r].c_str());
                }
            } else {
                const double cellW = roomW / layout.columns, cellH = roomH / layout.rows;
                const double captionRoom = 3.0 * 9.0 + 4.0;
                // Leaves room for three caption lines: a cell of 160 x 180 gives min(154, 143) =
                // 143. The floor of 1 keeps the side positive in tiny cells.
                const double side = std::max(1.0, std::min(cellW - 6.0, cellH - captionRoom - 6.0));
                for (int k = 0; k < perPage; ++k) {
                    const std::size_t i = static_cast<std::size_t>(page) * perPage + k;
                    if (i >= stars.size()) break;
                    const double x = margin + (k % layout.columns) * cellW, y = top + (k / layout.columns) * cellH;
                    PaintStarInSquare(cr, stars[i].state, scale, picture, x + (cellW - side) / 2.0, y, side);
                    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                    cairo_set_font_size(cr, 7.0);
                    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
                    CentredLines(cr, stars[i].caption, x + cellW / 2.0, y + side + 9.0, 9.0);
                }
            }
            cairo_show_page(cr);
        }
        // A cairo context keeps its first error, so one check after the loop covers every page.
        pdf.Check(cairo_status(cr));
    }
    pdf.Finish();
}

}  // namespace tavrim
