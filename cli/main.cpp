// tavrim-cli: the sweep, the replay and the coordinate report without a
// window, and single Stars as numbers or pictures.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "app/process_setup.h"
#include "cli/option_checks.h"
#include "draw/colour_names.h"
#include "cli/analysis_cli.h"
#include "cli/animate_cli.h"
#include "cli/sheet_cli.h"
#include "cli/commands_cli.h"
#include "cli/document_commands.h"
#include "cli/exact_cli.h"
#include "cli/exact_progress.h"
#include "cli/export_cli.h"
#include "cli/number_parse.h"
#include "cli/printable.h"
#include "cli/standard_streams.h"
#include "draw/draw_star.h"
#include "output/log.h"
#include "star/reals.h"
#include "tavrim_version.h"

using namespace tavrim;
using namespace tavrim::cli;

namespace {

// The message may quote arguments as they were typed, so it goes through Printable first.
// Returning the status lets a caller report and leave in one statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "tavrim-cli: %s\n", Printable(message).c_str());
    return kUsage;
}

// Every value given on the command line must say something: `--png ''` is
// a mistake, not a wish for no picture.

// A decimal integer option read from its text; "" when it was not given.
std::string ReadInt(const char* option, const std::string& text, int low, int high, int& value) {
    // The result is the error message, so "" stands for success as well as for an option not
    // given. `value` changes only on success and otherwise keeps its default: --fps 200 with the
    // limits 1 and 100 returns "--fps: must be from 1 to 100: 200" and leaves the rate alone.
    if (text.empty()) return {};
    const auto v = ParseInt(text);
    if (!v) return std::string(option) + ": not an integer: " + text;
    if (*v < low || *v > high) {
        return std::string(option) + ": must be from " + std::to_string(low) + " to " + std::to_string(high) +
               ": " + text;
    }
    value = *v;
    return {};
}

// Declared ahead because main calls it and its body comes after main.
int Run(int argc, char** argv);

// The range given here is enforced in Run after the text is parsed, so the two have to change
// together.
const char* const kDegreesHelp =
    "Angular radius of the sphere, 0 <= D < 90. The search does not reach every D in (0, 0.1], some D "
    "up to 0.12 and D from about 89.98 on: there the Star is reached by Newton continuation from 1 or "
    "89.875 degrees, and a note says so. Stars are found for D = 0 and D from 1e-16 to 89.99999999; the "
    "exact solves refuse a Star that would lose more than 2048 bits to cancellation";
// Run enforces the lower bound; there is no upper bound on R there, and large values are left to
// the continuation described here.
const char* const kRadiusHelp =
    "Radius of the sphere, R >= 1 (1: the planar Star). The search does not reach R from about 573 up "
    "(D <= 0.1 degree), some R from 477, and R below about 1.00000006: there the Star is reached by "
    "Newton continuation, and a note says so";

}  // namespace

int main(int argc, char** argv) {
    SetUpProcess();
    // Has to be called on the main thread: it records the calling thread as the only one allowed
    // to show progress, and it sets the stop request that the exact computations ask.
    InstallExactHooks();
    // Stays in force when Run throws, since the assignment below is then not reached; both
    // handlers rely on this for the exit status.
    int status = kFault;
    // Every failure a command knows of ends in its own message; anything
    // else still ends in one line and a status, never in an abort.
    try {
        status = Run(argc, argv);
    } catch (const std::exception& e) {
        // Clears the progress line first, or the message would be appended to whatever text is
        // still standing there.
        EndExactProgress();
        std::fprintf(stderr, "tavrim-cli: unexpected failure: %s\n", Printable(e.what()).c_str());
    } catch (...) {
        EndExactProgress();
        std::fprintf(stderr, "tavrim-cli: unexpected failure\n");
    }
    // Covers the normal return. After a handler has already cleared the line this call does
    // nothing, because the flag for a shown line is down.
    EndExactProgress();
    // The exit status is what this call returns, not `status` itself, so it must remain the last
    // step, after all output.
    return FinishStandardStreams(status);
}

namespace {

// Registers the commands, parses the arguments, converts the numbers that were kept as text, and
// then runs the one command given. CLI11 holds references to the option structs and strings
// declared here and fills them during app.parse, so they must outlive that call; nothing may read
// them before it.
int Run(int argc, char** argv) {
    CheckFpuControlWord();

    CLI::App app{"Computes, stores, replays and reports the Star of nine triangles.", "tavrim-cli"};
    // Exactly one command: none, or a second one, makes app.parse throw a ParseError. The shared
    // texts below and the chain of parsed() tests at the end rely on this.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("tavrim-cli ") + TAVRIM_VERSION);

    // Options of the commands that draw pictures.
    // Integers are read as decimal text by ParseInt, never by CLI11, which
    // would take 0200 as octal and 0x100 as hexadecimal.
    std::string scaleText, fpsText;
    // Sweep, replay and star all bind --scale to the same string. That works because only one of
    // them can be on the command line, and the text is converted once after parsing.
    auto addScale = [&](CLI::App* cmd) {
        cmd->add_option("--scale", scaleText, "Pixels per unit of the drawing, 50 to 4000 (default 200)")
            ->check(kNotEmpty);
    };
    auto addAnimations = [&](CLI::App* cmd, AnimationPaths& animation) {
        cmd->add_option("--gif", animation.gif, "Write every drawn Star as a frame of one looping animated GIF")
            ->check(kNotEmpty);
        cmd->add_option("--webm", animation.webm, "Write every drawn Star as a frame of a WebM video (VP9)")
            ->check(kNotEmpty);
        cmd->add_option("--mp4", animation.mp4, "Write every drawn Star as a frame of an MP4 video (H.264)")
            ->check(kNotEmpty);
        cmd->add_option("--webp", animation.webp, "Write every drawn Star as a frame of a looping animated WebP")
            ->check(kNotEmpty);
        // Shares one string between sweep and replay, like --scale, while the animation paths go
        // to the struct of the command itself.
        cmd->add_option("--fps", fpsText,
                        "Frames per second of the animations, 1 to 100 (default 25); needs --gif, --webm, --mp4 or "
                        "--webp")
            ->check(kNotEmpty);
    };

    SweepOptions sweep;
    std::string stopAfter;
    auto* sweepCmd = app.add_subcommand("sweep", "Sweep the sphere's angular radius from 1 to almost 90 degrees, "
                                                 "drawing every Star and storing it in the sweep file");
    sweepCmd->add_option("--file", sweep.file, "Sweep file to write (default tav.bin)")->check(kNotEmpty);
    sweepCmd->add_option("--stop-after", stopAfter,
                         "Answer No to the first \"Continue\" at or after DEGREES. The sweep asks \"Continue\" only "
                         "from about 82 degrees on, so the sweep runs at least that far: --stop-after 10 still "
                         "stores every Star up to about 82 degrees (276 records)")
        ->check(kNotEmpty);
    sweepCmd->add_option("--frames", sweep.framesDir, "Write every drawn Star as DIR/frame-0001.png, ...")
        ->check(kNotEmpty);
    addAnimations(sweepCmd, sweep.animation);
    addScale(sweepCmd);
    sweepCmd->add_flag("--polish", sweep.polish, "Store every Star with its parameters the exact root at its stored R, correctly rounded to 80 bits");

    ReplayOptions replay;
    auto* replayCmd = app.add_subcommand("replay", "Draw the records of a sweep file one after another");
    replayCmd->add_option("--file", replay.file, "Sweep file to read (default tav.bin)")->check(kNotEmpty);
    replayCmd->add_option("--frames", replay.framesDir, "Write every drawn record as DIR/frame-0001.png, ...")
        ->check(kNotEmpty);
    addAnimations(replayCmd, replay.animation);
    addScale(replayCmd);

    auto* reportCmd = app.add_subcommand("report", "Compute the preset Star at R = 1.2 and print its coordinate table");
    ReportOptions report;
    AddReportOptions(reportCmd, report);

    StarOptions star;
    std::string degreesText, radiusText;
    auto* starCmd = app.add_subcommand("star", "Compute one solved Star, reached along the sweep's path");
    auto* degOpt = starCmd->add_option("--degrees", degreesText, kDegreesHelp)->check(kNotEmpty);
    auto* radOpt = starCmd->add_option("--radius", radiusText, kRadiusHelp)->check(kNotEmpty);
    // Giving both is a parse error. Giving neither passes the parser and is refused in the star
    // branch below.
    degOpt->excludes(radOpt);
    auto* jsonOpt = starCmd->add_flag("--json", star.json, "Print the Star as JSON with its accuracy (docs/export.md)");
    auto* stateJsonOpt = starCmd->add_flag("--state-json", star.stateJson, "Print the raw state, every slot, as JSON");
    // --json, --state-json and --closure each print their own form of the result, so any two of
    // them together are refused by the parser.
    stateJsonOpt->excludes(jsonOpt);
    starCmd->add_option("--state-csv", star.stateCsv, "Write the raw state, every slot, as CSV")->check(kNotEmpty);
    starCmd->add_flag("--closure", star.closure, "Print the closure errors of the Star's points and lines")
        ->excludes(jsonOpt)
        ->excludes(stateJsonOpt);
    starCmd->add_flag("--polish", star.polish, "Replace the parameters by the exact root, each correctly rounded to 80 bits, and rebuild the Star from them");
    starCmd->add_option("--svg", star.svg, "Write the Star as an SVG vector picture")->check(kNotEmpty);
    starCmd->add_option("--png", star.png, "Write the drawn Star to a PNG file")->check(kNotEmpty);
    addScale(starCmd);
    AddPrintOptions(starCmd, star.print);
    starCmd->add_option("--csv", star.csv, "Write the Star as CSV with its accuracy (docs/export.md)")
        ->check(kNotEmpty);
    AddExactStarOptions(starCmd, star.exact);

    CheckOptions check;
    std::string maxText;
    auto* checkCmd = app.add_subcommand("check", "Print the worst closure error of every record of a sweep file");
    checkCmd->add_option("--file", check.file, "Sweep file to read (default tav.bin)")->check(kNotEmpty);
    checkCmd->add_option("--max", maxText,
                         "Largest error allowed; exit status 1 above it (default: the accuracy the search guarantees, |parameter|/1e7 in the plane, divided by sqrt(R^2 - 1) on the sphere)")
        ->check(kNotEmpty);

    CertifyOptions certify;
    auto* certifyCmd = AddCertifyCommand(app, certify);
    ExportOptions exportOptions;
    auto* exportCmd = AddExportCommand(app, exportOptions);
    AnimateOptions animate;
    auto* animateCmd = AddAnimateCommand(app, animate);
    SheetOptions sheet;
    auto* sheetCmd = AddSheetCommand(app, sheet);
    auto* coloursCmd = app.add_subcommand("colours", "List the colour names the picture options accept, with their #RRGGBB values");
    // Built from the app before it parses; afterwards it answers whether one of its commands was
    // given.
    const DocumentCommands documents(app);

    try {
        // The help and version requests are exceptions derived from ParseError, so their handlers
        // must stand before the general one; otherwise --help would be reported as a usage error.
        // For them app.exit prints the text and returns status 0.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }

    // The integers of whichever command was given.
    for (const std::string& error :
         {ReadInt("--scale", scaleText, kMinDrawingScale, kMaxDrawingScale, sweep.scale),
          ReadInt("--fps", fpsText, 1, 100, sweep.fps)}) {
        // Both texts are converted before the loop starts, so when both are wrong the --scale
        // error is the one reported.
        if (!error.empty()) return UsageError(error);
    }
    // The shared options were read into the sweep's struct, so their values are passed on here.
    // Without --scale or --fps this hands the sweep's defaults to the other commands.
    replay.scale = star.scale = sweep.scale;
    replay.fps = sweep.fps;
    // Looks at the text, not the number, because the default rate is indistinguishable from a
    // typed one: `replay --fps 25` without an animation is refused, plain `replay` is not.
    if (!fpsText.empty() && ((sweepCmd->parsed() && !sweep.animation.Any()) ||
                             (replayCmd->parsed() && !replay.animation.Any()))) {
        return UsageError("--fps needs --gif, --webm, --mp4 or --webp");
    }

    // Only one command can have been parsed, so the order of these tests does not affect which one
    // runs.
    if (documents.Parsed()) return documents.Run(app, TAVRIM_VERSION);
    if (sweepCmd->parsed()) {
        if (!stopAfter.empty()) {
            const auto v = ParseReal(stopAfter);
            // Only unreadable text is refused here; without the option sweep.stopAfter keeps its
            // initial value.
            if (!v) return UsageError("--stop-after: not a number: " + stopAfter);
            sweep.stopAfter = *v;
        }
        return RunSweep(sweep);
    }
    if (replayCmd->parsed()) return RunReplay(replay);
    if (exportCmd->parsed()) return RunExport(exportOptions);
    if (animateCmd->parsed()) return RunAnimate(animate);
    if (sheetCmd->parsed()) return RunSheet(sheet);
    if (coloursCmd->parsed()) {
        std::string list;
        for (const NamedColour& c : ColourNames()) {
            char line[64];
            // %06X pads with zeros, so a colour of 0xFF prints as #0000FF. Blank, hash, six digits
            // and line break take 9 of the 63 usable characters, which leaves 54 for the name; a
            // longer one would be cut and lose its line break.
            std::snprintf(line, sizeof line, "%s #%06X\n", c.name, static_cast<unsigned>(c.colour));
            list += line;
        }
        WriteOut(list);
        return kOk;
    }
    if (reportCmd->parsed()) return RunReport(report);
    if (certifyCmd->parsed()) return RunCertify(certify);
    if (checkCmd->parsed()) {
        if (!maxText.empty()) {
            const auto v = ParseReal(maxText);
            // Negating the comparison refuses NaN along with negative numbers. A limit of 0 is
            // accepted.
            if (!v || !(*v >= 0.0L)) return UsageError("--max: not a number of at least 0: " + maxText);
            check.max = *v;
        }
        return RunCheck(check);
    }
    if (starCmd->parsed()) {
        // An empty text means the option was not given, since kNotEmpty guards both options. The
        // parser has already refused the two together, so exactly one text is filled after this
        // test.
        if (degreesText.empty() && radiusText.empty()) {
            return UsageError("star: give --degrees D or --radius R");
        }
        if (!degreesText.empty()) {
            const auto v = ParseReal(degreesText);
            if (!v) return UsageError("--degrees: not a number: " + degreesText);
            // The upper bound is exclusive: 89.9 passes, 90 does not. NaN fails both comparisons
            // and is refused as well.
            if (!(*v >= 0.0L && *v < 90.0L)) return UsageError("--degrees: must be at least 0 and below 90: " + degreesText);
            star.degrees = *v;
            // Keeps the option with the text as typed, so `--degrees 36.0` stays "--degrees 36.0"
            // and is not reprinted from the parsed number.
            star.asked = "--degrees " + degreesText;
        } else {
            const auto v = ParseReal(radiusText);
            if (!v) return UsageError("--radius: not a number: " + radiusText);
            // Exactly 1 is allowed and means the planar Star.
            if (!(*v >= 1.0L)) return UsageError("--radius: must be at least 1: " + radiusText);
            star.radius = *v;
            star.asked = "--radius " + radiusText;
        }
        // Runs before RunStar, so a mistake in the print options is reported before the Star is
        // computed.
        if (const std::string problem = FinishStyle(star.print); !problem.empty()) return UsageError(problem);
        // Replaces the whole struct, so the digits that the parser stored in it have to be passed
        // along or they would fall back to 0. One of the two texts is empty here.
        star.exact = {degreesText, radiusText, star.exact.digits};
        return RunStar(star);
    }
    // The parser already refuses a line without a command; this is reached only if a registered
    // command has no branch above.
    return UsageError("no command given");
}

}  // namespace
