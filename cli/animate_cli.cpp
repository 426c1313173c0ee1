/*
 * Turns a typed range of angles into animation files, one frame per angle. AddAnimateCommand
 * stores the options as text, and RunAnimate parses and cross-checks them before it creates the
 * writers, so a usage error ends the command with nothing written. MakeAnimation then calls back
 * to solve a Star, to hand over a finished frame and to ask about a stop signal. Frames go on to
 * AnimationWriters, and Guarded wraps the whole run to give the exit status.
 */
#include "cli/animate_cli.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "app/animation.h"
#include "app/animation_writers.h"
#include "app/workspace.h"
#include "cli/cli_frontend.h"
#include "cli/commands_cli.h"
#include "cli/number_parse.h"
#include "cli/option_checks.h"
#include "cli/path_clash.h"
#include "cli/family_star.h"
#include "draw/gif_writer.h"
#include "draw/video_writer.h"
#include "output/sweep_file_error.h"

namespace tavrim::cli {

namespace {

// A bar on standard error while it is a terminal; nothing otherwise.
class Progress {
public:
    explicit Progress(int total) : total_(total), shown_(isatty(STDERR_FILENO) != 0) {}
    void Show(int done, Real degrees) {
        if (!shown_) return;
        const int width = 30;
        // Integer division rounds down, so the bar is full only at the last frame: 12 of 50 gives
        // 360 / 50 = 7 marks. The width must equal the length of the # string below, which the
        // precision cuts to the filled part.
        const int filled = total_ > 0 ? done * width / total_ : width;
        std::fprintf(stderr, "\r[%.*s%*s] %7.3Lf deg  frame %d of %d ", filled, "##############################",
                     width - filled, "", degrees, done, total_);
        std::fflush(stderr);
    }
    void Finish() {
        if (shown_) std::fputc('\n', stderr);
        // Makes a second call print nothing. A write error ends the bar in the catch block of
        // RunAnimate, and the failure callback there may end it again.
        shown_ = false;
    }

private:
    int total_;
    bool shown_;
};

std::optional<Real> Degrees(const std::string& text) {
    const auto v = ParseReal(text);
    // The negated range test also turns away NaN, for which both comparisons are false. 0 is
    // accepted, 90 is not.
    if (!v || !(*v >= 0.0L && *v < 90.0L)) return std::nullopt;
    return v;
}

}  // namespace

CLI::App* AddAnimateCommand(CLI::App& app, AnimateOptions& o) {
    auto* cmd = app.add_subcommand(
        "animate", "Compute the Star at every angle of a range, as `star` does, and write the Stars as a video "
                   "or an animation");
    cmd->add_option("--from", o.from, "First angle in degrees, 0 <= A < 90")->required()->check(kNotEmpty);
    cmd->add_option("--to", o.to, "Last angle in degrees, 0 <= B < 90")->required()->check(kNotEmpty);
    auto* step = cmd->add_option("--step", o.step, "Degrees from one frame to the next")->check(kNotEmpty);
    auto* frames = cmd->add_option("--frames", o.frames, "Number of frames, evenly from A to B")->check(kNotEmpty);
    // This rules out giving both; RunAnimate refuses the case where neither is given.
    step->excludes(frames);
    auto* outputs = cmd->add_option_group("outputs");
    outputs->add_option("--webm", o.webm, "Write a WebM video (VP9)")->check(kNotEmpty);
    outputs->add_option("--mp4", o.mp4, "Write an MP4 video (H.264)")->check(kNotEmpty);
    outputs->add_option("--webp", o.webp, "Write an animated WebP (lossless, keeps a transparent background)")
        ->check(kNotEmpty);
    outputs->add_option("--gif", o.gif, "Write an animated GIF of the raster (the raster style, its four colours)")
        ->check(kNotEmpty);
    outputs->require_option(1, 4);
    cmd->add_option("--fps", o.fps, "Frames per second, 1 to 100 (default 25)")->check(kNotEmpty);
    cmd->add_option("--size", o.size,
                    "Width and height of the frames in pixels, an even number from 100 to 8000 (default 400)")
        ->check(kNotEmpty);
    cmd->add_flag("--polish", o.polish, "Polish every Star to the exact root, as `star --polish`");
    AddStyleOptions(cmd, o.print);
    return cmd;
}

int RunAnimate(AnimateOptions& o) {
    auto usage = [](const std::string& message) {
        PrintToStderr("animate", message);
        return static_cast<int>(kUsage);
    };
    const auto from = Degrees(o.from), to = Degrees(o.to);
    if (!from) return usage("--from: must be a number of degrees, at least 0 and below 90: " + o.from);
    if (!to) return usage("--to: must be a number of degrees, at least 0 and below 90: " + o.to);
    if (o.step.empty() && o.frames.empty()) return usage("give --step S or --frames N");
    std::vector<Real> angles;
    if (!o.step.empty()) {
        const auto step = ParseReal(o.step);
        if (!step || !(*step > 0.0L)) return usage("--step: must be a number above 0: " + o.step);
        if (*to < *from) return usage("--to must not be below --from with --step");
        // The count is limited before the list is built, so a tiny step cannot ask for a huge one:
        // 0 to 80 by 0.0001 would be 800000 steps and is refused.
        if ((*to - *from) / *step > 100000.0L) return usage("--step: more than 100000 frames: " + o.step);
        angles = AnglesByStep(*from, *to, *step);
    } else {
        const auto n = ParseInt(o.frames);
        if (!n || *n < 1 || *n > 100000) return usage("--frames: must be a whole number from 1 to 100000: " + o.frames);
        angles = AnglesByCount(*from, *to, *n);
    }
    const auto fps = ParseInt(o.fps);
    if (!fps || *fps < 1 || *fps > 100) return usage("--fps: must be a whole number from 1 to 100: " + o.fps);
    const auto size = ParseInt(o.size);
    // An even side makes the halving below exact: 400 gives 200, while 401 would lose a pixel.
    if (!size || *size < 100 || *size > 8000 || *size % 2 != 0) {
        return usage("--size: must be an even number from 100 to 8000: " + o.size);
    }
    PrintOptions& p = o.print;
    if (const std::string problem = FinishStyle(p); !problem.empty()) return usage(problem);
    if (!p.paper.empty() || p.look.dpi > 0) return usage("--paper and --dpi do not apply to animations");
    AnimationRequest request;
    request.degrees = angles;
    request.vector = p.printStyle;
    request.style = p.look;
    // The frame's side is the figure's square and, for the vector picture,
    // the margin that keeps the outer circle's stroke whole.
    request.scale = request.vector ? *size / 2 - PrintMargin(p.look) : *size / 2;
    // The margin comes off the half side, so a vector frame of 100 pixels with a margin of 5 keeps
    // 50 - 5 = 45. A wide line can therefore push an otherwise accepted size below the minimum.
    if (request.scale < kMinDrawingScale) return usage("--size: too small for the line width: " + o.size);
    if (!request.vector && p.lineWidthGiven) {
        return usage("--line-width shapes the vector pictures only: --style print, outline or mono");
    }
    if (!o.gif.empty() && (request.vector || RestylesRaster(p.look))) {
        return usage("--gif holds the raster in its own four colours: use --webp, --webm or --mp4 for other styles");
    }
    // Any other output is refused even beside --webp, because the same request and frames serve
    // all the writers.
    if (p.look.transparent && (!o.webm.empty() || !o.mp4.empty() || !o.gif.empty())) {
        return usage("a transparent background needs --webp alone");
    }

    std::vector<NamedPath> paths;
    for (const auto& [option, path] : {std::pair{"--webm", &o.webm}, std::pair{"--mp4", &o.mp4},
                                       std::pair{"--webp", &o.webp}, std::pair{"--gif", &o.gif}}) {
        if (!path->empty()) paths.push_back({option, *path, PathUse::Output});
    }
    if (const std::string clash = FindPathClash(paths); !clash.empty()) return usage(clash + "; nothing written");

    InstallStopSignals();
    Workspace place(request.scale);
    // Declared outside the guarded body so that the failure callback can read it. The first angle
    // serves as its value until a frame is begun.
    Real at = angles.front();
    Progress progress(static_cast<int>(angles.size()));
    const int status = Guarded("animate", place, nullptr, [&] {
        const int side = AnimationSide(request);
        // Filled inside the try, so that a VideoWriteError raised while the writers are set up
        // reaches the same catch as one from a frame or from Close.
        std::optional<AnimationWriters> writers;
        int made = 0;
        try {
            writers.emplace(AnimationPaths{o.webm, o.mp4, o.webp, o.gif}, side, *fps);
            FamilyStars family(o.polish);
            made = MakeAnimation(
                request, [&](Workspace& ws, Real degrees) {
                    // Set before solving, so a Star that fails is reported with its own angle and
                    // not the previous one.
                    at = degrees;
                    family.At(ws, degrees);
                },
                [&](const AnimationFrame& f) {
                    writers->AddFrame(f.ws->canvas, f.rgba);
                    progress.Show(f.index, f.degrees);
                },
                [] { return StopSignal() != 0; });
            progress.Finish();
            // Stopped or not, the frames made give whole files.
            writers->Close();
        } catch (const VideoWriteError& e) {
            progress.Finish();
            throw SweepFileError("", 0, e.what());  // reported as a file error
        }
        if (request.vector) ReleaseFontCaches();
        // Tested after Close, so a stopped run has finished its files too. The status is then 128
        // plus the signal, 130 for SIGINT.
        if (StopSignal() != 0) {
            PrintToStderr("animate", "stopped by signal " + std::to_string(StopSignal()) + "; " +
                                         std::to_string(made) + " frames written");
            return kInterrupted + StopSignal();
        }
        PrintToStderr("animate", std::to_string(made) + " frames written");
        // The cast matches the int returned for a stop: a lambda with a deduced return type needs
        // the same type from every return.
        return static_cast<int>(kOk);
    }, [&] {
        progress.Finish();
        return AtDegreesText(at);
    });
    return status;
}

}  // namespace tavrim::cli
