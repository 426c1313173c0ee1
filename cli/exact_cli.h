// The exact Stars on the command line: the polish that rounds the exact
// root once to 80 bits, any number of correct digits, Stars at angles the
// search does not reach, closure errors relative to the Star's size, and
// the certify command.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/workspace.h"
#include "cli/certify_range_cli.h"
#include "star/closure.h"
#include "star/reals.h"
#include "star/state.h"

namespace CLI {
class App;
}

namespace tavrim::cli {

struct StarOptions;

// What `star` asks of the exact Stars.
struct ExactStarOptions {
    // The angle as typed: the polish and the digits solve at this decimal,
    // never at its 80-bit approximation. Empty: the 80-bit value asked.
    std::string degreesText;
    std::string radiusText;
    int digits = 0;  // --digits N; 0: none
};

// An exact computation that found no answer (no root, digits that did not
// settle, an angle text that is no decimal number); exit status 1.
class ExactFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxDigits = 2000;

// Registers `--digits N` on the star command.
void AddExactStarOptions(CLI::App* star, ExactStarOptions& options);

// The Star asked for, solved and drawn in ws: by the search along the
// sweep's path when it reaches the angle (its result unchanged), otherwise
// (below 1 degree or above 89.875 degrees, where the search gives up or
// faults) by Newton continuation from the sweep's Star at 1 or 89.875
// degrees, polished and rebuilt in 80 bits. `note` then says so.
struct ReachedStar {
    Real degrees = 0.0L;
    std::string note;  // empty when the search reached the angle
};
ReachedStar ReachStar(Workspace& ws, const StarOptions& options);

// Replaces B[3], B[10], Y[2], Y[31] by the exact root at the angle asked,
// each rounded once to the nearest 80-bit real, and rebuilds every point
// and line from them by the 80-bit construction. Settings are left as
// found; the caller draws.
void PolishExactly(StarState& s, const StarOptions& options);

// A copy of a sweep's Star polished at its stored R, rebuilt and drawn (on
// a canvas of its own) so that it is what the drawing leaves.
StarState ExactlyPolished(const StarState& s);

// What `star` prints after its result line: the continuation note and,
// with --digits, the digits.
std::string ExactText(const StarState& s, const StarOptions& options, const std::string& note);
// The JSON of StarJson with "note" and, with --digits, "exact" added.
std::string ExactJson(const std::string& json, const StarState& s, const StarOptions& options,
                      const std::string& note);

// Closure errors over the Star's own size (its angular radius on the
// sphere, its radius 1 in the plane).
Real RelativeClosure(Real error, const StarState& s);
void PrintRelativeClosure(std::FILE* out, const StarState& s, const std::vector<Closure>& columns,
                          const std::vector<std::string>& titles);

struct CertifyOptions {
    std::string degrees, radius, file;
    int digits = 30;
    CertifyRangeOptions range;
};
CLI::App* AddCertifyCommand(CLI::App& app, CertifyOptions& options);
// Exit status 0 when everything asked is certified, 1 otherwise, 2 for a
// wrong command line, 3 for a file that cannot be read.
int RunCertify(const CertifyOptions& options);

}  // namespace tavrim::cli
