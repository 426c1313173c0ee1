#include "cli/path_clash.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "cli/printable.h"
#include "output/replacing_file.h"

namespace tavrim::cli {

namespace {

enum class Use { Input, Output, FramesFolder, Stream };

// What a path names, as far as a write through it could reach.
struct Place {
    enum Kind { Nothing, File, NewName, Folder } kind = Nothing;
    dev_t dev = 0;        // File: the file; NewName, Folder: the folder
    ino_t ino = 0;
    std::string name;     // NewName: the name in the folder
    std::string lexical;  // the absolute normal path when the folder does not exist
};

struct Entry {
    std::string label;
    Use use;
    Place place;
};

std::string LexicalPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(path, ec);
    return (ec ? std::filesystem::path(path) : abs).lexically_normal().string();
}

Place Locate(const std::string& path, Use use) {
    Place p;
    const std::string target = FinalTarget(path);
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        if (use == Use::FramesFolder && S_ISDIR(st.st_mode)) {
            p.kind = Place::Folder;
        } else if (S_ISREG(st.st_mode)) {
            p.kind = Place::File;
        } else {
            return p;  // a device, a pipe or a folder: nothing a write can destroy
        }
        p.dev = st.st_dev;
        p.ino = st.st_ino;
        return p;
    }
    p.lexical = LexicalPath(target);
    if (use == Use::FramesFolder) {
        p.kind = Place::Folder;  // made by the command; identified by its path only
        return p;
    }
    const std::filesystem::path lex(p.lexical);
    p.kind = Place::NewName;
    p.name = lex.filename().string();
    struct stat folder {};
    if (stat(lex.parent_path().c_str(), &folder) == 0) {
        p.dev = folder.st_dev;
        p.ino = folder.st_ino;
        p.lexical.clear();
    }
    return p;
}

Place LocateStream(int fd) {
    Place p;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        p.kind = Place::File;
        p.dev = st.st_dev;
        p.ino = st.st_ino;
    }
    return p;
}

bool IsFrameName(const std::string& name) {
    const std::string head = "frame-", tail = ".png";
    if (name.size() < head.size() + 4 + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    for (std::size_t i = head.size(); i < name.size() - tail.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

bool SameFolder(const Place& a, const Place& b) {
    if (!a.lexical.empty() || !b.lexical.empty()) return a.lexical == b.lexical;
    return a.dev == b.dev && a.ino == b.ino;
}

// A file (existing or new) that the frames written into `folder` would replace.
bool AmongFrames(const Place& file, const Place& folder, const std::string& folderPath) {
    if (file.kind == Place::NewName) {
        Place parent = file;
        if (!parent.lexical.empty()) parent.lexical = std::filesystem::path(file.lexical).parent_path().string();
        return IsFrameName(file.name) && SameFolder(parent, folder);
    }
    if (file.kind != Place::File || !folder.lexical.empty()) return false;
    // Hard links: any frame name in the folder may be this very file.
    DIR* dir = opendir(folderPath.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        if (!IsFrameName(e->d_name)) continue;
        struct stat st {};
        if (fstatat(dirfd(dir), e->d_name, &st, 0) == 0 && st.st_dev == file.dev && st.st_ino == file.ino) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

bool Clash(const Entry& a, const Entry& b, const std::string& aPath, const std::string& bPath) {
    const bool aWritten = a.use == Use::Output || a.use == Use::FramesFolder;
    const bool bWritten = b.use == Use::Output || b.use == Use::FramesFolder;
    // Reading a file twice, or both standard streams into one log, is fine.
    if (a.use == b.use && (a.use == Use::Input || a.use == Use::Stream)) return false;
    if (!aWritten && !bWritten && !(a.use == Use::Input || b.use == Use::Input)) return false;
    if (a.place.kind == Place::Nothing || b.place.kind == Place::Nothing) return false;
    if (a.use == Use::FramesFolder && b.use == Use::FramesFolder) return SameFolder(a.place, b.place);
    if (a.use == Use::FramesFolder) return AmongFrames(b.place, a.place, aPath);
    if (b.use == Use::FramesFolder) return AmongFrames(a.place, b.place, bPath);
    if (a.place.kind != b.place.kind) return false;  // a new name is never an existing file
    if (a.place.kind == Place::File) return a.place.dev == b.place.dev && a.place.ino == b.place.ino;
    return a.place.name == b.place.name && SameFolder(a.place, b.place);
}

}  // namespace

namespace {

struct Found {
    std::string message;  // the first clash; empty when there is none
    bool out = false;     // standard output is one of a clashing pair
    bool err = false;     // standard error is
};

Found Find(const std::vector<NamedPath>& paths) {
    std::vector<Entry> entries;
    std::vector<std::string> rawPaths;
    for (const NamedPath& p : paths) {
        const Use use = p.use == PathUse::Input ? Use::Input
                        : p.use == PathUse::Output ? Use::Output
                                                   : Use::FramesFolder;
        entries.push_back({p.option + " " + Printable(p.path), use, Locate(p.path, use)});
        rawPaths.push_back(p.path);
    }
    const std::size_t out = entries.size(), err = out + 1;
    entries.push_back({"standard output", Use::Stream, LocateStream(STDOUT_FILENO)});
    rawPaths.emplace_back();
    entries.push_back({"standard error", Use::Stream, LocateStream(STDERR_FILENO)});
    rawPaths.emplace_back();
    Found found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (!Clash(entries[i], entries[j], rawPaths[i], rawPaths[j])) continue;
            found.out = found.out || i == out || j == out;
            found.err = found.err || i == err || j == err;
            if (!found.message.empty()) continue;
            if (entries[i].use == Use::FramesFolder) {
                found.message = entries[j].label + " would be overwritten by the frames of " + entries[i].label;
            } else if (entries[j].use == Use::FramesFolder) {
                found.message = entries[i].label + " would be overwritten by the frames of " + entries[j].label;
            } else {
                found.message = entries[j].label + " is the same file as " + entries[i].label;
            }
        }
    }
    return found;
}

}  // namespace

std::string FindPathClash(const std::vector<NamedPath>& paths) { return Find(paths).message; }

bool RefuseClash(const char* command, const std::vector<NamedPath>& paths, const char* outcome) {
    const Found found = Find(paths);
    if (found.message.empty()) return false;
    // Never a word into a stream that is itself one of the files: the
    // refusal goes to the other stream, or nowhere, and the status tells.
    std::FILE* to = !found.err ? stderr : !found.out ? stdout : nullptr;
    if (to != nullptr) {
        std::fprintf(to, "tavrim-cli %s: %s; %s\n", command, found.message.c_str(), outcome);
        std::fflush(to);
    }
    return true;
}

}  // namespace tavrim::cli
