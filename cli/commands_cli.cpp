#include "cli/commands_cli.h"

#include <cstdio>
#include <functional>
#include <iostream>

#include "cli/analysis_cli.h"
#include "cli/cli_frontend.h"
#include "cli/star_csv.h"
#include "cli/star_output.h"
#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "draw/gif_writer.h"
#include "draw/png_writer.h"
#include "output/commands.h"
#include "output/log.h"
#include "output/sweep_file_error.h"
#include "star/compute.h"
#include "star/search.h"
#include "star/state.h"

namespace tavrim::cli {

namespace {

std::string Place() {
    const CommandPlace& p = CurrentCommandPlace();
    char buf[96];
    if (p.record > 0) {
        std::snprintf(buf, sizeof buf, " at %.6Lg degrees (record %d)", p.degrees, p.record);
    } else {
        std::snprintf(buf, sizeof buf, " at %.6Lg degrees", p.degrees);
    }
    return buf;
}

// Runs a command, turning its failures into a message on standard error and
// the exit status: 1 for a floating-point fault or a failed search, 3 for a
// file that could not be read or written.
int Guarded(const char* command, CliFrontEnd* frontEnd, const std::function<int()>& body) {
    auto fail = [&](int status, const std::string& message) {
        if (frontEnd) frontEnd->FinishProgress();
        std::fflush(stdout);
        std::fprintf(stderr, "tavrim-cli %s: %s\n", command, message.c_str());
        return status;
    };
    try {
        return body();
    } catch (const FpFault& e) {
        return fail(kFault, e.what() + Place());
    } catch (const SearchLimit& e) {
        return fail(kFault, e.what() + Place());
    } catch (const SweepFileError& e) {
        return fail(kFileError, e.what());
    } catch (const PngWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const GifWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const CsvWriteError& e) {
        return fail(kFileError, e.what());
    }
}

// Memo lines go to standard output as the memo would show them.
void LogToStdout() {
    SetLogSink([](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
}

// The canvas for drawings at `scale` pixels per unit: the Star's square
// and the row and column its right and bottom strokes may reach.
Canvas StarCanvas(int scale) {
    SetDrawingScale(scale);
    return Canvas(2 * scale + 1, 2 * scale + 1);
}

// The animation, when one is asked for, of the Star's square at `scale`.
void OpenGif(std::optional<GifAnimation>& gif, const std::string& path, int scale, int fps) {
    if (!path.empty()) gif.emplace(path, 2 * scale, 2 * scale, GifFrameDelay(fps));
}

}  // namespace

int RunSweep(const SweepOptions& options) {
    Canvas canvas = StarCanvas(options.scale);
    SetImageCanvas(&canvas);
    PolishingFrontEnd frontEnd(canvas, options.polish);
    frontEnd.stopAfterDegrees = options.stopAfter;
    frontEnd.framesDir = options.framesDir;
    LogToStdout();
    InstallStopSignals();
    std::optional<GifAnimation> gif;
    return Guarded("sweep", &frontEnd, [&] {
        if (!options.framesDir.empty()) EnsureDirectory(options.framesDir);
        OpenGif(gif, options.gif, options.scale, options.fps);
        if (gif) frontEnd.gif = &*gif;
        const SweepOutcome outcome = SaveBtnClick(frontEnd, options.file);
        if (gif) gif->Close();
        frontEnd.FinishProgress();
        if (outcome.stopped) {
            const int sig = StopSignal();
            std::fprintf(stderr, "tavrim-cli sweep: stopped by signal %d; %d whole records kept in %s\n",
                         sig, outcome.records, options.file.c_str());
            return kInterrupted + sig;
        }
        std::fprintf(stderr, "tavrim-cli sweep: %d records written to %s\n", outcome.records,
                     options.file.c_str());
        return static_cast<int>(kOk);
    });
}

int RunReplay(const ReplayOptions& options) {
    Canvas canvas = StarCanvas(options.scale);
    SetImageCanvas(&canvas);
    LogToStdout();
    CliFrontEnd frontEnd(canvas);
    frontEnd.framesDir = options.framesDir;
    std::optional<GifAnimation> gif;
    const int status = Guarded("replay", &frontEnd, [&] {
        if (!options.framesDir.empty()) EnsureDirectory(options.framesDir);
        OpenGif(gif, options.gif, options.scale, options.fps);
        if (gif) frontEnd.gif = &*gif;
        OpenBtnClick(frontEnd, options.file);
        if (gif) gif->Close();
        frontEnd.FinishProgress();
        return static_cast<int>(kOk);
    });
    std::printf("%d records drawn\n", frontEnd.starsDrawn);
    return status;
}

int RunReport() {
    Canvas canvas;
    SetImageCanvas(&canvas);
    CliFrontEnd frontEnd(canvas);
    LogToStdout();
    return Guarded("report", &frontEnd, [&] {
        SavGrBtClick(frontEnd);
        return static_cast<int>(kOk);
    });
}

int RunStar(const StarOptions& options) {
    if (const std::string problem = PrintOptionsProblem(options); !problem.empty()) {
        std::fprintf(stderr, "tavrim-cli: %s\n", problem.c_str());
        return kUsage;
    }
    SetImageCanvas(nullptr);  // nothing is drawn on the way
    SetLogSink([](const std::string&) {});  // the path's own lines are not the result
    SetDrawingScale(options.scale);
    return Guarded("star", nullptr, [&] {
        Real degrees = 0.0L;
        if (options.degrees) {
            degrees = *options.degrees;
            ComputeStarAtDegrees(degrees);
        } else {
            ComputeStarAtRadius(*options.radius);
            degrees = CurrentCommandPlace().degrees;
        }
        StarExtras(options);
        WriteStarPictures(options);
        if (!options.csv.empty()) WriteStarCsv(options.csv);
        if (options.json) {
            std::fputs(StarJson(degrees).c_str(), stdout);
        } else {
            std::puts(ResultLine().c_str());
        }
        return static_cast<int>(kOk);
    });
}

}  // namespace tavrim::cli
