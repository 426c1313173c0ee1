#include "output/log.h"

#include <cstdio>
#include <utility>

namespace tavrim {

namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

void Log(const std::string& text) {
    if (Sink()) {
        Sink()(text);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
}

}  // namespace tavrim
