/*
 * Moves whole records between a Star and a POSIX descriptor, with EncodeRecord and DecodeRecord
 * doing the conversion. Both directions start at the beginning of the file with records_ at 0, and
 * the count grows only after a record has fully succeeded. It therefore gives both the number
 * named in an error and the offset to which a failed write is cut back. Errors from the codec
 * carry no path and are thrown again with it.
 */
#include "output/sweep_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tavrim {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Pipes and devices cannot be cut back; a failed fstat counts as not regular.
bool IsRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

SweepFile SweepFile::CreateForWriting(const std::string& path) {
    // O_TRUNC makes the empty file agree with records_ = 0, on which the cut in WriteRecord
    // relies.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw SweepFileError(path, 0, "cannot create: " + Reason(errno));
    return SweepFile(fd, path);
}

SweepFile SweepFile::OpenForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw SweepFileError(path, 0, "cannot open for reading: " + Reason(errno));
    // A directory opens fine on POSIX; say so now rather than at the first read.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw SweepFileError(path, 0, "cannot open for reading: " + Reason(EISDIR));
    }
    return SweepFile(fd, path);
}

// The source is left with -1, so its destructor and Close() do nothing and the descriptor keeps
// one owner.
SweepFile::SweepFile(SweepFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), records_(other.records_) {}

SweepFile& SweepFile::operator=(SweepFile&& other) noexcept {
    // Without this test a self-move would close the very descriptor it is to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        records_ = other.records_;
    }
    return *this;
}

SweepFile::~SweepFile() {
    if (fd_ >= 0) ::close(fd_);
}

void SweepFile::Close() {
    if (fd_ < 0) return;
    // Clearing fd_ first keeps the destructor from closing the number again after a throw, when
    // another open may already hold it.
    const int fd = std::exchange(fd_, -1);
    // The descriptor is gone after close() even when it reports an error.
    if (::close(fd) != 0) throw SweepFileError(path_, 0, "cannot close: " + Reason(errno));
}

void WriteRecord(SweepFile& file, const StarState& s, Real angle) {
    const int record = file.records_ + 1;
    RecordBytes bytes;
    try {
        // The whole record is encoded before the first write, so a refused value leaves the file
        // untouched.
        bytes = EncodeRecord(s, angle, record);
    } catch (const SweepFileError& e) {
        throw SweepFileError(file.path_, record, e.reason);
    }
    std::size_t done = 0;
    int error = 0;
    // A write may take only part: after 1000 of 1300 bytes the next turn asks for the other 300. A
    // result of 0 ends the loop instead of repeating forever.
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved now, because ftruncate and lseek below may change errno.
            error = n < 0 ? errno : 0;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done == bytes.size()) {
        ++file.records_;
        return;
    }
    // Leave only whole records behind, and the position where the next one goes.
    if (done > 0 && IsRegularFile(file.fd_)) {
        const off_t whole = static_cast<off_t>(file.records_) * static_cast<off_t>(kRecordSize);
        // With 3 records stored and 500 bytes of the fourth written, the file is cut to 3900
        // bytes. ftruncate does not move the position, so without the seek the next record would
        // leave a gap of zeros.
        if (::ftruncate(file.fd_, whole) == 0) ::lseek(file.fd_, whole, SEEK_SET);
    }
    const std::string why = error != 0 ? Reason(error)
                                       : "short write (" + std::to_string(done) + " of " +
                                             std::to_string(kRecordSize) + " bytes)";
    throw SweepFileError(file.path_, record, "cannot write record " + std::to_string(record) + ": " + why);
}

Real ReadRecord(SweepFile& file, StarState& s) {
    const int record = file.records_ + 1;
    RecordBytes bytes{};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            throw SweepFileError(file.path_, record,
                                 "cannot read record " + std::to_string(record) + ": " + Reason(errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // A stored angle may also be -1, so a caller tells the end of the file by records() not having
    // grown.
    if (done == 0) return -1.0L;
    Real angle;
    try {
        // A partial record is passed on too: DecodeRecord stores its whole values and then throws.
        angle = DecodeRecord(s, std::span<const std::uint8_t>(bytes.data(), done), record);
    } catch (const SweepFileError& e) {
        throw SweepFileError(file.path_, record, e.reason);
    }
    ++file.records_;
    return angle;
}

}  // namespace tavrim
