#include "cli/commands_cli.h"

#include <cerrno>
#include <cstdio>
#include <vector>
#include <functional>
#include <iostream>

#include "cli/analysis_cli.h"
#include "cli/cli_frontend.h"
#include "cli/exact_progress.h"
#include "cli/path_clash.h"
#include "cli/printable.h"
#include "cli/standard_streams.h"
#include "app/commands.h"
#include "app/exact_polish.h"
#include "app/star_job.h"
#include "app/workspace.h"
#include "draw/draw_star.h"
#include "draw/gif_writer.h"
#include "draw/video_writer.h"
#include "draw/png_writer.h"
#include "exact/interruption.h"
#include "output/log.h"
#include "output/memo_lines.h"
#include "output/star_json.h"
#include "output/sweep_file_error.h"
#include "star/search.h"

namespace tavrim::cli {

namespace {

std::string Place(const CommandPlace& p) {
    char buf[96];
    if (p.record > 0) {
        std::snprintf(buf, sizeof buf, " at %.6Lg degrees (record %d)", p.degrees, p.record);
    } else {
        std::snprintf(buf, sizeof buf, " at %.6Lg degrees", p.degrees);
    }
    return buf;
}

}  // namespace

std::string AtDegreesText(Real degrees) { return Place(CommandPlace{"", 0, degrees}); }

void PrintToStderr(const char* command, const std::string& message) {
    std::fprintf(stderr, "tavrim-cli %s: %s\n", command, Printable(message).c_str());
}

int Guarded(const char* command, const Workspace& ws, CliFrontEnd* frontEnd, const std::function<int()>& body,
            const std::function<std::string()>& where) {
    auto fail = [&](int status, const std::string& message) {
        if (frontEnd) frontEnd->FinishProgress();
        EndExactProgress();
        std::fflush(stdout);
        PrintToStderr(command, message);
        return status;
    };
    auto place = [&] { return where ? where() : Place(ws.place); };
    try {
        return body();
    } catch (const FpFault& e) {
        return fail(kFault, e.what() + place());
    } catch (const SearchLimit& e) {
        return fail(kFault, e.what() + place());
    } catch (const SweepFileError& e) {
        return fail(kFileError, e.what());
    } catch (const PngWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const GifWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const VideoWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const FileWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const ExactFailure& e) {
        return fail(kFault, e.what() + Place(ws.place));
    } catch (const exact::Stopped&) {
        const int sig = StopSignal();
        return fail(kInterrupted + sig, "stopped by signal " + std::to_string(sig) + "; nothing written");
    }
}

namespace {

void AddIfGiven(std::vector<NamedPath>& paths, const char* option, const std::string& path, PathUse use) {
    if (!path.empty()) paths.push_back({option, path, use});
}

// The end of a command stopped by SIGINT, SIGTERM or SIGHUP.
int Stopped(const char* command, const std::string& what) {
    const int sig = StopSignal();
    PrintToStderr(command, "stopped by signal " + std::to_string(sig) + "; " + what);
    return kInterrupted + sig;
}

// Memo lines go to standard output as the memo would show them, with the
// decimal separator of the user's regional settings. Once standard output
// has failed (a closed pipe, a full disk) the lines are dropped and the
// command goes on: the files it writes matter more, and the exit status
// tells of the loss.
void LogToStdout(Workspace& ws) {
    ws.memo.separator = DecimalSeparatorFromEnvironment();
    ws.memo.sink = [failed = false](const std::string& line) mutable {
        if (failed) return;
        errno = 0;
        if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fputc('\n', stdout) == EOF ||
            std::fflush(stdout) != 0) {
            failed = true;
            NoteStandardOutputError(errno);
        }
    };
}

// The animation, when one is asked for, of the Star's square at `scale`.
void OpenAnimation(std::optional<AnimationWriters>& animation, const AnimationPaths& paths, int scale, int fps) {
    if (paths.Any()) animation.emplace(paths, 2 * scale, fps);
}

void AddAnimationPaths(std::vector<NamedPath>& paths, const AnimationPaths& animation) {
    AddIfGiven(paths, "--gif", animation.gif, PathUse::Output);
    AddIfGiven(paths, "--webm", animation.webm, PathUse::Output);
    AddIfGiven(paths, "--mp4", animation.mp4, PathUse::Output);
    AddIfGiven(paths, "--webp", animation.webp, PathUse::Output);
}

}  // namespace

int RunSweep(const SweepOptions& options) {
    InstallStopSignals();
    std::vector<NamedPath> paths{{"--file", options.file, PathUse::Output}};
    AddAnimationPaths(paths, options.animation);
    AddIfGiven(paths, "--frames", options.framesDir, PathUse::FramesFolder);
    if (RefuseClash("sweep", paths)) return kUsage;
    Workspace ws(options.scale);
    CliFrontEnd frontEnd(ws);
    frontEnd.stopAfterDegrees = options.stopAfter;
    frontEnd.framesDir = options.framesDir;
    LogToStdout(ws);
    std::optional<AnimationWriters> animation;
    return Guarded("sweep", ws, &frontEnd, [&] {
        if (!options.framesDir.empty()) EnsureDirectory(options.framesDir);
        OpenAnimation(animation, options.animation, options.scale, options.fps);
        if (animation) frontEnd.animation = &*animation;
        tavrim::SweepOptions how;
        // Each record holds the polished copy of its Star; the sweep goes on
        // from its own solution.
        if (options.polish) how.recordOf = ExactlyPolished;
        SweepOutcome outcome;
        try {
            outcome = Sweep(ws, frontEnd, options.file, how);
        } catch (const exact::Stopped&) {
            // Stopped inside a polish: the records before it are in the file.
            if (animation) animation->Close();
            frontEnd.FinishProgress();
            EndExactProgress();
            return Stopped("sweep", std::to_string(frontEnd.starsDrawn) + " whole records kept in " + options.file);
        }
        if (animation) animation->Close();
        frontEnd.FinishProgress();
        if (outcome.stopped) {
            return Stopped("sweep", std::to_string(outcome.records) + " whole records kept in " + options.file);
        }
        PrintToStderr("sweep", std::to_string(outcome.records) + " records written to " + options.file);
        return static_cast<int>(kOk);
    });
}

int RunReplay(const ReplayOptions& options) {
    InstallStopSignals();
    std::vector<NamedPath> paths{{"--file", options.file, PathUse::Input}};
    AddAnimationPaths(paths, options.animation);
    AddIfGiven(paths, "--frames", options.framesDir, PathUse::FramesFolder);
    if (RefuseClash("replay", paths)) return kUsage;
    Workspace ws(options.scale);
    LogToStdout(ws);
    CliFrontEnd frontEnd(ws);
    frontEnd.framesDir = options.framesDir;
    std::optional<AnimationWriters> animation;
    const int status = Guarded("replay", ws, &frontEnd, [&] {
        if (!options.framesDir.empty()) EnsureDirectory(options.framesDir);
        OpenAnimation(animation, options.animation, options.scale, options.fps);
        if (animation) frontEnd.animation = &*animation;
        Replay(ws, frontEnd, options.file);
        // Stopped or not, the frames drawn make whole, playable animations.
        if (animation) animation->Close();
        frontEnd.FinishProgress();
        if (StopSignal() != 0) {
            return Stopped("replay", std::to_string(frontEnd.starsDrawn) + " records drawn");
        }
        return static_cast<int>(kOk);
    });
    WriteOut(std::to_string(frontEnd.starsDrawn) + " records drawn\n");
    return status;
}

int RunReport(const ReportOptions& options) {
    Workspace ws;
    CliFrontEnd frontEnd(ws);
    if (options.json) {
        ws.memo.sink = [](const std::string&) {};  // the JSON is the whole output
    } else {
        LogToStdout(ws);
    }
    return Guarded("report", ws, &frontEnd, [&] {
        CoordinateReport(ws, frontEnd);
        WriteReportTables(ws.star, options);
        return static_cast<int>(kOk);
    });
}

namespace {

// Where `star` failed: the angle or radius as typed (the Star's own degrees
// would round 89.99999 to 90), and why, for the angles the search is known
// not to reach.
std::string StarPlace(const Workspace& ws, const StarOptions& options) {
    std::string where = options.degrees ? " at " + options.asked.substr(std::string("--degrees ").size()) + " degrees"
                                        : " at R = " + options.asked.substr(std::string("--radius ").size());
    const Real degrees = ws.place.degrees;
    if (degrees > 0.0L && degrees < kSmallestReachedDegrees) {
        where += ": the search does not converge at angles this small (see --help)";
    } else if (degrees > kLargestReachedDegrees) {
        where += ": the search fails this close to a right angle (see --help)";
    }
    return where;
}

}  // namespace

namespace {

// The job's request for what the command line asked.
StarRequest StarRequestOf(const StarOptions& o) {
    StarRequest r;
    r.angle.radius = !o.degrees;
    r.angle.text = o.degrees ? o.exact.degreesText : o.exact.radiusText;
    r.angle.value = o.degrees ? *o.degrees : *o.radius;
    r.scale = o.scale;
    r.polish = o.polish;
    r.digits = o.exact.digits;
    r.outputs.png = o.png;
    r.outputs.printStyle = o.print.printStyle;
    r.outputs.svg = o.svg;
    r.outputs.pdf = o.print.pdf;
    r.outputs.csv = o.csv;
    r.outputs.stateCsv = o.stateCsv;
    r.outputs.look = o.print.look;
    return r;
}

}  // namespace

int RunStar(const StarOptions& options) {
    if (const std::string problem = PrintOptionsProblem(options); !problem.empty()) {
        std::fprintf(stderr, "tavrim-cli: %s\n", problem.c_str());
        return kUsage;
    }
    const StarRequest request = StarRequestOf(options);
    // The exact computations look at the stop flag, so a stop ends the
    // command with its status, between whole files.
    InstallStopSignals();
    std::vector<NamedPath> paths;
    AddIfGiven(paths, "--png", options.png, PathUse::Output);
    AddIfGiven(paths, "--svg", options.svg, PathUse::Output);
    AddIfGiven(paths, "--csv", options.csv, PathUse::Output);
    AddIfGiven(paths, "--state-csv", options.stateCsv, PathUse::Output);
    AddIfGiven(paths, "--pdf", options.print.pdf, PathUse::Output);
    if (RefuseClash("star", paths)) return kUsage;
    // The job makes the raster only when --png shows it.
    Workspace ws(options.scale, CanvasPixels::None);
    ws.memo.sink = [](const std::string&) {};  // the path's own lines are not the result
    return Guarded("star", ws, nullptr, [&] {
        StarResult result = ComputeStarJob(ws, request);
        // A stop asked for during the computation comes before any file.
        if (StopSignal() != 0) return Stopped("star", "nothing written");
        if (options.closure) {
            const std::vector<std::string> titles =
                options.polish ? std::vector<std::string>{"before", "polished"} : std::vector<std::string>{"error"};
            PrintClosureTable(stdout, ws.star.Planar != 0, result.closure, titles);
            PrintRelativeClosure(stdout, ws.star, result.closure, titles);
        }
        // All the files or none: a stop between them takes back those written.
        if (!WriteStarOutputs(ws, result, request, [] { return StopSignal() != 0; })) {
            return Stopped("star", "nothing written");
        }
        if (!options.print.pdf.empty() || options.print.printStyle) ReleaseFontCaches();
        if (options.json) {
            WriteOut(ExactJson(StarExportJsonOfState(ws.star, result.degrees, options.polish), result));
        } else if (options.stateJson) {
            WriteOut(ExactJson(StarJson(ws.star, result.degrees), result));
        } else {
            WriteOut(ResultLine(ws.star, DecimalSeparatorFromEnvironment()) + "\n");
            WriteOut(ExactText(result));
        }
        return static_cast<int>(kOk);
    }, [&] { return StarPlace(ws, options); });
}

}  // namespace tavrim::cli
