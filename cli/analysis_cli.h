// What tavrim-cli adds to a solved Star beyond the specified commands: its
// closure errors, its exact polish, its vector picture,
// and the closure check of a whole sweep file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_frontend.h"
#include "cli/commands_cli.h"
#include "star/closure.h"

namespace tavrim {
class SweepFile;
}

namespace tavrim::cli {

// The accuracy the search guarantees for the Star `s`,
// as a closure error. Each of the four searches stops once its residual, a
// difference of ordinates in the drawing plane, is below |parameter|/Accu
// with Accu = 1e7 in the last pass (the parameters are b3, b10, y2, y31).
// A point built on all four conditions may carry all four misses, so in the
// plane a point lies within (|b3| + |b10| + |y2| + |y31|)/1e7 of its lines.
// On the sphere a miss d in the plane at a distance r <= 1 from the centre
// is an angle of at most d/sqrt(R^2 - r^2) radians (the projection squeezes
// the sphere most towards the unit circle), so the bound is divided there
// by sqrt(R^2 - 1).
Real SearchAccuracy(const StarState& s);

struct CheckOptions {
    std::string file = "tav.bin";
    std::optional<Real> max;  // none: each record's SearchAccuracy()
};

// Prints the worst closure error of every record of a sweep file; exit
// status 1 when any exceeds options.max, 3 when the file cannot be read or
// holds a record the replay refuses (or no record at all), 1 for a
// floating-point fault, as the replay.
int RunCheck(const CheckOptions& options);

// The closure table: one error column per Star measured (e.g. before and
// after the polish).
void PrintClosureTable(std::FILE* out, bool planar, const std::vector<Closure>& columns,
                       const std::vector<std::string>& titles);

}  // namespace tavrim::cli
