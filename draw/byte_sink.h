// Where an encoder's bytes go. The picture encoders (PNG, GIF, PDF, WebP,
// video) know their formats, not files: the layer that writes files hands
// them a sink (a file written whole or not at all), a test or a benchmark
// one that keeps the bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace tavrim {

class ByteSink {
public:
    virtual ~ByteSink() = default;

    // What the bytes become, for the encoders' messages (a file's path).
    virtual const std::string& Name() const = 0;
    // 0 while all is well, else the errno of the first failure, opening
    // included; after a failure nothing more is written.
    virtual int Error() const = 0;
    // Appends `size` bytes at the write position; false on failure.
    virtual bool Write(const void* data, std::size_t size) = 0;
    // Moves the write position as lseek does (SEEK_SET, SEEK_CUR,
    // SEEK_END): the new position, or minus the errno (ESPIPE where the
    // bytes cannot go back). A container format that writes its sizes last
    // (MP4) seeks back. A failed seek leaves the sink good.
    virtual std::int64_t Seek(std::int64_t offset, int whence) = 0;
    // The bytes are complete: puts them in place (a file takes its name).
    // 0 or the errno; after a failure nothing of them is left.
    virtual int Finish() = 0;
};

// Keeps the bytes in memory; never fails.
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string name = "memory") : name_(std::move(name)) {}

    const std::string& Name() const override { return name_; }
    int Error() const override { return 0; }
    bool Write(const void* data, std::size_t size) override;
    std::int64_t Seek(std::int64_t offset, int whence) override;
    int Finish() override {
        finished_ = true;
        return 0;
    }

    const std::string& Bytes() const { return bytes_; }
    bool Finished() const { return finished_; }

private:
    std::string name_;
    std::string bytes_;
    std::size_t at_ = 0;
    bool finished_ = false;
};

}  // namespace tavrim
