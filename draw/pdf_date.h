// The creation date a PDF records: SOURCE_DATE_EPOCH when it is set, so that
// the same Star gives the same bytes from every front end and every run.
#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace tavrim {

// Sets the PDF surface's creation date from SOURCE_DATE_EPOCH (decimal
// seconds since 1970, UTC); without it, or with anything else in it, cairo
// records the time of writing.
void StampPdfDate(cairo_surface_t* pdf);

}  // namespace tavrim
