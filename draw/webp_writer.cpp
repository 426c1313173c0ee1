/*
 * Gathers RGBA frames in libwebp's animation encoder and passes the assembled animation to a byte
 * sink in a single write. Construction rejects a sink already in error, each added frame is
 * compressed losslessly, and closing ends the last frame, assembles the data and finishes the
 * sink. Nothing is written to the sink before Close. The running frame count supplies the
 * timestamps.
 */
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

#include "draw/video_writer.h"

namespace tavrim {

namespace {

class AnimatedWebp : public FrameWriter {
public:
    // sink_ is declared before path_, so it is initialised first; Name() has to go through the
    // member because the parameter has been moved from by then.
    AnimatedWebp(std::unique_ptr<ByteSink> sink, int width, int height, int fps)
        : sink_(std::move(sink)), path_(sink_->Name()), width_(width), height_(height), fps_(fps) {
        const std::string& path = path_;
        if (const int e = sink_->Error(); e != 0) throw VideoWriteError(path, std::strerror(e));
        WebPAnimEncoderOptions options;
        if (!WebPAnimEncoderOptionsInit(&options)) throw VideoWriteError(path, "libwebp version mismatch");
        options.anim_params.loop_count = 0;  // for ever
        encoder_ = WebPAnimEncoderNew(width, height, &options);
        if (encoder_ == nullptr) throw VideoWriteError(path, "cannot start the WebP encoder");
    }
    ~AnimatedWebp() override { WebPAnimEncoderDelete(encoder_); }

    void AddFrame(const std::vector<unsigned char>& rgba) override {
        // The cast comes first so that the whole product is computed in size_t, not int.
        if (rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) {
            throw VideoWriteError(path_, "a frame of the wrong size");
        }
        WebPConfig config;
        if (!WebPConfigInit(&config)) throw VideoWriteError(path_, "libwebp version mismatch");
        config.lossless = 1;
        config.quality = 75;  // effort of the lossless compression
        WebPPicture picture;
        if (!WebPPictureInit(&picture)) throw VideoWriteError(path_, "libwebp version mismatch");
        picture.use_argb = 1;
        picture.width = width_;
        picture.height = height_;
        const bool imported = WebPPictureImportRGBA(&picture, rgba.data(), 4 * width_) != 0;
        // Timestamps come from the frame count, so truncation does not build up: at 30 fps frames
        // start at 0, 33, 66 and 100 ms.
        const bool added = imported && WebPAnimEncoderAdd(encoder_, &picture, Timestamp(frames_), &config) != 0;
        // Freed before the check, so a failed frame does not leak its pixels.
        WebPPictureFree(&picture);
        if (!added) throw VideoWriteError(path_, std::string("WebP: ") + WebPAnimEncoderGetError(encoder_));
        ++frames_;
    }

    void Close() override {
        if (frames_ == 0) throw VideoWriteError(path_, "no frames");
        // A null frame marks the end, and its timestamp gives the last frame its duration: three
        // frames at 30 fps end at 100 ms.
        WebPAnimEncoderAdd(encoder_, nullptr, Timestamp(frames_), nullptr);
        WebPData data;
        WebPDataInit(&data);
        if (!WebPAnimEncoderAssemble(encoder_, &data)) {
            throw VideoWriteError(path_, std::string("WebP: ") + WebPAnimEncoderGetError(encoder_));
        }
        int error = sink_->Write(data.bytes, data.size) ? 0 : sink_->Error();
        WebPDataClear(&data);
        if (error == 0) error = sink_->Finish();
        if (error != 0) throw VideoWriteError(path_, std::strerror(error));
    }

private:
    // Frame n starts at n/fps seconds, in whole milliseconds.
    int Timestamp(int n) const { return static_cast<int>(static_cast<long long>(n) * 1000 / fps_); }

    std::unique_ptr<ByteSink> sink_;
    std::string path_;
    int width_, height_, fps_;
    int frames_ = 0;
    WebPAnimEncoder* encoder_ = nullptr;
};

}  // namespace

std::unique_ptr<FrameWriter> OpenAnimatedWebp(std::unique_ptr<ByteSink> sink, int width, int height, int fps) {
    return std::make_unique<AnimatedWebp>(std::move(sink), width, height, fps);
}

}  // namespace tavrim
