// A PDF written whole under its name or not at all, as every other file of
// the program, with its creation date from SOURCE_DATE_EPOCH when that is
// set, so that the same Star gives the same bytes from every front end.
#pragma once

#include <memory>
#include <utility>
#include <string>

#include "draw/replacing_file.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tavrim {

class PdfFile {
public:
    // A PDF surface of width x height points; throws VectorWriteError.
    PdfFile(const std::string& path, double width, double height);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    cairo_surface_t* Surface() const { return surface_; }
    // Throws VectorWriteError when drawing failed (`status`, a cairo_status_t)
    // or a page already written did: the system's reason first.
    void Check(int status) const;
    // Ends the document and puts it in place; throws VectorWriteError.
    // Without it the file that was there stays.
    void Finish();

private:
    std::string path_;
    ReplacingFile file_;
    int error_ = 0;
    std::pair<ReplacingFile*, int*> sink_{nullptr, nullptr};
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace tavrim
