/*
 * Turns the typed options of one command into a PDF of many Stars. AddSheetCommand binds each
 * option to a field as text; RunSheet then parses and checks that text, builds the list of angles,
 * computes the Stars one after another in a single workspace, and hands them all to the PDF writer
 * at the end. Wrong options are refused before the first Star is computed.
 */
#include "cli/sheet_cli.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <vector>

#include "app/animation.h"
#include "app/file_sink.h"
#include "app/workspace.h"
#include "cli/commands_cli.h"
#include "cli/number_parse.h"
#include "cli/option_checks.h"
#include "output/star_json.h"
#include "cli/family_star.h"
#include "draw/family_sheet.h"
#include "output/export_v1.h"
#include "output/sweep_file_error.h"

namespace tavrim::cli {

namespace {

// Locale-free: the program never changes the C locale.
std::string Short(Real v, int digits = 6) {
    // Six digits need at most 14 characters, as in -1.23457e-4932; a much larger `digits` would be
    // cut at 47. Trailing zeros are dropped, so 45 prints as "45" and not "45.0000".
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*Lg", digits, v);
    return buf;
}

// A planar Star shows the fixed text R = 1 in place of its angle and s.R; the other two lines are
// the same for both kinds.
std::vector<std::string> Caption(const StarState& s, Real degrees) {
    const std::string where = s.Planar == 1 ? "planar, R = 1" : "D = " + Short(degrees) + "\u00B0, R = " + Short(s.R);
    return {where, "b3 = " + Short(s.B[3]) + ", b10 = " + Short(s.B[10]),
            "y2 = " + Short(s.Y[2]) + ", y31 = " + Short(s.Y[31])};
}

// The heading uses the column widths of the rows, so the table lines up only in a fixed-width
// font. A planar Star has no z column, in the heading or in the rows.
std::vector<std::string> PointTable(const StarExport& e) {
    std::vector<std::string> rows;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%-5s %13s %13s%s", "point", "x", "y", e.planar ? "" : "             z");
    rows.push_back(buf);
    for (const ExportPoint& p : e.points) {
        if (e.planar) {
            // -0.1234567891 fills the 13 characters exactly; a longer number is not cut but pushes
            // the rest of its row to the right.
            std::snprintf(buf, sizeof buf, "%-5s %13.10Lf %13.10Lf", p.id.c_str(), p.x, p.y);
        } else {
            std::snprintf(buf, sizeof buf, "%-5s %13.10Lf %13.10Lf %13.10Lf", p.id.c_str(), p.x, p.y, p.sz);
        }
        rows.push_back(buf);
    }
    return rows;
}

}  // namespace

// CLI11 keeps references to the fields of `o` and fills them while parsing, so `o` must outlive
// the parse. Numbers stay text here so that RunSheet can quote them as typed.
CLI::App* AddSheetCommand(CLI::App& app, SheetOptions& o) {
    auto* cmd = app.add_subcommand("sheet", "Write a PDF handout of the family: a grid of Stars over a range of "
                                            "angles on each page, each captioned with its angle and parameters, "
                                            "or one Star per page with its labelled picture and table of points");
    cmd->add_option("--from", o.from, "First angle in degrees, 0 <= A < 90")->required()->check(kNotEmpty);
    cmd->add_option("--to", o.to, "Last angle in degrees, 0 <= B < 90")->required()->check(kNotEmpty);
    auto* step = cmd->add_option("--step", o.step, "Degrees from one Star to the next")->check(kNotEmpty);
    auto* count = cmd->add_option("--count", o.count, "Number of Stars, evenly from A to B")->check(kNotEmpty);
    // CLI11 refuses both together; giving neither is caught in RunSheet.
    step->excludes(count);
    cmd->add_option("--pdf", o.pdf, "The PDF to write")->required()->check(kNotEmpty);
    cmd->add_option("--columns", o.columns, "Stars across a page, 1 to 20 (default 3)")->check(kNotEmpty);
    cmd->add_option("--rows", o.rows, "Stars down a page, 1 to 20 (default 4)")->check(kNotEmpty);
    cmd->add_flag("--star-per-page", o.starPerPage,
                  "One Star per page: its picture with the numbers of its points and lines, and the table of its "
                  "points");
    cmd->add_flag("--polish", o.polish, "Polish every Star to the exact root, as `star --polish`");
    AddStyleOptions(cmd, o.print);
    return cmd;
}

int RunSheet(SheetOptions& o) {
    auto usage = [](const std::string& message) {
        PrintToStderr("sheet", message);
        return static_cast<int>(kUsage);
    };
    const auto from = ParseReal(o.from), to = ParseReal(o.to);
    // The range is tested as a negated "inside", so a NaN, which fails every comparison, is
    // refused too.
    if (!from || !(*from >= 0.0L && *from < 90.0L)) return usage("--from: must be at least 0 and below 90: " + o.from);
    if (!to || !(*to >= 0.0L && *to < 90.0L)) return usage("--to: must be at least 0 and below 90: " + o.to);
    std::vector<Real> angles;
    if (!o.step.empty()) {
        const auto step = ParseReal(o.step);
        // The step is known to be above 0 before it divides. From 0 to 80 by 0.001 gives 80000,
        // over the limit, and is refused before any list is built.
        if (!step || !(*step > 0.0L) || *to < *from || (*to - *from) / *step > 10000.0L) {
            return usage("--step: must be above 0, with --to at least --from and at most 10000 Stars: " + o.step);
        }
        angles = AnglesByStep(*from, *to, *step);
    } else if (!o.count.empty()) {
        const auto n = ParseInt(o.count);
        if (!n || *n < 1 || *n > 10000) return usage("--count: must be a whole number from 1 to 10000: " + o.count);
        angles = AnglesByCount(*from, *to, *n);
    } else {
        return usage("give --step S or --count N");
    }
    const auto columns = ParseInt(o.columns), rows = ParseInt(o.rows);
    if (!columns || *columns < 1 || *columns > 20) return usage("--columns: must be from 1 to 20: " + o.columns);
    if (!rows || *rows < 1 || *rows > 20) return usage("--rows: must be from 1 to 20: " + o.rows);
    PrintOptions& p = o.print;
    if (p.paper.empty()) p.paper = "a4";
    // The default paper has to be filled in before this call, and the layout below dereferences
    // look.paper without a test. An empty string means the style is good.
    if (const std::string problem = FinishStyle(p); !problem.empty()) return usage(problem);
    if (p.look.dpi > 0) return usage("--dpi does not apply to the sheet");
    if (o.starPerPage) p.look.labels = true;

    SheetLayout layout;
    layout.paper = *p.look.paper;
    layout.columns = *columns;
    layout.rows = *rows;
    layout.starPerPage = o.starPerPage;
    layout.title = "The Star from " + o.from + " to " + o.to + " degrees";
    constexpr int kScale = 200;  // the line width is in pixels of this scale
    Workspace place;
    // Declared outside the guarded work because the last lambda reads it to name the angle of a
    // failure; front() needs at least one angle in the list.
    Real at = angles.front();
    return Guarded("sheet", place, nullptr, [&] {
        std::vector<SheetStar> stars;
        Workspace ws(kDefaultDrawingScale, CanvasPixels::None);  // as star draws it, no raster
        ws.memo.sink = [](const std::string&) {};
        FamilyStars family(o.polish);
        for (const Real degrees : angles) {
            // Set before the Star is computed, so that a failure inside At is reported with this
            // angle and not the previous one.
            at = degrees;
            family.At(ws, degrees);
            SheetStar s{ws.star, Caption(ws.star, degrees), {}};
            if (o.starPerPage) {
                s.table = PointTable(BuildStarExport(ws.star, CurrentExportMetadata(ws.star, degrees, o.polish)));
            }
            stars.push_back(std::move(s));
        }
        try {
            // Opened only after the whole loop, so a Star that cannot be computed ends the command
            // before the PDF is touched.
            FileSink pdf(o.pdf);
            WriteFamilySheet(stars, kScale, p.look, layout, pdf);
        } catch (const VectorWriteError& e) {
            ReleaseFontCaches();  // the captions' fonts, loaded before the failure
            throw SweepFileError("", 0, e.what());  // reported as a file error
        }
        // The catch above leaves by throwing and never gets here, which is why it makes the same
        // call itself.
        ReleaseFontCaches();
        PrintToStderr("sheet", std::to_string(stars.size()) + " Stars written to " + o.pdf);
        return static_cast<int>(kOk);
    }, [&] { return AtDegreesText(at); });
}

}  // namespace tavrim::cli
