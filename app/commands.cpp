#include "app/commands.h"

#include <cmath>
#include <optional>

#include "app/sweep_path.h"
#include "draw/draw_star.h"
#include "output/memo_lines.h"
#include "output/report.h"
#include "output/sweep_file.h"
#include "output/sweep_reader.h"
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
    StarState& s = ws.star;
    CommandScope scope(ws, "sweep");
    SweepOutcome outcome;

    std::optional<SweepFile> file;
    try {
        file.emplace(SweepFile::CreateForWriting(path));
    } catch (const SweepFileError& e) {
        if (!frontEnd.ContinueWithoutFile(e)) throw;
    }
    auto store = [&](Real angle) {
        ++outcome.records;
        if (file) frontEnd.StoreStar(*file, s, angle);
        frontEnd.StarDrawn(outcome.records, SweepDegrees(angle));
    };

    ws.At(1, 0.0L);
    s.R = 1.0L;
    ComputeStar(ws, 1, s.R);
    store(0.0L);
    if (frontEnd.StopRequested()) {
        outcome.stopped = true;
        if (file) file->Close();
        return outcome;
    }

    SweepPath sweep(kOneDegree);
    ws.At(2, SweepDegrees(sweep.Angle()));
    s.R = Div(1.0L, Sin(sweep.Angle()));
    ComputeStar(ws, 1, s.R);
    store(sweep.Angle());

    do {
        if (frontEnd.StopRequested()) {
            outcome.stopped = true;
            break;
        }
        ClearDrawing(ws);
        if (sweep.Advance(s)) {
            ws.At(outcome.records + 1, SweepDegrees(sweep.Angle()));
            SolveAll(s);
            DrawStar(s, ws.canvas);
            store(sweep.Angle());
            frontEnd.RepaintImage();
        }
        if (s.R < kQuestionRadius) {
            if (!frontEnd.AskContinue()) s.R = 1.0L;
        }
    } while (s.R > 1.0L && sweep.Angle() < kPi2);

    if (file) file->Close();
    return outcome;
}

int Replay(Workspace& ws, FrontEnd& frontEnd, const std::string& path) {
    StarState& s = ws.star;
    CommandScope scope(ws, "replay");
    InitTables(s);
    s.Scale = ws.DrawingScale();
    s.Digits = 6;
    SweepFile file = SweepFile::OpenForReading(path);
    // One reader with the check: a record that cannot be a Star, or a file
    // without records, is an error, never a quiet end.
    SweepReader reader(file, s);
    int drawn = 0;
    for (;;) {
        ws.At(file.records() + 1, 0.0L);
        if (!reader.Next()) break;
        // Errors name the record's own stored angle.
        ws.At(reader.record(), reader.storedDegrees());
        reader.Prepare();
        DrawStar(s, ws.canvas);
        ++drawn;
        frontEnd.StarDrawn(drawn, SweepDegrees(reader.angle()));
        frontEnd.RepaintImage();
        if (frontEnd.StopRequested()) break;
    }
    frontEnd.RepaintImage();
    file.Close();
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

    const Real sameAngle = 1e-9L;  // degrees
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

    for (;;) {
        Real next = NextSweepAngle(sweep.Angle());
        const bool last = SweepDegrees(next) >= degrees - sameAngle;
        const bool offSweep = last && std::fabs(SweepDegrees(next) - degrees) > sameAngle;
        if (offSweep) next = target;
        sweep.MoveTo(s, next, radiusAt(next, offSweep));
        SolveAll(s);
        if (last) return;
    }
}

void StarAt(Workspace& ws, Real degrees, std::optional<Real> exactR) {
    CommandScope scope(ws, "star");
    ContinueTo(ws, degrees, exactR);
    ws.ClearCanvas();
    DrawStar(ws.star, ws.canvas);
}

}  // namespace

void StarAtDegrees(Workspace& ws, Real degrees) { StarAt(ws, degrees, std::nullopt); }

void StarAtRadius(Workspace& ws, Real R) {
    if (R == 1.0L) {
        StarAt(ws, 0.0L, std::nullopt);
        return;
    }
    StarAt(ws, SweepDegrees(ArcSin(Div(1.0L, R))), R);
}

}  // namespace tavrim
