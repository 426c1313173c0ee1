// A file that could not be written (a picture, a table, an export): what()
// names the path and the reason. Front ends report it as a file error.
#pragma once

#include <stdexcept>

namespace tavrim {

class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tavrim
