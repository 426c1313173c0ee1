// The subcommands of tavrim-cli, each returning the program's exit status.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/animation_writers.h"
#include "cli/exact_cli.h"
#include "cli/print_cli.h"
#include "cli/report_cli.h"
#include "star/reals.h"

namespace tavrim {
class Workspace;
}

namespace tavrim::cli {

class CliFrontEnd;

// The angles the search reaches: below about 0.12 degree (every D
// in (0, 0.1]) and above 89.98 degrees (every D from 89.99 on) it ends in a
// floating-point fault or a search that does not converge.
inline const Real kSmallestReachedDegrees = 0.12L;
inline const Real kLargestReachedDegrees = 89.98L;

enum ExitStatus { kOk = 0, kFault = 1, kUsage = 2, kFileError = 3, kInterrupted = 128 };

struct SweepOptions {
    std::string file = "tav.bin";
    std::optional<Real> stopAfter;
    std::string framesDir;
    int scale = 200;   // pixels per unit of the drawing
    AnimationPaths animation;  // none given: no animation
    int fps = 25;
    bool polish = false;  // store polished Stars
};
struct ReplayOptions {
    std::string file = "tav.bin";
    std::string framesDir;
    int scale = 200;
    AnimationPaths animation;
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
    std::string asked;     // the option as typed ("--degrees 89.99999"), for messages
    bool closure = false;  // print the closure errors
    bool polish = false;   // refine the Star to machine precision
    std::string svg;       // empty: no vector picture
    ExactStarOptions exact;
    PrintOptions print;    // PDF, print style, labels, resolution
};

// The exit statuses 128 + signal: 129 SIGHUP, 130 SIGINT, 143 SIGTERM.
int RunSweep(const SweepOptions& options);
int RunReplay(const ReplayOptions& options);
int RunReport(const ReportOptions& options);
int RunStar(const StarOptions& options);

// Runs a command body, turning its failures into one line on standard
// error ("tavrim-cli <command>: ...") and the exit status: 1 for a
// floating-point fault or a failed search, 3 for a file that could not be
// read or written. `where` tells the place of a fault; empty: the place of
// the command running in `ws`.
int Guarded(const char* command, const Workspace& ws, CliFrontEnd* frontEnd, const std::function<int()>& body,
            const std::function<std::string()>& where = {});

// " at D degrees", the place of a fault in a command that computes Stars
// at angles of its own (`where` of Guarded).
std::string AtDegreesText(Real degrees);

// Prints "tavrim-cli <command>: <message>" on standard error, the message
// made printable.
void PrintToStderr(const char* command, const std::string& message);

}  // namespace tavrim::cli
