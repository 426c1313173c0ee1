// Animations for the web: WebM (VP9) and MP4 (H.264) through FFmpeg's
// libraries, and animated WebP through libwebp. Frames are 8-bit RGBA,
// row by row, all of one size.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/byte_sink.h"

namespace tavrim {

// A video or animation that could not be made or written; what() names
// the path and the reason.
class VideoWriteError : public std::runtime_error {
public:
    VideoWriteError(const std::string& path, const std::string& reason)
        : std::runtime_error("cannot write \"" + path + "\": " + reason) {}
};

class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    // `rgba` holds width x height pixels. Throws VideoWriteError.
    virtual void AddFrame(const std::vector<unsigned char>& rgba) = 0;
    // Finishes the file and its sink (a file takes its name); without a
    // Close (a command that failed) nothing is left under the name.
    virtual void Close() = 0;
};

enum class VideoCodec { Vp9WebM, H264Mp4 };

// Opens the encoder writing into `sink` (its name is the path of the
// messages; MP4 needs it to seek); width and height must be even (the
// colour planes of both codecs are halved). Throws VideoWriteError.
std::unique_ptr<FrameWriter> OpenVideo(std::unique_ptr<ByteSink> sink, VideoCodec codec, int width, int height,
                                       int fps);

// An animated WebP that loops for ever, each frame losslessly compressed
// (a line drawing stays sharp and small), alpha kept.
std::unique_ptr<FrameWriter> OpenAnimatedWebp(std::unique_ptr<ByteSink> sink, int width, int height, int fps);

}  // namespace tavrim
