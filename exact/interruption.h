// A long exact computation asked to stop, and its progress shown: the front
// end sets both hooks once, before any computation; the solves look at the
// stop request between their steps (each step takes a small fraction of a
// second at every precision the limits allow) and say how far they are.
#pragma once

#include <stdexcept>
#include <string>

namespace tavrim::exact {

// Thrown from inside a computation when the front end asked it to stop.
class Stopped : public std::runtime_error {
public:
    Stopped() : std::runtime_error("stopped") {}
};

using StopRequest = bool (*)();
using ProgressSink = void (*)(const std::string& what);

// nullptr: never stop, show nothing (the default).
void SetStopRequest(StopRequest request);
void SetProgressSink(ProgressSink sink);

// Throws Stopped when a stop was asked for.
void PollStop();

// Tells the front end what the computation is doing now ("continuation:
// 89.99 degrees"); a no-op without a sink.
void ShowProgress(const std::string& what);

}  // namespace tavrim::exact
