#include "cli/print_cli.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/option_checks.h"
#include "cli/commands_cli.h"
#include "cli/number_parse.h"
#include "draw/canvas.h"
#include "draw/colour_names.h"
#include "draw/paper.h"
#include "star/state.h"

namespace tavrim::cli {

void AddStyleOptions(CLI::App* cmd, PrintOptions& o) {
    cmd->add_option_function<std::string>(
           "--style",
           [&o](const std::string& v) {
               o.printStyle = v != "raster";
               o.lookName = v == "outline" ? Look::Outline : v == "mono" ? Look::Mono : Look::Colour;
           },
           "Look of the pictures: raster (the window's pixels for --png, the default), print (anti-aliased "
           "vector), outline (lines only, no fill) or mono (black lines, cells in light and dark grey); "
           "print, outline and mono draw --png as a vector picture")
        ->check(CLI::IsMember({"raster", "print", "outline", "mono"}));
    cmd->add_option_function<std::string>(
        "--line-width",
        [&o](const std::string& v) {
            const auto w = ParseReal(v);
            if (!w || !(*w > 0.0L && *w <= 100.0L)) {
                throw CLI::ValidationError("--line-width", "must be a number above 0 and at most 100: " + v);
            }
            o.look.lineWidth = *w;
            o.lineWidthGiven = true;
        },
        "Width of the lines in pixels of the scale, for the vector pictures: --svg, --pdf and a --png of "
        "the print, outline or mono style (default 1)");
    cmd->add_option_function<std::string>(
        "--cell-colors",
        [&o](const std::string& v) {
            const auto comma = v.find(',');
            std::optional<Paint> a, b;
            if (comma != std::string::npos) {
                a = ParsePaint(v.substr(0, comma));
                b = ParsePaint(v.substr(comma + 1));
            }
            if (!a || !b) {
                throw CLI::ValidationError("--cell-colors",
                                           std::string("give two colours, e.g. red,blue; ") + kColourFormsHelp + ": " + v);
            }
            o.look.cellColour1 = a->colour;
            o.look.cellColour2 = b->colour;
            o.look.fillCells1 = !a->none;
            o.look.fillCells2 = !b->none;
            o.coloursGiven = o.cellColoursGiven = true;
        },
        std::string("The two colours of the cells, COLOUR1,COLOUR2 (default red,blue), in every picture; ") +
            kColourFormsHelp);
    cmd->add_option_function<std::string>(
        "--background",
        [&o](const std::string& v) {
            const auto paint = v == "transparent" ? std::optional<Paint>(Paint{true, clWhite}) : ParsePaint(v);
            if (!paint) {
                throw CLI::ValidationError("--background", std::string(kColourFormsHelp) + ": " + v);
            }
            o.look.transparent = paint->none;
            o.look.background = paint->colour;
            o.coloursGiven = true;
        },
        std::string("Background outside the outer circle (of the whole page with --paper): white (default), "
                    "transparent (or none) or another colour; ") +
            kColourFormsHelp);
    // Decimal only, as every integer of the command line (CLI11 would read 0300 as octal).
    cmd->add_option_function<std::string>(
        "--dpi",
        [&o](const std::string& v) {
            const auto dpi = ParseInt(v);
            if (!dpi || *dpi < 1 || *dpi > 100000) {
                throw CLI::ValidationError("--dpi", "must be a decimal integer from 1 to 100000: " + v);
            }
            o.look.dpi = *dpi;
        },
        "Physical resolution of the PNG in pixels per inch; the PDF page's pixels per inch; with --paper, "
        "the PNG's pixels per inch of the page (default 150)");
    cmd->add_flag("--labels", o.look.labels, "Write the numbers of the points and lines on the pictures");
    cmd->add_option("--paper", o.paper,
                    std::string("Put the figure on a page of this paper, centred and as large as the margins "
                                "allow: ") + kPaperNames + "; for --pdf and a vector --png")
        ->check(CLI::IsMember({"a4", "a3", "a5", "letter", "legal"}));
    cmd->add_flag("--landscape", o.landscape, "Turn the --paper sideways");
    cmd->add_option("--margin", o.marginText, "Margin on every side of the --paper in millimetres (default 10)")
        ->check(kNotEmpty);
}

void AddPrintOptions(CLI::App* cmd, PrintOptions& o) {
    cmd->add_option("--pdf", o.pdf, "Write the Star as a one-page PDF vector picture")
        ->check(kNotEmpty);
    AddStyleOptions(cmd, o);
}

std::string FinishStyle(PrintOptions& o) {
    if (o.cellColoursGiven && o.lookName != Look::Colour) {
        return "--cell-colors does not go with --style outline or mono, whose cells are fixed";
    }
    ApplyLook(o.lookName, o.look);
    if (o.paper.empty()) {
        if (o.landscape || !o.marginText.empty()) return "--landscape and --margin need --paper";
        return "";
    }
    Real margin = 10.0L;
    if (!o.marginText.empty()) {
        const auto m = ParseReal(o.marginText);
        if (!m || !(*m >= 0.0L)) return "--margin: must be a number of millimetres, at least 0: " + o.marginText;
        margin = *m;
    }
    o.look.paper = NamedPaper(o.paper, o.landscape, margin);
    if (!o.look.paper || !(FigureSideMm(*o.look.paper) >= 10.0L)) {
        return "--margin: " + o.marginText + " mm leaves less than 10 mm of the " + o.paper + " page for the figure";
    }
    return "";
}

std::string PrintOptionsProblem(const StarOptions& options) {
    const PrintOptions& p = options.print;
    const bool anyPicture = !options.png.empty() || !options.svg.empty() || !p.pdf.empty();
    if (p.lookName == Look::Colour && p.printStyle && options.png.empty()) return "--style print needs --png";
    if (p.lookName != Look::Colour && !anyPicture) return "--style outline and mono need --png, --svg or --pdf";
    if (p.lineWidthGiven && p.pdf.empty() && options.svg.empty() && !p.printStyle) {
        return "--line-width shapes the vector pictures only: --svg, --pdf and a --png of the print, outline or "
               "mono style";
    }
    if (p.coloursGiven && !anyPicture) return "--cell-colors and --background need --png, --svg or --pdf";
    if (!p.paper.empty() && p.pdf.empty() && !(p.printStyle && !options.png.empty())) {
        return "--paper needs --pdf or a --png of the print, outline or mono style";
    }
    if (p.look.labels && options.png.empty() && options.svg.empty() && p.pdf.empty()) {
        return "--labels needs --png, --svg or --pdf";
    }
    if (p.look.dpi > 0 && options.png.empty() && p.pdf.empty()) return "--dpi needs --png or --pdf";
    return "";
}

void ReleaseFontCaches() {
    // Only a process that is done with fonts may do this, hence here, not in
    // the renderer or the job.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace tavrim::cli
