/*
 * Hands a memo line to the sink unchanged, or prints it with a newline.
 */
#include "output/log.h"

#include <cstdio>

namespace tavrim {

void Memo::Log(const std::string& text) const {
    if (sink) {
        sink(text);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
}

}  // namespace tavrim
