// The picture encoders' sink for a file: their bytes go to a file written
// whole or not at all (output/whole_file_writer.h), which takes its name
// when the encoder finishes it; a failed or unfinished picture leaves the
// name as it was and no temporary file behind.
#pragma once

#include <memory>
#include <string>

#include "draw/byte_sink.h"
#include "output/whole_file_writer.h"

namespace tavrim {

class FileSink final : public ByteSink {
public:
    // Opens the file; a failure shows in Error() and in the encoder's
    // message, which names the path.
    explicit FileSink(const std::string& path) : file_(path) {}

    const std::string& Name() const override { return file_.Path(); }
    int Error() const override { return file_.Error(); }
    bool Write(const void* data, std::size_t size) override { return file_.Write(data, size); }
    std::int64_t Seek(std::int64_t offset, int whence) override { return file_.Seek(offset, whence); }
    int Finish() override { return file_.Commit(); }

private:
    WholeFileWriter file_;
};

// For the encoders that keep their sink (an animation, a video).
inline std::unique_ptr<ByteSink> OpenFileSink(const std::string& path) { return std::make_unique<FileSink>(path); }

}  // namespace tavrim
