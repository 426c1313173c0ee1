// The exact Stars on the command line: the --digits option, closure errors
// relative to the Star's size, and the certify command.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/exact_polish.h"
#include "app/star_job.h"
#include "cli/certify_range_cli.h"
#include "star/closure.h"
#include "star/reals.h"
#include "star/state.h"

namespace CLI {
class App;
}

namespace tavrim::cli {

// What `star` asks of the exact Stars.
struct ExactStarOptions {
    // The angle as typed: the polish and the digits solve at this decimal,
    // never at its 80-bit approximation. Empty: the 80-bit value asked.
    std::string degreesText;
    std::string radiusText;
    int digits = 0;  // --digits N; 0: none
};

// Registers `--digits N` on the star command.
void AddExactStarOptions(CLI::App* star, ExactStarOptions& options);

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
