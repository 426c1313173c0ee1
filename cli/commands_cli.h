// The subcommands of tavrim-cli, each returning the program's exit status.
#pragma once

#include <optional>
#include <string>

#include "cli/exact_cli.h"
#include "cli/print_cli.h"
#include "star/reals.h"

namespace tavrim::cli {

enum ExitStatus { kOk = 0, kFault = 1, kUsage = 2, kFileError = 3, kInterrupted = 128 };

struct SweepOptions {
    std::string file = "tav.bin";
    std::optional<Real> stopAfter;
    std::string framesDir;
    int scale = 200;   // pixels per unit of the drawing
    std::string gif;   // empty: no animation
    int fps = 25;
    bool polish = false;  // store polished Stars
};
struct ReplayOptions {
    std::string file = "tav.bin";
    std::string framesDir;
    int scale = 200;
    std::string gif;
    int fps = 25;
};
struct StarOptions {
    std::optional<Real> degrees;
    std::optional<Real> radius;
    bool json = false;       // the export, version 1
    bool stateJson = false;  // the raw state, every slot
    std::string stateCsv;
    std::string png;
    int scale = 200;
    std::string csv;
    bool closure = false;  // print the closure errors
    bool polish = false;   // refine the Star to machine precision
    std::string svg;       // empty: no vector picture
    ExactStarOptions exact;
    PrintOptions print;    // PDF, print style, labels, resolution
};

int RunSweep(const SweepOptions& options);
int RunReplay(const ReplayOptions& options);
int RunReport();
int RunStar(const StarOptions& options);

}  // namespace tavrim::cli
