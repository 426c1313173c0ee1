// The family as data: every Star of a sweep file, or of a range of angles
// computed as `star` computes them, with every point and line it builds,
// as long tables (one row per point or line of each Star) and as JSON
// Lines (one whole Star per line).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/export_cli.h"
#include "output/export_v1.h"
#include "star/reals.h"

namespace CLI {
class App;
class Option_group;
}  // namespace CLI

namespace tavrim::cli {

struct FamilyStar {
    int number = 0;  // the record of the sweep file, or 1, 2, ... along the angles
    Real degrees = 0.0L;
    StarExport star;
};

// Every record of the sweep file at `path`, as ReadFamily reads it.
std::vector<FamilyStar> FamilyStarsOfFile(const std::string& path);

// The Stars at `angles`, each computed as `star --degrees D [--polish]`
// computes it; `done(k)` is told after each.
std::vector<FamilyStar> FamilyStarsAt(const std::vector<Real>& angles, bool polish,
                                      const std::function<void(int)>& done = {});

// The rows of the parameter table (FamilyCsv, FamilyJsonl) of these Stars.
std::vector<FamilyRow> FamilyRowsOf(const std::vector<FamilyStar>& stars);

// Header "star,degrees,mode,id,n,mirror_of,x,y,sphere_x,sphere_y,sphere_z",
// one row per point of every Star; the sphere's cells empty in the plane.
std::string FamilyPointsCsv(const std::vector<FamilyStar>& stars);

// Header "star,degrees,mode,id,n,mirror_of,kind,from,to,slope,intercept,
// axis_angle,semi_axis,tilt,pole_x,pole_y,pole_z", one row per line.
std::string FamilyLinesCsv(const std::vector<FamilyStar>& stars);

// Each Star's export (docs/export.md) as JSON on one line.
std::string FamilyStarsJsonl(const std::vector<FamilyStar>& stars);

// Adds --points, --lines, --stars (to the group `outputs`), --from, --to,
// --step and --polish to the export command.
void AddFamilyExportOptions(CLI::App* cmd, CLI::Option_group* outputs, ExportOptions& options);

// `export` with --points, --lines, --stars or --from/--to/--step.
bool IsFamilyExport(const ExportOptions& options);
int RunFamilyExport(const ExportOptions& options);

}  // namespace tavrim::cli
