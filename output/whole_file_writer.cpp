#include "output/whole_file_writer.h"

#include <cerrno>
#include <string_view>
#include <utility>

namespace tavrim {

namespace {

// Large enough that a picture costs few system calls, small beside any picture.
constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

}  // namespace

WholeFileWriter::WholeFileWriter(std::string path) : path_(std::move(path)) {
    error_ = file_.Open(path_);
    if (error_ == 0) buffer_.reserve(kBufferBytes);
}

bool WholeFileWriter::Flush() {
    if (error_ == 0 && !buffer_.empty()) error_ = file_.Write(buffer_);
    buffer_.clear();
    if (error_ != 0) file_.Discard();
    return error_ == 0;
}

bool WholeFileWriter::Write(const void* data, std::size_t size) {
    if (error_ != 0) return false;
    if (committed_) {
        error_ = EBADF;
        return false;
    }
    const std::string_view bytes(static_cast<const char*>(data), size);
    if (buffer_.size() + size > kBufferBytes && !Flush()) return false;
    if (size >= kBufferBytes) {
        error_ = file_.Write(bytes);
        if (error_ != 0) file_.Discard();
        return error_ == 0;
    }
    buffer_.append(bytes);
    return true;
}

std::int64_t WholeFileWriter::Seek(std::int64_t offset, int whence) {
    if (committed_) return -EBADF;
    if (!Flush()) return -error_;
    // A failed seek (a pipe) is the caller's to judge: the file stays good.
    int error = 0;
    const std::int64_t at = file_.Seek(offset, whence, error);
    return at < 0 ? -error : at;
}

int WholeFileWriter::Commit() {
    if (committed_ && error_ == 0) return EBADF;
    committed_ = true;
    if (!Flush()) return error_;
    error_ = file_.Commit();
    return error_;
}

}  // namespace tavrim
