#include "app/file_batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "output/replacing_file.h"

namespace tavrim {

namespace {

// A second name for `target` beside it, or "" when none can be made.
std::string SaveLink(const std::string& target) {
    std::string name = FolderOf(target) + "/." + NameOf(target) + ".old-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return {};
    close(fd);
    // link() will not replace: the placeholder goes, the link takes its name.
    if (unlink(name.c_str()) != 0 || link(target.c_str(), name.c_str()) != 0) return {};
    return name;
}

}  // namespace

FileBatch::~FileBatch() {
    const int saved = errno;
    TakeBack();
    errno = saved;
}

void FileBatch::Add(const std::string& path) {
    Entry e;
    e.target = FinalTarget(path);
    struct stat st {};
    if (stat(e.target.c_str(), &st) == 0) {
        e.existed = true;
        if (!S_ISREG(st.st_mode)) {
            e.special = true;
        } else {
            e.saved = SaveLink(e.target);
        }
    }
    entries_.push_back(std::move(e));
}

void FileBatch::Keep() {
    for (const Entry& e : entries_) {
        if (!e.saved.empty()) unlink(e.saved.c_str());
    }
    entries_.clear();
}

void FileBatch::TakeBack() {
    // Latest first, so a path given twice ends as it began.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        if (e->special) continue;
        if (!e->saved.empty()) {
            // Where the target is still the old file (its write failed),
            // rename() does nothing and the second name must go by itself.
            rename(e->saved.c_str(), e->target.c_str());
            unlink(e->saved.c_str());
        } else if (!e->existed) {
            unlink(e->target.c_str());
        }
    }
    entries_.clear();
}

}  // namespace tavrim
