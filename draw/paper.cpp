/*
 * Looks a sheet up in a table of portrait sizes, turns it by swapping its sides, and works out the
 * square left between the margins.
 */
#include "draw/paper.h"

#include <algorithm>
#include <utility>

namespace tavrim {

std::optional<PaperPage> NamedPaper(std::string_view name, bool landscape, Real marginMm) {
    static const struct {
        const char* name;
        Real width, height;  // portrait, millimetres
    } papers[] = {{"a3", 297.0L, 420.0L},
                  {"a4", 210.0L, 297.0L},
                  {"a5", 148.0L, 210.0L},
                  {"letter", 215.9L, 279.4L},  // 8.5 x 11 inches
                  {"legal", 215.9L, 355.6L}};  // 8.5 x 14 inches
    for (const auto& p : papers) {
        // The match is exact and case-sensitive, so "A4" finds nothing.
        if (name != p.name) continue;
        PaperPage page{p.width, p.height, marginMm};
        if (landscape) std::swap(page.widthMm, page.heightMm);
        return page;
    }
    return std::nullopt;
}

Real FigureSideMm(const PaperPage& page) {
    // A4 with 10 mm margins gives 210 - 20 = 190, whichever way the page is turned.
    return std::min(page.widthMm, page.heightMm) - 2.0L * page.marginMm;
}

}  // namespace tavrim
