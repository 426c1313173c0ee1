/*
 * Builds whole Stars, from the records of a sweep file or from a range of angles, and writes them
 * as up to five tables. RunFamilyExport checks the angle options and the paths, then gets one
 * vector of FamilyStar from FamilyStarsOfFile or FamilyStarsAt. The tables are made the same way
 * from either source: FamilyRowsOf reduces the Stars to the rows that FamilyCsv and FamilyJsonl
 * print, and the other writers walk the full exports. Both builders reuse one Workspace for all
 * their Stars, so a Star's export has to be built before the next Star replaces it.
 */
#include "cli/export_family.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "app/animation.h"
#include "app/sweep_path.h"
#include "app/sweep_stars.h"
#include "app/workspace.h"
#include "cli/commands_cli.h"
#include "cli/number_parse.h"
#include "cli/option_checks.h"
#include "cli/path_clash.h"
#include "output/star_json.h"
#include "cli/family_star.h"
#include "output/replacing_file.h"
#include "output/sweep_file.h"
#include "output/sweep_file_error.h"
#include "star/state.h"

namespace tavrim::cli {

namespace {

const char* Mode(const StarExport& e) { return e.planar ? "planar" : "spherical"; }

std::string Cell(Real v) { return JsonNumber(v); }

// The cells star, degrees and mode that open a row of the points and lines tables. The trailing
// comma is included, so callers append the fourth cell directly.
std::string Prefix(const FamilyStar& f) {
    return std::to_string(f.number) + "," + Cell(f.degrees) + "," + Mode(f.star) + ",";
}

// A mirror image carries the number of the element it mirrors, so its cell repeats n: the mirror
// of number 7 gives "7", number 7 itself an empty cell.
std::string MirrorOf(bool mirror, int n) { return mirror ? std::to_string(n) : ""; }

// A JSON text on one line: the export writes no line breaks inside strings,
// so every break and the indentation after it can go.
std::string OneLine(const std::string& json) {
    std::string line;
    line.reserve(json.size());
    // Spaces go only in the run right after a break, so the one after a colon stays: a brace, a
    // break, two spaces, "a": 1, a break and a brace become {"a": 1}. A break at the very end goes
    // too, and the caller adds the one that ends the line.
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '\n') {
            line += json[i];
            continue;
        }
        while (i + 1 < json.size() && json[i + 1] == ' ') ++i;
    }
    return line;
}

}  // namespace

std::vector<FamilyStar> FamilyStarsOfFile(const std::string& path) {
    std::vector<FamilyStar> stars;
    // The one reader of sweep files: a record it cannot take fails here as
    // in every other command.
    Workspace ws(kDefaultDrawingScale);
    ws.Enter("export");
    SweepStars records(ws, path);
    const SweepReader& reader = records.reader();
    while (records.Next()) {
        const StarState& s = ws.star;
        FamilyStar f;
        f.number = reader.record();
        f.degrees = SweepDegrees(reader.angle());
        // A planar record's metadata gets 0 degrees, while f.degrees keeps what SweepDegrees made
        // of the stored angle. The last argument is the polish flag, false because the records are
        // exported as read.
        f.star = BuildStarExport(s, CurrentExportMetadata(s, reader.planar() ? 0.0L : f.degrees, false));
        stars.push_back(std::move(f));
    }
    records.Close();
    return stars;
}

std::vector<FamilyStar> FamilyStarsAt(const std::vector<Real>& angles, bool polish,
                                      const std::function<void(int)>& done) {
    std::vector<FamilyStar> stars;
    Workspace ws(kDefaultDrawingScale, CanvasPixels::None);  // as star draws it, no raster
    // Text sent to the memo is dropped here.
    ws.memo.sink = [](const std::string&) {};
    // One object for the whole run, because its path memory carries over from one angle to the
    // next; a new one per angle would start each walk without it.
    FamilyStars family(polish);
    for (const Real degrees : angles) {
        family.At(ws, degrees);
        FamilyStar f;
        // Taken before the push, so the first Star, with the vector still empty, gets number 1.
        f.number = static_cast<int>(stars.size()) + 1;
        f.degrees = degrees;
        f.star = BuildStarExport(ws.star, CurrentExportMetadata(ws.star, degrees, polish));
        stars.push_back(std::move(f));
        // The default callback is an empty std::function, and calling one throws, hence the test.
        // It is told the 1-based number once the Star is stored.
        if (done) done(f.number);
    }
    return stars;
}

std::vector<FamilyRow> FamilyRowsOf(const std::vector<FamilyStar>& stars) {
    std::vector<FamilyRow> rows;
    for (const FamilyStar& f : stars) {
        FamilyRow r;
        r.record = f.number;
        r.planar = f.star.planar;
        r.degrees = f.degrees;
        r.R = f.star.R;
        r.b3 = f.star.b3;
        r.b10 = f.star.b10;
        r.y2 = f.star.y2;
        r.y31 = f.star.y31;
        // Taken from the export's metadata: the StarState it was measured on is no longer at hand.
        r.closureError = f.star.meta.closureError;
        rows.push_back(r);
    }
    return rows;
}

std::string FamilyPointsCsv(const std::vector<FamilyStar>& stars) {
    std::string csv = "star,degrees,mode,id,n,mirror_of,x,y,sphere_x,sphere_y,sphere_z\n";
    for (const FamilyStar& f : stars) {
        for (const ExportPoint& p : f.star.points) {
            csv += Prefix(f) + p.id + "," + std::to_string(p.number) + "," + MirrorOf(p.mirror, p.number) + "," +
                   Cell(p.x) + "," + Cell(p.y) + ",";
            // Eight cells and a comma are already written. The two commas leave three empty cells,
            // so a planar row has eleven like the header.
            csv += f.star.planar ? ",," : Cell(p.sx) + "," + Cell(p.sy) + "," + Cell(p.sz);
            csv += "\n";
        }
    }
    return csv;
}

std::string FamilyLinesCsv(const std::vector<FamilyStar>& stars) {
    std::string csv =
        "star,degrees,mode,id,n,mirror_of,kind,from,to,slope,intercept,axis_angle,semi_axis,tilt,pole_x,pole_y,"
        "pole_z\n";
    for (const FamilyStar& f : stars) {
        for (const ExportLine& l : f.star.lines) {
            csv += Prefix(f) + l.id + "," + std::to_string(l.number) + "," + MirrorOf(l.mirror, l.number) + "," +
                   (l.base ? "base" : "side") + "," + l.from + "," + l.to + ",";
            // Nine cells come before this. In the plane, slope and intercept are filled and six
            // commas leave the six sphere cells empty; on the sphere, two commas leave slope and
            // intercept empty and six values follow. Either way 9 + 2 + 6 = 17 cells, as in the
            // header.
            if (f.star.planar) {
                csv += Cell(l.slope) + "," + Cell(l.intercept) + ",,,,,,";
            } else {
                csv += ",," + Cell(l.axisAngle) + "," + Cell(l.semiAxis) + "," + Cell(l.tilt) + "," +
                       Cell(l.poleX) + "," + Cell(l.poleY) + "," + Cell(l.poleZ);
            }
            csv += "\n";
        }
    }
    return csv;
}

std::string FamilyStarsJsonl(const std::vector<FamilyStar>& stars) {
    std::string jsonl;
    // OneLine has removed the breaks of the JSON text, so the one added here is the only one per
    // Star, as JSON Lines requires.
    for (const FamilyStar& f : stars) jsonl += OneLine(StarExportJson(f.star)) + "\n";
    return jsonl;
}

void AddFamilyExportOptions(CLI::App* cmd, CLI::Option_group* outputs, ExportOptions& o) {
    outputs->add_option("--points", o.points,
                        "Write every point of every Star as CSV, one row per point: star, degrees, mode, id, n, "
                        "mirror_of, x, y and on the sphere its 3-D position (docs/python.md)")
        ->check(kNotEmpty);
    outputs->add_option("--lines", o.lines, "Write every line of every Star as CSV, one row per line (docs/python.md)")
        ->check(kNotEmpty);
    outputs->add_option("--stars", o.stars,
                        "Write every Star whole as JSON Lines, one Star per line in the format of star --json "
                        "(docs/export.md)")
        ->check(kNotEmpty);
    // The three angle options are kept as text; RunFamilyExport parses them and checks their
    // ranges.
    cmd->add_option("--from", o.from, "Instead of a sweep file, compute the Stars from this angle in degrees, as "
                                      "`star --degrees` computes them")
        ->check(kNotEmpty);
    cmd->add_option("--to", o.to, "Last angle of --from, in degrees")->check(kNotEmpty);
    cmd->add_option("--step", o.step, "Degrees from one Star of --from to the next")->check(kNotEmpty);
    cmd->add_flag("--polish", o.polish, "Polish every Star of --from, as `star --polish`");
}

bool IsFamilyExport(const ExportOptions& o) {
    // One angle option is enough, so an incomplete set such as --from alone also gets to
    // RunFamilyExport, which refuses it. --csv and --jsonl are not tested, since RunExport writes
    // them itself when they come without the options listed here.
    return !o.points.empty() || !o.lines.empty() || !o.stars.empty() || !o.from.empty() || !o.to.empty() ||
           !o.step.empty() || o.polish;
}

int RunFamilyExport(const ExportOptions& o) {
    auto usage = [](const std::string& message) {
        PrintToStderr("export", message);
        return static_cast<int>(kUsage);
    };
    const bool angles = !o.from.empty() || !o.to.empty() || !o.step.empty();
    std::vector<Real> degrees;
    if (angles) {
        const auto from = ParseReal(o.from), to = ParseReal(o.to), step = ParseReal(o.step);
        // Comes before the range checks, so that a missing option is reported as such and not as a
        // number out of range.
        if (o.from.empty() || o.to.empty() || o.step.empty()) return usage("give --from, --to and --step together");
        // The range is negated as a whole so that NaN, for which both comparisons are false, is
        // refused too. The --to and --step checks use the same form.
        if (!from || !(*from >= 0.0L && *from < 90.0L)) return usage("--from: must be at least 0 and below 90: " + o.from);
        if (!to || !(*to >= *from && *to < 90.0L)) return usage("--to: must be at least --from and below 90: " + o.to);
        // Bounds the number of Stars before the list is built: 0 to 45 by 0.001 is 45000 steps and
        // passes, by 0.0001 it is 450000 and is refused.
        if (!step || !(*step > 0.0L) || (*to - *from) / *step > 100000.0L) {
            return usage("--step: must be above 0, at most 100000 steps: " + o.step);
        }
        degrees = AnglesByStep(*from, *to, *step);
    } else if (o.polish) {
        return usage("--polish needs --from, --to and --step");
    }
    std::vector<NamedPath> paths;
    // With angles the sweep file is not opened, so its name stays out of the check; the default
    // tav.bin would otherwise clash with an output of that name.
    if (!angles) paths.push_back({"--file", o.file, PathUse::Input});
    for (const auto& [option, path] : {std::pair{"--csv", &o.csv}, std::pair{"--jsonl", &o.jsonl},
                                       std::pair{"--points", &o.points}, std::pair{"--lines", &o.lines},
                                       std::pair{"--stars", &o.stars}}) {
        if (!path->empty()) paths.push_back({option, *path, PathUse::Output});
    }
    if (const std::string clash = FindPathClash(paths); !clash.empty()) return usage(clash + "; nothing written");

    Workspace place;
    // The angle being worked on, which the last lambda turns into text for Guarded. When Star k is
    // done it moves to degrees[k], the next angle because k counts from 1: after the first Star it
    // is degrees[1]. After the last Star it stays where it is. A sweep file has no list of angles,
    // hence the 0.
    Real at = degrees.empty() ? 0.0L : degrees.front();
    const bool tty = isatty(STDERR_FILENO) != 0;
    return Guarded("export", place, nullptr, [&] {
        const std::vector<FamilyStar> stars =
            angles ? FamilyStarsAt(degrees, o.polish, [&](int k) {
                if (static_cast<std::size_t>(k) < degrees.size()) at = degrees[k];
                if (tty) std::fprintf(stderr, "\r%d of %zu Stars ", k, degrees.size());
            })
                   : FamilyStarsOfFile(o.file);
        // The counter rewrites its line with a carriage return and does not end it, so this break
        // keeps the closing message off that line.
        if (tty && angles) std::fputc('\n', stderr);
        auto write = [](const std::string& path, const std::string& text) {
            if (path.empty()) return;
            // An empty reason means success. A failure throws, which ends the run before the
            // tables that follow.
            if (const std::string reason = WriteWholeFile(path, text); !reason.empty()) {
                throw SweepFileError("", 0, "cannot write \"" + path + "\": " + reason);
            }
        };
        const std::vector<FamilyRow> rows = FamilyRowsOf(stars);
        write(o.csv, FamilyCsv(rows));
        write(o.jsonl, FamilyJsonl(rows));
        write(o.points, FamilyPointsCsv(stars));
        write(o.lines, FamilyLinesCsv(stars));
        write(o.stars, FamilyStarsJsonl(stars));
        if (angles) {
            PrintToStderr("export", std::to_string(stars.size()) + " Stars computed");
        } else {
            PrintToStderr("export", std::to_string(stars.size()) + " records of " + o.file);
        }
        return static_cast<int>(kOk);
    }, [&] { return AtDegreesText(at); });
}

}  // namespace tavrim::cli
