#include <webp/encode.h>
#include <webp/mux.h>

#include <string_view>

#include "draw/video_writer.h"

namespace tavrim {

namespace {

class AnimatedWebp : public FrameWriter {
public:
    AnimatedWebp(const std::string& path, int width, int height, int fps)
        : path_(path), width_(width), height_(height), fps_(fps) {
        WebPAnimEncoderOptions options;
        if (!WebPAnimEncoderOptionsInit(&options)) throw VideoWriteError(path, "libwebp version mismatch");
        options.anim_params.loop_count = 0;  // for ever
        encoder_ = WebPAnimEncoderNew(width, height, &options);
        if (encoder_ == nullptr) throw VideoWriteError(path, "cannot start the WebP encoder");
    }
    ~AnimatedWebp() override { WebPAnimEncoderDelete(encoder_); }

    void AddFrame(const std::vector<unsigned char>& rgba) override {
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
        const bool added = imported && WebPAnimEncoderAdd(encoder_, &picture, Timestamp(frames_), &config) != 0;
        WebPPictureFree(&picture);
        if (!added) throw VideoWriteError(path_, std::string("WebP: ") + WebPAnimEncoderGetError(encoder_));
        ++frames_;
    }

    void Close() override {
        if (frames_ == 0) throw VideoWriteError(path_, "no frames");
        WebPAnimEncoderAdd(encoder_, nullptr, Timestamp(frames_), nullptr);
        WebPData data;
        WebPDataInit(&data);
        if (!WebPAnimEncoderAssemble(encoder_, &data)) {
            throw VideoWriteError(path_, std::string("WebP: ") + WebPAnimEncoderGetError(encoder_));
        }
        const std::string reason =
            WriteWholeFile(path_, std::string_view(reinterpret_cast<const char*>(data.bytes), data.size));
        WebPDataClear(&data);
        if (!reason.empty()) throw VideoWriteError(path_, reason);
    }

private:
    // Frame n starts at n/fps seconds, in whole milliseconds.
    int Timestamp(int n) const { return static_cast<int>(static_cast<long long>(n) * 1000 / fps_); }

    std::string path_;
    int width_, height_, fps_;
    int frames_ = 0;
    WebPAnimEncoder* encoder_ = nullptr;
};

}  // namespace

std::unique_ptr<FrameWriter> OpenAnimatedWebp(const std::string& path, int width, int height, int fps) {
    return std::make_unique<AnimatedWebp>(path, width, height, fps);
}

}  // namespace tavrim
