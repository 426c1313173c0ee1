/*
 * Streams a cairo PDF surface into a sink the caller owns, turning failures of either into
 * exceptions. Bytes pass from cairo through a callback to the sink, which keeps the system error
 * that the callback cannot return. Drawing happens on the surface between construction and Finish,
 * and the sink is finished only after cairo has ended the document without error.
 */
#include "draw/pdf_file.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "draw/vector_render.h"

namespace tavrim {

namespace {

// Sets the date from SOURCE_DATE_EPOCH (decimal seconds since 1970, UTC);
// without it, or with anything else in it, cairo records the time of writing.
void StampDate(cairo_surface_t* pdf) {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0') return;
    long long seconds = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, ec] = std::from_chars(text, end, seconds);
    if (ec != std::errc() || stop != end || seconds < 0) return;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return;
    char date[32];
    if (std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return;
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, date);
}

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo keeps the write error in the surface's status, so a failure here shows up in later
    // status checks.
    return static_cast<ByteSink*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

PdfFile::PdfFile(ByteSink& sink, double width, double height) : sink_(sink), path_(sink.Name()) {
    if (const int error = sink_.Error(); error != 0) {
        throw VectorWriteError(path_ + ": cannot write: " + std::strerror(error));
    }
    surface_ = cairo_pdf_surface_create_for_stream(WriteBytes, &sink_, width, height);
    if (const cairo_status_t status = cairo_surface_status(surface_); status != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when the constructor throws, so the surface is released
        // here; even a failed one may be destroyed.
        cairo_surface_destroy(surface_);
        throw VectorWriteError(path_ + ": cannot write: " + cairo_status_to_string(status));
    }
    StampDate(surface_);
}

void PdfFile::Check(int status) const {
    // Asked before the status, because cairo's own text for a failed write does not say why the
    // system refused it.
    if (const int error = sink_.Error(); error != 0) {
        throw VectorWriteError(path_ + ": cannot write: " + std::strerror(error));
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw VectorWriteError(path_ + ": cannot write: " +
                               cairo_status_to_string(static_cast<cairo_status_t>(status)));
    }
}

// Destroying an unfinished surface makes cairo end it and possibly write to the sink, which must
// therefore still exist; the sink itself is not finished here.
PdfFile::~PdfFile() { cairo_surface_destroy(surface_); }

void PdfFile::Finish() {
    cairo_surface_finish(surface_);  // writes the document
    int error = sink_.Error();
    // The sink is finished only when both sides are free of errors. A cairo failure without a sink
    // error skips this and is thrown below.
    if (error == 0 && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) error = sink_.Finish();
    if (error != 0) throw VectorWriteError(path_ + ": cannot write: " + std::strerror(error));
    if (const cairo_status_t status = cairo_surface_status(surface_); status != CAIRO_STATUS_SUCCESS) {
        throw VectorWriteError(path_ + ": cannot write: " + cairo_status_to_string(status));
    }
}

}  // namespace tavrim
