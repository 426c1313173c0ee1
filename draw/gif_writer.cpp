#include "draw/gif_writer.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstring>

namespace tavrim {

namespace {

// giflib's message, with the system's reason when a file operation failed.
std::string Reason(int errorCode, int savedErrno) {
    const char* text = GifErrorString(errorCode);
    std::string reason = text ? text : "giflib error " + std::to_string(errorCode);
    if (savedErrno != 0) reason += std::string(" (") + std::strerror(savedErrno) + ")";
    return reason;
}

// giflib's output goes to the sink; a failed write leaves the system's
// reason in errno, where Fail finds it.
int WriteToSink(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<ByteSink*>(gif->UserData);
    if (length <= 0) return length;
    if (sink->Write(data, static_cast<std::size_t>(length))) return length;
    errno = sink->Error();
    return 0;
}

unsigned char PaletteIndex(Colour c) {
    for (unsigned char i = 0; i < 4; ++i) {
        if (kGifPalette[i] == c) return i;
    }
    throw std::invalid_argument("GIF frame: a colour outside the palette");
}

}  // namespace

GifWriteError::GifWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write GIF \"" + path + "\": " + reason), path_(path) {}

int GifFrameDelay(int fps) {
    if (fps <= 0) throw std::invalid_argument("GIF frame rate must be positive");
    const int delay = (100 + fps / 2) / fps;
    return delay < 1 ? 1 : delay;
}

GifAnimation::GifAnimation(std::unique_ptr<ByteSink> sink, int width, int height, int delayCentiseconds)
    : sink_(std::move(sink)), path_(sink_->Name()), width_(width), height_(height), delay_(delayCentiseconds) {
    // The format keeps sizes and delays in 16 bits.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || delayCentiseconds < 0 ||
        delayCentiseconds > 65535) {
        throw std::invalid_argument("GIF size or delay out of range");
    }
    frame_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));

    // Not a file of giflib's own, which would be readable by its owner only
    // and have its name before it is whole.
    if (const int opened = sink_->Error(); opened != 0) throw GifWriteError(path_, std::strerror(opened));
    int error = 0;
    gif_ = EGifOpen(sink_.get(), WriteToSink, &error);
    if (gif_ == nullptr) throw GifWriteError(path_, Reason(error, 0));
    EGifSetGifVersion(gif_, true);  // the loop and the delays are GIF89 blocks

    GifColorType colours[4];
    for (int i = 0; i < 4; ++i) {
        colours[i] = {static_cast<GifByteType>(kGifPalette[i] >> 16),
                      static_cast<GifByteType>(kGifPalette[i] >> 8),
                      static_cast<GifByteType>(kGifPalette[i])};
    }
    ColorMapObject* map = GifMakeMapObject(4, colours);
    if (map == nullptr) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    errno = 0;
    const int put = EGifPutScreenDesc(gif_, width, height, 8, 0, map);  // copies the map
    GifFreeMapObject(map);
    if (put == GIF_ERROR) Fail(gif_->Error);

    // Loop for ever: the application block "NETSCAPE2.0" with a count of 0.
    static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    errno = 0;
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kApp, kApp) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        Fail(gif_->Error);
    }
}

GifAnimation::~GifAnimation() {
    if (gif_ != nullptr) {
        int error = 0;
        // Frees it whatever the outcome.
        if (EGifCloseFile(gif_, &error) == GIF_OK && frames_ > 0) sink_->Finish();
    }
}

void GifAnimation::FinishSink() {
    if (const int error = sink_->Finish(); error != 0) throw GifWriteError(path_, std::strerror(error));
}

void GifAnimation::Fail(int errorCode) {
    const int savedErrno = errno;
    int ignored = 0;
    EGifCloseFile(gif_, &ignored);
    gif_ = nullptr;
    sink_.reset();  // nothing is left of the file
    throw GifWriteError(path_, Reason(errorCode, savedErrno));
}

void GifAnimation::AddFrame(const Canvas& canvas) {
    if (gif_ == nullptr) throw GifWriteError(path_, "the file is already closed");
    if (canvas.Width() < width_ || canvas.Height() < height_) {
        throw std::invalid_argument("GIF frame larger than the canvas");
    }
    if (!canvas.HasPixels()) throw std::invalid_argument("GIF frame of a canvas without pixels");
    // Every colour is checked before anything of the frame is written.
    const std::vector<Colour>& pixels = canvas.Pixels();
    for (int y = 0; y < height_; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.Width());
        for (int x = 0; x < width_; ++x) {
            frame_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x] =
                PaletteIndex(pixels[row + x]);
        }
    }
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay_;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    errno = 0;
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof ext, ext) == GIF_ERROR ||
        EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr) == GIF_ERROR ||
        EGifPutLine(gif_, frame_.data(), width_ * height_) == GIF_ERROR) {
        Fail(gif_->Error);
    }
    ++frames_;
}

void GifAnimation::Close() {
    if (gif_ == nullptr) throw GifWriteError(path_, "the file is already closed");
    int error = 0;
    errno = 0;
    const int closed = EGifCloseFile(gif_, &error);
    const int savedErrno = errno;
    gif_ = nullptr;
    if (closed == GIF_ERROR || frames_ == 0) sink_.reset();  // nothing is left of the file
    if (closed == GIF_ERROR) throw GifWriteError(path_, Reason(error, savedErrno));
    if (frames_ > 0) FinishSink();
}

}  // namespace tavrim
