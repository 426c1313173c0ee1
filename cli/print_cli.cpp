/*
 * Defines the picture options of a command and the checks on them. While CLI11 parses, the
 * callbacks check each value by itself and store it in PrintOptions; a bad value throws a
 * ValidationError. PrintOptionsProblem looks at how the options combine, so it has to run after
 * parsing, when all of them are known. The styled flag links the two steps: it records that a
 * setting for vector pictures only was given.
 */
#include "cli/print_cli.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>

#include "cli/option_checks.h"
#include "cli/commands_cli.h"
#include "cli/number_parse.h"
#include "draw/canvas.h"
#include "star/state.h"

namespace tavrim::cli {

// Names match exactly and in lower case only, so "Red" is refused. On false, colour keeps its old
// value.
bool ParseColour(const std::string& text, Colour& colour) {
    static const struct {
        const char* name;
        Colour colour;
    } names[] = {{"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},    {"green", 0x008000},
                 {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF},
                 {"orange", 0xFFA500}, {"gray", 0x808080}, {"grey", 0x808080}};
    for (const auto& n : names) {
        if (text == n.name) {
            colour = n.colour;
            return true;
        }
    }
    if (text.size() != 7 || text[0] != '#') return false;
    // The digits are checked first because strtoul alone would also take blanks, a sign or "0x".
    // "#FFA500" passes and gives 0xFFA500, the same value as "orange".
    for (std::size_t i = 1; i < 7; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    colour = static_cast<Colour>(std::strtoul(text.c_str() + 1, nullptr, 16));
    return true;
}

// The callbacks keep a reference to o, so it must outlive the parsing of cmd.
void AddPrintOptions(CLI::App* cmd, PrintOptions& o) {
    cmd->add_option("--pdf", o.pdf, "Write the Star as a one-page PDF vector picture")
        ->check(kNotEmpty);
    cmd->add_option_function<std::string>(
           "--style", [&o](const std::string& v) { o.printStyle = v == "print"; },
           "Picture of --png: raster (the window's pixels, the default) or print (anti-aliased vector)")
        ->check(CLI::IsMember({"raster", "print"}));
    cmd->add_option_function<std::string>(
        "--line-width",
        [&o](const std::string& v) {
            const auto w = ParseReal(v);
            if (!w || !(*w > 0.0L && *w <= 100.0L)) {
                throw CLI::ValidationError("--line-width", "must be a number above 0 and at most 100: " + v);
            }
            o.look.lineWidth = *w;
            o.styled = true;
        },
        "Width of the lines in pixels of the scale, for --pdf and --style print (default 1)");
    cmd->add_option_function<std::string>(
        "--cell-colors",
        [&o](const std::string& v) {
            // Splits at the first comma; in "red,blue,green" the second part is "blue,green",
            // which is no colour, so the value is refused. Both parts are read into locals first,
            // so look never gets just one of them.
            const auto comma = v.find(',');
            Colour a = 0, b = 0;
            if (comma == std::string::npos || !ParseColour(v.substr(0, comma), a) ||
                !ParseColour(v.substr(comma + 1), b)) {
                throw CLI::ValidationError("--cell-colors", "give two colours as #RRGGBB or names, e.g. red,blue: " + v);
            }
            o.look.cellColour1 = a;
            o.look.cellColour2 = b;
            o.styled = true;
        },
        "The two colours of the cells, COLOUR1,COLOUR2 as #RRGGBB or names, for --pdf and --style print "
        "(default red,blue)");
    cmd->add_option_function<std::string>(
           "--background",
           [&o](const std::string& v) {
               o.look.transparent = v == "transparent";
               o.styled = true;
           },
           "Background of --pdf and --style print: white (default) or transparent")
        ->check(CLI::IsMember({"white", "transparent"}));
    // Decimal only, as every integer of the command line (CLI11 would read 0300 as octal).
    cmd->add_option_function<std::string>(
        "--dpi",
        [&o](const std::string& v) {
            const auto dpi = ParseInt(v);
            if (!dpi || *dpi < 1 || *dpi > 100000) {
                throw CLI::ValidationError("--dpi", "must be a decimal integer from 1 to 100000: " + v);
            }
            // styled stays unset, since the resolution applies to a raster PNG too. The range
            // starts at 1, which leaves 0 free to mean that none was given.
            o.look.dpi = *dpi;
        },
        "Physical resolution of the PNG in pixels per inch; the PDF page's pixels per inch");
    cmd->add_flag("--labels", o.look.labels, "Write the numbers of the points and lines on the pictures");
}

// Returns the first problem found, so the order of the tests decides which message appears.
std::string PrintOptionsProblem(const StarOptions& options) {
    const PrintOptions& p = options.print;
    if (p.printStyle && options.png.empty()) return "--style print needs --png";
    // With --png and --line-width 2 but neither --pdf nor --style print, the width would have no
    // picture to act on, so this refuses it.
    if (p.styled && p.pdf.empty() && !p.printStyle) {
        return "--line-width, --cell-colors and --background shape --pdf and --style print pictures only";
    }
    if (p.look.labels && options.png.empty() && options.svg.empty() && p.pdf.empty()) {
        return "--labels needs --png, --svg or --pdf";
    }
    // --svg is enough for labels but not for a resolution.
    if (p.look.dpi > 0 && options.png.empty() && p.pdf.empty()) return "--dpi needs --png or --pdf";
    return "";
}

// cairo goes first because its cached fonts can hold fontconfig objects, which must be released
// before FcFini.
void ReleaseFontCaches() {
    // Only a process that is done with fonts may do this, hence here, not in
    // the renderer or the job.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace tavrim::cli
