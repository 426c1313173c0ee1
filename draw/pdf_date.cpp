/*
 * Reads the environment variable, turns it into a UTC timestamp and hands that to cairo; each
 * failing step returns early and leaves the surface's metadata untouched.
 */
#include "draw/pdf_date.h"

#include <cairo-pdf.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace tavrim {

void StampPdfDate(cairo_surface_t* pdf) {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0') return;
    long long seconds = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, ec] = std::from_chars(text, end, seconds);
    // The whole text must be one number: "12x" stops before the end, a leading space or plus sign
    // fails at once, and overflow sets ec.
    if (ec != std::errc() || stop != end || seconds < 0) return;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return;
    char date[32];
    if (std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return;
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, date);
}

}  // namespace tavrim
