// The files an animation is written to, opened together: WebM, MP4,
// animated WebP and GIF, every one fed the same frames. The sweep, the
// replay and `animate` use the same set.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/gif_writer.h"
#include "draw/vector_render.h"
#include "draw/video_writer.h"

namespace tavrim {

struct AnimationPaths {
    std::string webm, mp4, webp, gif;  // empty: not written
    bool Any() const { return !webm.empty() || !mp4.empty() || !webp.empty() || !gif.empty(); }
    bool AnyVideo() const { return !webm.empty() || !mp4.empty() || !webp.empty(); }
};

class AnimationWriters {
public:
    // Opens every file asked for, of side x side frames. Throws
    // VideoWriteError or GifWriteError.
    AnimationWriters(const AnimationPaths& paths, int side, int fps);

    // One frame: the raster (the GIF's own four colours) and, for the
    // videos, its RGBA; without `rgba` the raster is converted in its
    // specified colours.
    void AddFrame(const Canvas& raster, const std::vector<unsigned char>* rgba = nullptr);
    // Finishes every file. The GIF keeps its own rule (without frames it
    // leaves nothing); a video without frames is not finished, so nothing
    // is left under its name either.
    void Close();
    int Frames() const { return frames_; }

private:
    int side_;
    std::vector<std::unique_ptr<FrameWriter>> videos_;
    std::optional<GifAnimation> gif_;
    std::vector<unsigned char> rgba_;
    int frames_ = 0;
};

// The raster's top-left side x side square in RGBA, in the style's colours.
void RasterFrameRgba(const Canvas& canvas, int side, const PrintStyle& style, std::vector<unsigned char>& rgba);

}  // namespace tavrim
