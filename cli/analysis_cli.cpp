#include "cli/analysis_cli.h"
#include "cli/exact_cli.h"

#include <cmath>
#include <cstdio>

#include "draw/svg_writer.h"
#include "output/sweep_file.h"
#include "star/constants.h"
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

std::string ErrorText(Real v, int width = 10) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*.3Le", width, v);
    return buf;
}

std::string WorstText(const Closure& c) {
    if (c.worstPoint == 0) return ErrorText(c.worst, 0) + " (line 14 against the inner circle)";
    return ErrorText(c.worst, 0) + " (point " + std::to_string(c.worstPoint) + ", " +
           (c.worstLine == kOuterCircle ? std::string("outer circle")
                                        : "line " + std::to_string(c.worstLine)) + ")";
}

}  // namespace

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

void StarExtras(StarState& s, const StarOptions& options) {
    std::vector<Closure> columns{MeasureClosure(s)};
    if (options.polish) {
        PolishExactly(s, options);
        columns.push_back(MeasureClosure(s));
    }
    if (options.closure) {
        const std::vector<std::string> titles =
            options.polish ? std::vector<std::string>{"before", "polished"} : std::vector<std::string>{"error"};
        PrintClosureTable(stdout, s.Planar != 0, columns, titles);
        PrintRelativeClosure(stdout, s, columns, titles);
    }
    if (!options.svg.empty()) {
        try {
            WriteStarSvg(s, options.svg, options.print.look.labels);
        } catch (const SvgWriteError& e) {
            throw SweepFileError("", 0, e.what());  // reported as a file error
        }
    }
}

void WritePolishedRecord(SweepFile& file, const StarState& s, Real angle) {
    WriteRecord(file, ExactlyPolished(s), angle);
}

int RunCheck(const CheckOptions& options) {
    StarState s;
    try {
        SweepFile file = SweepFile::OpenForReading(options.file);
        int records = 0, over = 0, worstRecord = 0;
        Real worstAll = 0.0L;
        for (;;) {
            InitTables(s);  // point 33, the lowest point of the circle, is not stored
            // The ellipse coefficients are not needed to measure, so the
            // record is read as planar and its mode taken from its radius.
            s.Planar = 1;
            const Real angle = ReadRecord(file, s);
            if (angle < 0.0L) break;
            ++records;
            s.Planar = s.R > 1.0L ? 0 : 1;
            const Closure c = MeasureClosure(s);
            const bool bad = !(c.worst <= options.max);
            if (bad) ++over;
            if (!std::isnan(worstAll) && (std::isnan(c.worst) || c.worst > worstAll)) {
                worstAll = c.worst;
                worstRecord = records;
            }
            std::printf("%4d %10.6Lf deg  %s, relative %.3Le%s\n", records, angle / kPi * 180.0L,
                        WorstText(c).c_str(), RelativeClosure(c.worst, s), bad ? "  over" : "");
        }
        file.Close();
        std::printf("%d records, %d over %.3Le; worst %.3Le (record %d)\n", records, over, options.max,
                    worstAll, worstRecord);
        return over > 0 ? kFault : kOk;
    } catch (const SweepFileError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "tavrim-cli check: %s\n", e.what());
        return kFileError;
    }
}

}  // namespace tavrim::cli
