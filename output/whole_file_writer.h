// A file written whole or not at all by a writer that hands over its bytes
// a few at a time (a picture encoder): they are gathered in a buffer and
// written in large pieces, and the first failure sticks, so the writer
// learns it at its next write or at Commit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "output/replacing_file.h"

namespace tavrim {

class WholeFileWriter {
public:
    // Opens the file beside `path` (ReplacingFile::Open); a failure is kept
    // in Error().
    explicit WholeFileWriter(std::string path);
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;
    // Without a Commit, nothing is left under the name.
    ~WholeFileWriter() = default;

    const std::string& Path() const { return path_; }
    // 0, or the errno of the first failure.
    int Error() const { return error_; }

    // False once anything has failed.
    bool Write(const void* data, std::size_t size);
    // lseek, after the buffer is written: the new position, or minus the
    // errno. A failed seek does not make the file fail.
    std::int64_t Seek(std::int64_t offset, int whence);
    // Writes the rest, closes and renames into place; 0 or the errno (a
    // full disk, a file-size limit). After a failure the temporary file is
    // gone and the name keeps what it had.
    int Commit();

private:
    bool Flush();

    std::string path_;
    ReplacingFile file_;
    std::string buffer_;
    int error_ = 0;
    bool committed_ = false;
};

}  // namespace tavrim
