/*
 * Lets a string act as a seekable file: a write replaces bytes from the current position and
 * lengthens the string only where it runs past the end.
 */
#include "draw/byte_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavrim {

bool StringSink::Write(const void* data, std::size_t size) {
    // With 3 bytes held and the position at 5, writing 2 gives 7, the gap filled with zeros.
    if (at_ + size > bytes_.size()) bytes_.resize(at_ + size);
    std::memcpy(bytes_.data() + at_, data, size);
    at_ += size;
    return true;
}

std::int64_t StringSink::Seek(std::int64_t offset, int whence) {
    const std::int64_t from = whence == SEEK_SET   ? 0
                              : whence == SEEK_CUR ? static_cast<std::int64_t>(at_)
                                                   : static_cast<std::int64_t>(bytes_.size());
    const std::int64_t to = from + offset;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -EINVAL;
    if (to < 0) return -EINVAL;
    at_ = static_cast<std::size_t>(to);
    return to;
}

}  // namespace tavrim
