#include "draw/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/byte_sink.h"

namespace tavrim {

namespace {

// Filled by libpng's error callback before it jumps back.
struct PngError {
    char message[256];
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* err = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(err->message, sizeof err->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng's output goes to the sink; a failed write is libpng's "Write
// Error", and the sink keeps the system's reason.
void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
    if (!static_cast<ByteSink*>(png_get_io_ptr(png))->Write(data, length)) png_error(png, "Write Error");
}

// The sink writes what it holds when it is finished.
void FlushNothing(png_structp) {}

// Pixels per metre of a resolution in dots per inch, rounded.
png_uint_32 PixelsPerMetre(int dpi) { return static_cast<png_uint_32>((dpi * 10000LL + 127) / 254); }

// Encodes the rows into the sink, asking `fill` for each into `row`.
// Holds no object with a destructor, so libpng's longjmp out of it skips
// nothing. Returns false with err filled on failure.
bool EncodeRows(ByteSink& sink, png_bytep row, int width, int height, bool alpha, int dpi, const PngRowFill& fill,
                PngError* err) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, err, OnPngError, OnPngWarning);
    if (png == nullptr) {
        std::snprintf(err->message, sizeof err->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(err->message, sizeof err->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, WriteToSink, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (dpi > 0) png_set_pHYs(png, info, PixelsPerMetre(dpi), PixelsPerMetre(dpi), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fill(y, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

PngWriteError::PngWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write PNG \"" + path + "\": " + reason), path_(path) {}

void WritePng(const Canvas& canvas, ByteSink& sink, int dpi) {
    WritePng(canvas, sink, canvas.Width(), canvas.Height(), dpi);
}

void WritePng(const Canvas& canvas, ByteSink& sink, int width, int height, int dpi) {
    if (width <= 0 || height <= 0 || width > canvas.Width() || height > canvas.Height()) {
        throw std::invalid_argument("PNG region outside the canvas");
    }
    if (!canvas.HasPixels()) throw std::invalid_argument("PNG of a canvas without pixels");
    const Colour* pixels = canvas.Pixels().data();
    const std::size_t stride = static_cast<std::size_t>(canvas.Width());
    WritePngRows(sink, width, height, false, dpi, [&](int y, unsigned char* row) {
        const Colour* from = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const Colour c = from[x];
            row[3 * x] = static_cast<unsigned char>(c >> 16);
            row[3 * x + 1] = static_cast<unsigned char>(c >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(c);
        }
    });
}

void WritePngRows(ByteSink& sink, int width, int height, bool alpha, int dpi, const PngRowFill& fill) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("empty PNG");
    const std::string& path = sink.Name();
    if (const int error = sink.Error(); error != 0) throw PngWriteError(path, std::strerror(error));
    std::vector<png_byte> row(static_cast<std::size_t>(width) * (alpha ? 4 : 3));
    PngError err{};
    if (!EncodeRows(sink, row.data(), width, height, alpha, dpi, fill, &err)) {
        // libpng says "Write Error" for any failed write; the system says why.
        const int error = sink.Error();
        throw PngWriteError(path, error != 0 ? std::string(err.message) + ": " + std::strerror(error)
                                             : std::string(err.message));
    }
    // A full disk often shows only when the last bytes are written.
    if (const int error = sink.Finish(); error != 0) throw PngWriteError(path, std::strerror(error));
}

}  // namespace tavrim
