// What tavrim-cli adds to a solved Star beyond the specified commands: its
// closure errors, its exact polish, its vector picture,
// and the closure check of a whole sweep file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_frontend.h"
#include "cli/commands_cli.h"
#include "star/closure.h"

namespace tavrim {
class SweepFile;
}

namespace tavrim::cli {

struct CheckOptions {
    std::string file = "tav.bin";
    Real max = 1e-9L;
};

// Prints the worst closure error of every record of a sweep file; exit
// status 1 when any exceeds options.max, 3 when the file cannot be read.
int RunCheck(const CheckOptions& options);

// On the Star that `star` has just computed: the closure table (before and,
// with polish, after), the polish, the SVG. Throws what the core throws.
void StarExtras(StarState& s, const StarOptions& options);

// The closure table: one error column per Star measured (e.g. before and
// after the polish).
void PrintClosureTable(std::FILE* out, bool planar, const std::vector<Closure>& columns,
                       const std::vector<std::string>& titles);

// Writes the record of a polished copy of the Star `s` and leaves `s` as it
// was, so the sweep goes on from its own solution.
void WritePolishedRecord(SweepFile& file, const StarState& s, Real angle);

// The sweep's front end, storing polished Stars when asked to.
class PolishingFrontEnd : public CliFrontEnd {
public:
    PolishingFrontEnd(const Workspace& ws, bool polish) : CliFrontEnd(ws), polish_(polish) {}
    void StoreStar(SweepFile& file, StarState& star, Real angle) override {
        if (polish_) {
            WritePolishedRecord(file, star, angle);
        } else {
            CliFrontEnd::StoreStar(file, star, angle);
        }
    }

private:
    bool polish_;
};

}  // namespace tavrim::cli
