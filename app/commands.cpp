#include "app/commands.h"

#include <cmath>
#include <optional>
#include <system_error>

#include "app/path_memory.h"
#include "app/sweep_path.h"
#include "app/sweep_stars.h"
#include "draw/draw_star.h"
#include "output/memo_lines.h"
#include "output/report.h"
#include "output/sweep_file.h"
#include "star/constants.h"
#include "star/ellipse.h"
#include "star/presets.h"
#include "star/search.h"

namespace tavrim {

namespace {

// A command's searches tell their jumps to the Workspace's memo.
class CommandScope {
public:
    CommandScope(Workspace& ws, const char* name) : jumps_(ws.star, ws.memo), events_(&jumps_) {
        ws.Enter(name);
    }

private:
    JumpLogger jumps_;
    ScopedSearchEvents events_;
};

// Clears the Star's square with the current brush, outlined with the pen.
void ClearDrawing(Workspace& ws) {
    const std::int64_t side = 2 * static_cast<std::int64_t>(ws.star.Scale);
    ws.canvas.Rectangle(0, 0, side, side);
}

}  // namespace

void FrontEnd::StoreStar(SweepFile& file, StarState& star, Real angle) { WriteRecord(file, star, angle); }

void ComputeStar(Workspace& ws, int preset, Real R) {
    StarState& s = ws.star;
    s.Digits = 6;
    s.Scale = ws.DrawingScale();
    s.Rc = 1;
    s.Accu = 1000.0L;
    s.AccuMax = 1e7L;
    s.R = R;
    LoadPreset(s, preset);
    s.Planar = s.R > 1.0L ? 0 : 1;
    {
        JumpLogger jumps(s, ws.memo);
        ScopedSearchEvents events(&jumps);
        SolveAll(s);
    }
    DrawStar(s, ws.canvas);
    ws.memo.Log(ResultLine(s, ws.memo.separator));
}

SweepOutcome Sweep(Workspace& ws, FrontEnd& frontEnd, const std::string& path) {
    return Sweep(ws, frontEnd, path, SweepOptions{});
}

SweepOutcome Sweep(Workspace& ws, FrontEnd& frontEnd, const std::string& path, const SweepOptions& options) {
    StarState& s = ws.star;
    CommandScope scope(ws, "sweep");
    SweepOutcome outcome;
    const SweepSolver solve = options.solver ? options.solver : SweepSolver(SolveAll);

    std::optional<SweepFile> file;
    try {
        file.emplace(SweepFile::CreateForWriting(path));
    } catch (const SweepFileError& e) {
        if (!frontEnd.ContinueWithoutFile(e)) throw;
    }
    // The records made ahead, shared between a helper thread and this one.
    std::optional<SharedTasks> records;
    const bool twoThreads = options.computeAhead && SharedTasks::SecondCoreAvailable();
    if (twoThreads && file && options.recordOf) {
        try {
            records.emplace();
        } catch (const std::system_error&) {
            records.reset();
        }
    }
    auto store = [&](Real angle, AheadStep* step) {
        ++outcome.records;
        if (file) {
            if (!options.recordOf) {
                frontEnd.StoreStar(*file, s, angle);
            } else if (step && step->recordTask && !records->Finish(step->recordTask)) {
                frontEnd.StoreStar(*file, *step->record, angle);
            } else {
                StarState record = options.recordOf(s);
                frontEnd.StoreStar(*file, record, angle);
            }
        }
        frontEnd.StarDrawn(outcome.records, SweepDegrees(angle));
    };

    ws.At(1, 0.0L);
    s.R = 1.0L;
    ComputeStar(ws, 1, s.R);
    store(0.0L, nullptr);
    if (frontEnd.StopRequested()) {
        outcome.stopped = true;
        if (file) file->Close();
        return outcome;
    }

    SweepPath sweep(kOneDegree);
    ws.At(2, SweepDegrees(sweep.Angle()));
    s.R = Div(1.0L, Sin(sweep.Angle()));
    ComputeStar(ws, 1, s.R);

    // From here on the next Stars are computed ahead while each is drawn.
    // Without a second thread (none can be started) the sweep computes on this one.
    std::optional<StarsAhead> ahead;
    if (twoThreads) {
        try {
            ahead.emplace(s, sweep, ws.memo.separator, solve, 4, records ? &*records : nullptr, options.recordOf);
        } catch (const std::system_error&) {
            ahead.reset();
        }
    }
    store(sweep.Angle(), nullptr);

    do {
        if (frontEnd.StopRequested()) {
            outcome.stopped = true;
            break;
        }
        ClearDrawing(ws);
        std::optional<AheadStep> step;
        if (ahead) {
            step.emplace(ahead->Next());
            // A failed step is computed again here, from the drawn Star, so
            // that its memo lines, its error and the state it leaves are
            // exactly those of the one-thread sweep; the rest of the sweep
            // then stays on this thread.
            if (step->error) {
                step.reset();
                ahead.reset();
            }
        }
        bool advanced;
        if (step && step->advanced) {
            s = step->star;
            sweep = step->path;
            ws.At(outcome.records + 1, SweepDegrees(sweep.Angle()));
            for (const std::string& line : step->memoLines) ws.memo.Log(line);
            if (step->maxTrials > g_maxTrials) g_maxTrials = step->maxTrials;
            advanced = true;
        } else {
            advanced = sweep.Advance(s);
            ws.At(outcome.records + 1, SweepDegrees(sweep.Angle()));  // the angle reached, computed or not
            if (advanced) solve(s);
        }
        if (advanced) {
            DrawStar(s, ws.canvas);
            store(sweep.Angle(), step ? &*step : nullptr);
            frontEnd.RepaintImage();
        }
        if (s.R < kQuestionRadius) {
            if (!frontEnd.AskContinue()) s.R = 1.0L;
        }
    } while (s.R > 1.0L && sweep.Angle() < kPi2);

    ahead.reset();
    records.reset();
    if (file) file->Close();
    return outcome;
}

int Replay(Workspace& ws, FrontEnd& frontEnd, const std::string& path) {
    CommandScope scope(ws, "replay");
    ws.star.Digits = 6;
    // One reader with the check, the export and the certification: a record
    // that cannot be a Star, or a file without records, is an error, never a
    // quiet end.
    SweepStars stars(ws, path);
    int drawn = 0;
    while (stars.Next()) {
        ++drawn;
        frontEnd.StarDrawn(drawn, SweepDegrees(stars.reader().angle()));
        frontEnd.RepaintImage();
        if (frontEnd.StopRequested()) break;
    }
    frontEnd.RepaintImage();
    stars.Close();
    return drawn;
}

void CoordinateReport(Workspace& ws, FrontEnd&) {
    CommandScope scope(ws, "report");
    const Real R = RealFromBits(0x3FFF, 0x999999999999999Aull);  // 1.2
    ws.At(0, SweepDegrees(ArcSin(Div(1.0L, R))));
    ComputeStar(ws, 3, R);
    Report(ws.star, ws.memo);
}

namespace {

// Continues from the planar Star along the sweep's steps to `degrees`; the
// last step uses `exactR` when given (a radius asked for directly).
void ContinueTo(Workspace& ws, Real degrees, std::optional<Real> exactR) {
    StarState& s = ws.star;
    ws.At(0, degrees);
    s.R = 1.0L;
    ComputeStar(ws, 1, s.R);
    if (degrees == 0.0L) return;

    const Real sameAngle = kSameSweepAngle;
    const Real target = Fin(Div(Fin(degrees * kPi), 180.0L));
    auto radiusAt = [&](Real f, bool isTarget) {
        return isTarget && exactR ? *exactR : Div(1.0L, Sin(f));
    };
    if (degrees < 1.0L - sameAngle) {
        // Below the sweep's first angle: straight from preset 1, as that step is.
        s.R = radiusAt(target, true);
        ComputeStar(ws, 1, s.R);
        return;
    }
    SweepPath sweep(kOneDegree);
    s.R = Div(1.0L, Sin(sweep.Angle()));
    ComputeStar(ws, 1, s.R);
    if (std::fabs(SweepDegrees(sweep.Angle()) - degrees) <= sameAngle) return;
    WalkSweepTo(s, sweep, degrees, exactR);
}

void SearchStarAlongPath(Workspace& ws, Real degrees, std::optional<Real> exactR) {
    CommandScope scope(ws, "star");
    ContinueTo(ws, degrees, exactR);
    ws.ClearCanvas();
    DrawStar(ws.star, ws.canvas);
}

}  // namespace

void SearchStar(Workspace& ws, Real degrees) { SearchStarAlongPath(ws, degrees, std::nullopt); }

void SearchStarAtRadius(Workspace& ws, Real R) {
    if (R == 1.0L) {
        SearchStarAlongPath(ws, 0.0L, std::nullopt);
        return;
    }
    SearchStarAlongPath(ws, SweepDegrees(ArcSin(Div(1.0L, R))), R);
}

}  // namespace tavrim
