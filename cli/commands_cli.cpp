#include "cli/commands_cli.h"

#include <cstdio>
#include <functional>
#include <iostream>

#include "cli/analysis_cli.h"
#include "cli/cli_frontend.h"
#include "cli/star_csv.h"
#include "cli/star_output.h"
#include "app/commands.h"
#include "app/workspace.h"
#include "draw/draw_star.h"
#include "draw/gif_writer.h"
#include "draw/png_writer.h"
#include "output/log.h"
#include "output/memo_lines.h"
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

// Runs a command, turning its failures into a message on standard error and
// the exit status: 1 for a floating-point fault or a failed search, 3 for a
// file that could not be read or written.
int Guarded(const char* command, const Workspace& ws, CliFrontEnd* frontEnd,
            const std::function<int()>& body) {
    auto fail = [&](int status, const std::string& message) {
        if (frontEnd) frontEnd->FinishProgress();
        std::fflush(stdout);
        std::fprintf(stderr, "tavrim-cli %s: %s\n", command, message.c_str());
        return status;
    };
    try {
        return body();
    } catch (const FpFault& e) {
        return fail(kFault, e.what() + Place(ws.place));
    } catch (const SearchLimit& e) {
        return fail(kFault, e.what() + Place(ws.place));
    } catch (const SweepFileError& e) {
        return fail(kFileError, e.what());
    } catch (const PngWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const GifWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const CsvWriteError& e) {
        return fail(kFileError, e.what());
    } catch (const ExactFailure& e) {
        return fail(kFault, e.what() + Place(ws.place));
    }
}

// Memo lines go to standard output as the memo would show them, with the
// decimal separator of the user's regional settings.
void LogToStdout(Workspace& ws) {
    ws.memo.separator = DecimalSeparatorFromEnvironment();
    ws.memo.sink = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

// The animation, when one is asked for, of the Star's square at `scale`.
void OpenGif(std::optional<GifAnimation>& gif, const std::string& path, int scale, int fps) {
    if (!path.empty()) gif.emplace(path, 2 * scale, 2 * scale, GifFrameDelay(fps));
}

}  // namespace

int RunSweep(const SweepOptions& options) {
    Workspace ws(options.scale);
    PolishingFrontEnd frontEnd(ws, options.polish);
    frontEnd.stopAfterDegrees = options.stopAfter;
    frontEnd.framesDir = options.framesDir;
    LogToStdout(ws);
    InstallStopSignals();
    std::optional<GifAnimation> gif;
    return Guarded("sweep", ws, &frontEnd, [&] {
        if (!options.framesDir.empty()) EnsureDirectory(options.framesDir);
        OpenGif(gif, options.gif, options.scale, options.fps);
        if (gif) frontEnd.gif = &*gif;
        const SweepOutcome outcome = Sweep(ws, frontEnd, options.file);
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
    Workspace ws(options.scale);
    LogToStdout(ws);
    CliFrontEnd frontEnd(ws);
    frontEnd.framesDir = options.framesDir;
    std::optional<GifAnimation> gif;
    const int status = Guarded("replay", ws, &frontEnd, [&] {
        if (!options.framesDir.empty()) EnsureDirectory(options.framesDir);
        OpenGif(gif, options.gif, options.scale, options.fps);
        if (gif) frontEnd.gif = &*gif;
        Replay(ws, frontEnd, options.file);
        if (gif) gif->Close();
        frontEnd.FinishProgress();
        return static_cast<int>(kOk);
    });
    std::printf("%d records drawn\n", frontEnd.starsDrawn);
    return status;
}

int RunReport() {
    Workspace ws;
    CliFrontEnd frontEnd(ws);
    LogToStdout(ws);
    return Guarded("report", ws, &frontEnd, [&] {
        CoordinateReport(ws, frontEnd);
        return static_cast<int>(kOk);
    });
}

int RunStar(const StarOptions& options) {
    if (const std::string problem = PrintOptionsProblem(options); !problem.empty()) {
        std::fprintf(stderr, "tavrim-cli: %s\n", problem.c_str());
        return kUsage;
    }
    Workspace ws(options.scale);
    ws.memo.sink = [](const std::string&) {};  // the path's own lines are not the result
    return Guarded("star", ws, nullptr, [&] {
        // The Star is always drawn, so its state is the one its picture leaves.
        const ReachedStar reached = ReachStar(ws, options);
        const Real degrees = reached.degrees;
        StarExtras(ws.star, options);
        if (options.polish) {
            // The picture, and the state it leaves, of the polished Star.
            ws.ClearCanvas();
            DrawStar(ws.star, ws.canvas);
        }
        WriteStarPictures(ws.star, ws.canvas, options);
        if (!options.csv.empty()) WriteStarExportCsv(ws.star, options.csv, degrees, options.polish);
        if (!options.stateCsv.empty()) WriteStarCsv(ws.star, options.stateCsv);
        if (options.json) {
            std::fputs(ExactJson(StarExportJsonOfState(ws.star, degrees, options.polish), ws.star, options, reached.note).c_str(), stdout);
        } else if (options.stateJson) {
            std::fputs(ExactJson(StarJson(ws.star, degrees), ws.star, options, reached.note).c_str(), stdout);
        } else {
            std::puts(ResultLine(ws.star, DecimalSeparatorFromEnvironment()).c_str());
            std::fputs(ExactText(ws.star, options, reached.note).c_str(), stdout);
        }
        return static_cast<int>(kOk);
    });
}

}  // namespace tavrim::cli
