/*
 * Reports how far the points of a solved Star miss their lines, as a table with one column per
 * measurement or as one line per record of a sweep file. RunCheck pulls records through a
 * SweepStars bound to its workspace, measures the Star now held there and compares the worst miss
 * with a limit. That limit is options.max or, without it, SearchAccuracy worked out afresh for
 * each record. The table and the check format errors with the same helpers.
 */
#include "cli/analysis_cli.h"
#include "cli/exact_cli.h"

#include <cmath>
#include <cstdio>

#include "app/exact_polish.h"
#include "app/sweep_stars.h"
#include "app/workspace.h"
#include "cli/path_clash.h"
#include "cli/standard_streams.h"
#include "draw/draw_star.h"
#include "output/sweep_file.h"
#include "output/sweep_reader.h"
#include "star/constants.h"
#include "star/parameters.h"
#include "star/state.h"

namespace tavrim::cli {

namespace {

std::string LineName(int e) { return e == kOuterCircle ? "circle" : std::to_string(e); }

std::string LinesText(const std::vector<int>& lines) {
    std::string text;
    for (int e : lines) {
        if (!text.empty()) text += ' ';
        text += LineName(e);
    }
    return text;
}

// Width 10 matches the "%10s" titles of the closure table, and width 0 gives the bare number for
// running text. An error such as 1.234e-10 takes 9 characters, so it gets one leading blank.
std::string ErrorText(Real v, int width = 10) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*.3Le", width, v);
    return buf;
}

std::string WorstText(const Closure& c) {
    // Point 0 stands for the tangency of the inner circle, so it is tested before a point and a
    // line are named.
    if (c.worstPoint == 0) return ErrorText(c.worst, 0) + " (line 14 against the inner circle)";
    return ErrorText(c.worst, 0) + " (point " + std::to_string(c.worstPoint) + ", " +
           (c.worstLine == kOuterCircle ? std::string("outer circle")
                                        : "line " + std::to_string(c.worstLine)) + ")";
}

}  // namespace

// Needs at least one column. The first fixes the rows and their labels, so the others need as many
// points in the same order, and titles must match columns once there are two.
void PrintClosureTable(std::FILE* out, bool planar, const std::vector<Closure>& columns,
                       const std::vector<std::string>& titles) {
    std::fprintf(out, "closure errors: %s\n",
                 planar ? "distance from each line, outer radius 1"
                        : "angle on the sphere from each great circle, radians");
    std::fprintf(out, "point  lines           ");
    for (const auto& t : titles) std::fprintf(out, "  %10s", t.c_str());
    std::fprintf(out, "\n");
    const std::size_t n = columns.front().points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ClosurePoint& p = columns.front().points[i];
        std::fprintf(out, "%5d  %-16s", p.point, LinesText(p.lines).c_str());
        for (const Closure& c : columns) std::fprintf(out, "  %s", ErrorText(c.points[i].worst).c_str());
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "%5s  %-16s", "", "14 inner circle");
    for (const Closure& c : columns) std::fprintf(out, "  %s", ErrorText(c.tangency).c_str());
    std::fprintf(out, "\n");
    for (std::size_t k = 0; k < columns.size(); ++k) {
        std::fprintf(out, "worst%s: %s\n", columns.size() > 1 ? (" " + titles[k]).c_str() : "",
                     WorstText(columns[k]).c_str());
    }
}

Real SearchAccuracy(const StarState& s) {
    Real sum = 0.0L;
    // Absolute values keep parameters of opposite sign from cancelling: 3 and -2 add up to 5, a
    // bound of 5e-7 in the plane.
    for (Real p : FreeParameters(s)) sum += std::fabs(p);
    const Real inPlane = sum / 1e7L;
    if (s.Planar != 0) return inPlane;
    // Needs R above 1. R = 1.25 gives sqrt(0.5625) = 0.75, so the bound grows by a third.
    return inPlane / std::sqrt(s.R * s.R - 1.0L);
}

int RunCheck(const CheckOptions& options) {
    if (RefuseClash("check", {{"--file", options.file, PathUse::Input}}, "nothing read")) return kUsage;
    // Every record is read and drawn as the replay reads and draws it, so a
    // file the replay refuses fails the check too.
    Workspace ws(kDefaultDrawingScale);
    StarState& s = ws.star;
    ws.Enter("check");
    return Guarded("check", ws, nullptr, [&] {
        SweepStars stars(ws, options.file);
        const SweepReader& reader = stars.reader();
        int over = 0, worstRecord = 0;
        Real worstAll = 0.0L;
        while (stars.Next()) {
            const int record = reader.record();
            const Closure c = MeasureClosure(s);
            // The negated comparison makes a NaN error count as over the limit.
            const bool bad = !(c.worst <= (options.max ? *options.max : SearchAccuracy(s)));
            if (bad) ++over;
            // Once a NaN is seen it stays the overall worst: errors 1e-9, NaN, 2e-9 end with NaN
            // at the second record. If all errors are 0, worstRecord stays 0.
            if (!std::isnan(worstAll) && (std::isnan(c.worst) || c.worst > worstAll)) {
                worstAll = c.worst;
                worstRecord = record;
            }
            NotePrinted(std::printf("%4d %10.6Lf deg  %s, relative %.3Le%s\n", record, reader.angle() / kPi * 180.0L,
                                    WorstText(c).c_str(), RelativeClosure(c.worst, s), bad ? "  over" : ""));
        }
        stars.Close();
        char limit[64];
        if (options.max) {
            std::snprintf(limit, sizeof limit, "%.3Le", *options.max);
        } else {
            std::snprintf(limit, sizeof limit, "the accuracy of the search");
        }
        NotePrinted(std::printf("%d records, %d over %s; worst %.3Le (record %d)\n", reader.record(), over, limit,
                                worstAll, worstRecord));
        return over > 0 ? kFault : kOk;
    });
}

}  // namespace tavrim::cli
