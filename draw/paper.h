// Paper sizes for printed pictures: the page, its orientation and margins.
#pragma once

#include <optional>
#include <string_view>

#include "star/reals.h"

namespace tavrim {

// A page in millimetres, already turned when landscape, and its margin on
// every side.
struct PaperPage {
    Real widthMm = 0.0L, heightMm = 0.0L;
    Real marginMm = 0.0L;
};

inline constexpr const char* kPaperNames = "a4, a3, a5, letter or legal";

// The named paper (a4, a3, a5, letter, legal), portrait or landscape, with
// `marginMm` on every side; nothing for another name.
std::optional<PaperPage> NamedPaper(std::string_view name, bool landscape, Real marginMm);

// The side of the largest square inside the margins, in millimetres; not
// positive when the margins leave no room.
Real FigureSideMm(const PaperPage& page);

// Millimetres to PDF points (1/72 inch) and to pixels at `dpi`.
inline double MmToPoints(Real mm) { return static_cast<double>(mm * 72.0L / 25.4L); }
inline double MmToPixels(Real mm, int dpi) { return static_cast<double>(mm * static_cast<Real>(dpi) / 25.4L); }

}  // namespace tavrim
