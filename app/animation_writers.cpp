/*
 * Feeds one run of frames to up to three video encoders and a GIF. The constructor opens an
 * encoder for each path that is not empty, AddFrame passes the frame to all of them, and Close
 * finishes them. The videos take RGBA, while the GIF takes the raster itself.
 */
#include "app/animation_writers.h"

#include <algorithm>

#include "app/file_sink.h"
#include "draw/picture_style.h"

namespace tavrim {

AnimationWriters::AnimationWriters(const AnimationPaths& paths, int side, int fps) : side_(side) {
    if (!paths.webm.empty()) videos_.push_back(OpenVideo(OpenFileSink(paths.webm), VideoCodec::Vp9WebM, side, side, fps));
    if (!paths.mp4.empty()) videos_.push_back(OpenVideo(OpenFileSink(paths.mp4), VideoCodec::H264Mp4, side, side, fps));
    if (!paths.webp.empty()) videos_.push_back(OpenAnimatedWebp(OpenFileSink(paths.webp), side, side, fps));
    if (!paths.gif.empty()) gif_.emplace(OpenFileSink(paths.gif), side, side, GifFrameDelay(fps));
}

void AnimationWriters::AddFrame(const Canvas& raster, const std::vector<unsigned char>* rgba) {
    if (!videos_.empty()) {
        // Converted once here and shared by the videos; a GIF alone skips it.
        if (rgba == nullptr) {
            RasterFrameRgba(raster, side_, PrintStyle{}, rgba_);
            rgba = &rgba_;
        }
        for (auto& video : videos_) video->AddFrame(*rgba);
    }
    if (gif_) gif_->AddFrame(raster);
    ++frames_;
}

void AnimationWriters::Close() {
    if (frames_ > 0) {
        for (auto& video : videos_) video->Close();
    }
    if (gif_) gif_->Close();
}

void RasterFrameRgba(const Canvas& canvas, int side, const PrintStyle& style, std::vector<unsigned char>& rgba) {
    rgba.assign(static_cast<std::size_t>(side) * side * 4, 0);
    RestyledRasterRows(canvas, side, side, style, [&](int y, const unsigned char* row) {
        // Four bytes a pixel: with side 400, row 2 starts at byte 3200. The casts keep the product
        // out of int.
        std::copy(row, row + static_cast<std::ptrdiff_t>(side) * 4, rgba.begin() + static_cast<std::ptrdiff_t>(y) * side * 4);
    });
}

}  // namespace tavrim
