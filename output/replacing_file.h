// A file written under a temporary name in the folder of its final name and
// renamed into place only once it is whole: a write that fails, or a program
// that stops half-way, leaves under the asked-for name either the file that
// was there before or nothing, never a part.
//
// Every file the program writes goes through it: the pictures (their
// encoders in draw/ write to a sink that the application makes of one),
// the tables, the exports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrim {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();

    // Creates the temporary file beside `path`. A symbolic link is followed,
    // so the file it points to is the one replaced; a path naming something
    // other than a regular file (a device, a pipe, /dev/stdout) is opened and
    // written directly, as it cannot be replaced. A file with other hard
    // links is replaced under this name only; the other names keep the old
    // content. The folder must be writable. Returns 0 or the errno.
    int Open(const std::string& path);

    // The open descriptor, or -1.
    int fd() const { return fd_; }
    // The descriptor now belongs to the caller (e.g. a library that closes
    // it itself); Commit then only renames.
    int ReleaseFd();
    // Writes all of `bytes`; 0 or the errno.
    int Write(std::string_view bytes);
    // lseek on the descriptor: the new position, or -1 with the errno in
    // `error`.
    std::int64_t Seek(std::int64_t offset, int whence, int& error);

    // Closes the descriptor if still held and renames the file into place;
    // 0 or the errno. After a failure the temporary file is gone.
    int Commit();
    // Closes and removes the temporary file; the asked-for name is untouched.
    void Discard();

private:
    int fd_ = -1;
    std::string target_;  // the name the file gets on success
    std::string temp_;    // empty when writing the target directly
    bool open_ = false;
};

// The folder of a path ("." for a bare name) and its last component.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The file a path finally names: symbolic links followed, a dangling one
// too (a write through it creates its target).
std::string FinalTarget(const std::string& path);

// Writes `bytes` to `path` whole or not at all; "" or the system's reason.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace tavrim
