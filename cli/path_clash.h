// Refusing a command whose output would overwrite one of its inputs or
// another of its outputs: `replay --file x.bin --gif x.bin` must not destroy
// x.bin. Paths are compared as the files they name (device and inode), so
// symbolic and hard links count; a name that does not exist yet is compared
// by its folder and its name in it.
#pragma once

#include <string>
#include <vector>

namespace tavrim::cli {

enum class PathUse {
    Input,         // read
    Output,        // written (created or replaced)
    FramesFolder,  // a folder receiving frame-0001.png, frame-0002.png, ...
};

struct NamedPath {
    std::string option;  // "--gif", "--file", ...: how the message names it
    std::string path;
    PathUse use;
};

// The first two of `paths` that are the same file where at least one is
// written, standard output and error included when they are regular files,
// as a one-line message ("--gif x.bin is the same file as --file x.bin");
// empty when there is none. Nothing is opened for writing.
std::string FindPathClash(const std::vector<NamedPath>& paths);

// Checks `paths` and the standard streams as FindPathClash does, before the
// command writes anything. On a clash says so in one line, "tavrim-cli
// <command>: <clash>; <outcome>", on standard error, or on standard output
// when standard error is itself one of the clashing files, or nowhere when
// both are, and returns true: the command then ends with status 2.
bool RefuseClash(const char* command, const std::vector<NamedPath>& paths,
                 const char* outcome = "nothing written");

}  // namespace tavrim::cli
