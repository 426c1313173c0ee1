// A PDF document written into a sink (a file that takes its name only when
// the document is whole), with its creation date from SOURCE_DATE_EPOCH
// when that is set, so that the same Star gives the same bytes from every
// front end.
#pragma once

#include <string>

#include "draw/byte_sink.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tavrim {

class PdfFile {
public:
    // A PDF surface of width x height points writing into `sink`, which
    // must outlive it; throws VectorWriteError.
    PdfFile(ByteSink& sink, double width, double height);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    cairo_surface_t* Surface() const { return surface_; }
    // Throws VectorWriteError when drawing failed (`status`, a cairo_status_t)
    // or a page already written did: the system's reason first.
    void Check(int status) const;
    // Ends the document and finishes the sink; throws VectorWriteError.
    // Without it a file that was there stays.
    void Finish();

private:
    ByteSink& sink_;
    std::string path_;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace tavrim
