// A sweep file that cannot be created, opened, written or read, or that holds
// something other than whole records of finite numbers.
#pragma once

#include <stdexcept>
#include <string>

namespace tavrim {

class SweepFileError : public std::runtime_error {
public:
    // what() is "<path>: <reason>", or the reason alone when no path is known.
    SweepFileError(std::string path, int record, const std::string& reason)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason),
          path(std::move(path)),
          record(record),
          reason(reason) {}

    std::string path;
    int record;  // 1-based record number; 0 when the error is not about a record
    std::string reason;
};

}  // namespace tavrim
