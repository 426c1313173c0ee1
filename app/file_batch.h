// Files written together, all or none: each is written whole by its own
// writer; when a later one fails (or the front end stops the batch) the
// ones before are taken back, a file that was replaced getting its old
// content again and a new one removed.
#pragma once

#include <string>
#include <vector>

namespace tavrim {

class FileBatch {
public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    // Takes back every file of the batch unless Keep() was called.
    ~FileBatch();

    // Call before writing `path`: keeps what it names now, through a hard
    // link under a hidden name beside it. A device or a pipe cannot be
    // taken back and is left as written.
    void Add(const std::string& path);
    // The batch is whole: the old contents are let go.
    void Keep();
    // Puts back what each path named before the batch.
    void TakeBack();

private:
    struct Entry {
        std::string target;  // the file the path finally names
        std::string saved;   // a link to its old content; empty when there was none
        bool existed = false;
        bool special = false;  // not a regular file: left alone
    };
    std::vector<Entry> entries_;
};

}  // namespace tavrim
