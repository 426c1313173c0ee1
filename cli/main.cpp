// tavrim-cli: the sweep, the replay and the coordinate report without a
// window, and single Stars as numbers or pictures.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "cli/analysis_cli.h"
#include "cli/commands_cli.h"
#include "cli/exact_cli.h"
#include "cli/export_cli.h"
#include "cli/number_parse.h"
#include "draw/draw_star.h"
#include "output/log.h"
#include "star/reals.h"
#include "tavrim_version.h"

using namespace tavrim;
using namespace tavrim::cli;

namespace {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "tavrim-cli: %s\n", message.c_str());
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    CheckFpuControlWord();

    CLI::App app{"Computes, stores, replays and reports the Star of nine triangles.", "tavrim-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("tavrim-cli ") + TAVRIM_VERSION);

    // Options of the commands that draw pictures.
    auto addScale = [](CLI::App* cmd, int& scale) {
        cmd->add_option("--scale", scale, "Pixels per unit of the drawing, 50 to 4000 (default 200)")
            ->check(CLI::Range(kMinDrawingScale, kMaxDrawingScale));
    };
    auto addGif = [](CLI::App* cmd, std::string& gif, int& fps) {
        auto* gifOpt = cmd->add_option("--gif", gif, "Write every drawn Star as a frame of one looping animated GIF");
        cmd->add_option("--fps", fps, "Frames per second of the GIF, 1 to 100 (default 25)")
            ->check(CLI::Range(1, 100))
            ->needs(gifOpt);
    };

    SweepOptions sweep;
    std::string stopAfter;
    auto* sweepCmd = app.add_subcommand("sweep", "Sweep the sphere's angular radius from 1 to almost 90 degrees, "
                                                 "drawing every Star and storing it in the sweep file");
    sweepCmd->add_option("--file", sweep.file, "Sweep file to write (default tav.bin)");
    sweepCmd->add_option("--stop-after", stopAfter, "Answer No to the first \"Continue\" at or after DEGREES");
    sweepCmd->add_option("--frames", sweep.framesDir, "Write every drawn Star as DIR/frame-0001.png, ...");
    addGif(sweepCmd, sweep.gif, sweep.fps);
    addScale(sweepCmd, sweep.scale);
    sweepCmd->add_flag("--polish", sweep.polish, "Store every Star with its parameters the exact root at its stored R, correctly rounded to 80 bits");

    ReplayOptions replay;
    auto* replayCmd = app.add_subcommand("replay", "Draw the records of a sweep file one after another");
    replayCmd->add_option("--file", replay.file, "Sweep file to read (default tav.bin)");
    replayCmd->add_option("--frames", replay.framesDir, "Write every drawn record as DIR/frame-0001.png, ...");
    addGif(replayCmd, replay.gif, replay.fps);
    addScale(replayCmd, replay.scale);

    auto* reportCmd = app.add_subcommand("report", "Compute the preset Star at R = 1.2 and print its coordinate table");

    StarOptions star;
    std::string degreesText, radiusText;
    auto* starCmd = app.add_subcommand("star", "Compute one solved Star, reached along the sweep's path");
    auto* degOpt = starCmd->add_option("--degrees", degreesText, "Angular radius of the sphere, 0 <= D < 90");
    auto* radOpt = starCmd->add_option("--radius", radiusText, "Radius of the sphere, R >= 1 (1: the planar Star)");
    degOpt->excludes(radOpt);
    auto* jsonOpt = starCmd->add_flag("--json", star.json, "Print the Star as JSON with its accuracy (docs/export.md)");
    auto* stateJsonOpt = starCmd->add_flag("--state-json", star.stateJson, "Print the raw state, every slot, as JSON");
    stateJsonOpt->excludes(jsonOpt);
    starCmd->add_option("--state-csv", star.stateCsv, "Write the raw state, every slot, as CSV");
    starCmd->add_flag("--closure", star.closure, "Print the closure errors of the Star's points and lines")
        ->excludes(jsonOpt)
        ->excludes(stateJsonOpt);
    starCmd->add_flag("--polish", star.polish, "Replace the parameters by the exact root, each correctly rounded to 80 bits, and rebuild the Star from them");
    starCmd->add_option("--svg", star.svg, "Write the Star as an SVG vector picture");
    starCmd->add_option("--png", star.png, "Write the drawn Star to a PNG file");
    addScale(starCmd, star.scale);
    AddPrintOptions(starCmd, star.print);
    starCmd->add_option("--csv", star.csv, "Write the Star as CSV with its accuracy (docs/export.md)");
    AddExactStarOptions(starCmd, star.exact);

    CheckOptions check;
    std::string maxText;
    auto* checkCmd = app.add_subcommand("check", "Print the worst closure error of every record of a sweep file");
    checkCmd->add_option("--file", check.file, "Sweep file to read (default tav.bin)");
    checkCmd->add_option("--max", maxText, "Largest error allowed (default 1e-9); exit status 1 above it");

    CertifyOptions certify;
    auto* certifyCmd = AddCertifyCommand(app, certify);
    ExportOptions exportOptions;
    auto* exportCmd = AddExportCommand(app, exportOptions);

    try {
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

    if (sweepCmd->parsed()) {
        if (!stopAfter.empty()) {
            const auto v = ParseReal(stopAfter);
            if (!v) return UsageError("--stop-after: not a number: " + stopAfter);
            sweep.stopAfter = *v;
        }
        return RunSweep(sweep);
    }
    if (replayCmd->parsed()) return RunReplay(replay);
    if (exportCmd->parsed()) return RunExport(exportOptions);
    if (reportCmd->parsed()) return RunReport();
    if (certifyCmd->parsed()) return RunCertify(certify);
    if (checkCmd->parsed()) {
        if (!maxText.empty()) {
            const auto v = ParseReal(maxText);
            if (!v || !(*v >= 0.0L)) return UsageError("--max: not a number of at least 0: " + maxText);
            check.max = *v;
        }
        return RunCheck(check);
    }
    if (starCmd->parsed()) {
        if (degreesText.empty() && radiusText.empty()) {
            return UsageError("star: give --degrees D or --radius R");
        }
        if (!degreesText.empty()) {
            const auto v = ParseReal(degreesText);
            if (!v) return UsageError("--degrees: not a number: " + degreesText);
            if (!(*v >= 0.0L && *v < 90.0L)) return UsageError("--degrees: must be at least 0 and below 90: " + degreesText);
            star.degrees = *v;
        } else {
            const auto v = ParseReal(radiusText);
            if (!v) return UsageError("--radius: not a number: " + radiusText);
            if (!(*v >= 1.0L)) return UsageError("--radius: must be at least 1: " + radiusText);
            star.radius = *v;
        }
        star.exact = {degreesText, radiusText, star.exact.digits};
        return RunStar(star);
    }
    return UsageError("no command given");
}
