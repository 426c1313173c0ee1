/*
 * Open chooses between a temporary file beside the target and, for a device or pipe, the target
 * itself; an empty temp_ marks the second case for Commit and Discard. Write and Seek use fd_ and
 * need a successful Open first. Failures travel as errno values, so cleanup must not disturb
 * errno.
 */
#include "output/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace tavrim {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FinalTarget(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = readlink(p.c_str(), buf.data(), buf.size() - 1);
        if (n <= 0) return p;
        const std::string link(buf.data(), static_cast<std::size_t>(n));
        // A relative link counts from the link's own folder: /a/b pointing to c gives /a/c.
        p = link.front() == '/' ? link : FolderOf(p) + "/" + link;
    }
    return p;  // a loop: open() reports it
}

namespace {

int CloseKeepingErrno(int fd) {
    const int saved = errno;
    const int r = close(fd);
    errno = saved;
    return r;
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

int ReplacingFile::Open(const std::string& path) {
    Discard();
    struct stat st {};
    // stat follows links, so a link to a device also takes the direct path.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        // A device or a pipe: written in place, never renamed over.
        fd_ = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) return errno;
        target_ = path;
        temp_.clear();
        open_ = true;
        return 0;
    }
    target_ = FinalTarget(path);
    // The new file gets the mode of the one it replaces, or what a plain
    // create would give it.
    mode_t mode;
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // The same folder keeps the rename within one file system. For /d/t.csv the pattern is
    // /d/.t.csv.XXXXXX, and mkostemp fills in the X's in place.
    std::string pattern = FolderOf(target_) + "/." + NameOf(target_) + ".XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return errno;
    temp_ = pattern;
    open_ = true;
    // mkostemp creates the file for its owner alone, so the mode is set explicitly.
    if (fchmod(fd_, mode) != 0) {
        const int error = errno;
        Discard();
        return error;
    }
    return 0;
}

int ReplacingFile::ReleaseFd() { return std::exchange(fd_, -1); }

int ReplacingFile::Write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from done; a result of zero
        // becomes EIO, as retrying could loop forever.
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::int64_t ReplacingFile::Seek(std::int64_t offset, int whence, int& error) {
    const off_t at = lseek(fd_, static_cast<off_t>(offset), whence);
    if (at < 0) {
        error = errno;
        return -1;
    }
    return at;
}

int ReplacingFile::Commit() {
    if (!open_) return EBADF;
    // fd_ becomes -1 before the close, so Discard cannot close the same number again. After
    // ReleaseFd this step is skipped.
    if (fd_ >= 0 && close(std::exchange(fd_, -1)) != 0) {
        const int error = errno;
        Discard();
        return error;
    }
    if (!temp_.empty() && rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        Discard();
        return error;
    }
    temp_.clear();
    open_ = false;
    return 0;
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) CloseKeepingErrno(std::exchange(fd_, -1));
    // A target written directly is never unlinked. After a Commit both conditions are false, so
    // the destructor removes nothing.
    if (open_ && !temp_.empty()) {
        const int saved = errno;
        unlink(temp_.c_str());
        errno = saved;
    }
    temp_.clear();
    open_ = false;
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
    ReplacingFile file;
    int error = file.Open(path);
    // Once a step fails the later ones are skipped, and the destructor removes the temporary file.
    if (error == 0) error = file.Write(bytes);
    if (error == 0) error = file.Commit();
    return error == 0 ? std::string() : std::string(std::strerror(error));
}

}  // namespace tavrim
