// Writes drawings one after another as a looping animated GIF whose
// palette holds the drawing's four colours.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/byte_sink.h"
#include "draw/canvas.h"

struct GifFileType;

namespace tavrim {

// A GIF that could not be written; what() names the path and the reason.
class GifWriteError : public std::runtime_error {
public:
    GifWriteError(const std::string& path, const std::string& reason);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The global palette, in index order.
inline constexpr Colour kGifPalette[4] = {clWhite, clBlack, clRed, clBlue};

// The frame delay, in the format's hundredths of a second, nearest to
// 1/fps seconds and at least 1; fps must be positive.
int GifFrameDelay(int fps);

class GifAnimation {
public:
    // Writes into `sink` (its name is the path of the messages); every frame
    // is the top-left width x height pixels of a canvas, shown for
    // delayCentiseconds. Throws GifWriteError.
    GifAnimation(std::unique_ptr<ByteSink> sink, int width, int height, int delayCentiseconds);
    // Ends a file that Close did not end (a command that failed half-way),
    // keeping the frames written; without frames nothing is left.
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Throws GifWriteError, or std::invalid_argument for a canvas smaller
    // than the frame or a colour outside the palette.
    void AddFrame(const Canvas& canvas);
    // Writes the trailer and finishes the sink; throws GifWriteError. A
    // file sink takes its name only here (or in the destructor): the format
    // needs at least one image, so without frames, or after a failed write,
    // nothing is left under the name and a file that was there before stays
    // as it was.
    void Close();

    int Frames() const { return frames_; }

private:
    [[noreturn]] void Fail(int errorCode);
    // Finishes the sink (a file takes its name), or throws GifWriteError.
    void FinishSink();

    std::unique_ptr<ByteSink> sink_;
    std::string path_;
    GifFileType* gif_ = nullptr;
    int width_, height_, delay_;
    int frames_ = 0;
    std::vector<unsigned char> frame_;  // palette indices, row by row
};

}  // namespace tavrim
