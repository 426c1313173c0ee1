/*
 * Runs the sweep, the replay, the report and the single solved Star, all on the one shared
 * StarState. The sweep and ContinueTo take their angles from NextSweepAngle and solve step after
 * step, so a Star depends on the steps before it and neither path can change alone. Each command
 * first resets the shared place and updates it ahead of the work it describes, so it still tells
 * where an exception arose.
 */
#include "output/commands.h"

#include <cmath>
#include <optional>

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "output/report.h"
#include "output/sweep_file.h"
#include "output/sweep_reader.h"
#include "star/compute.h"
#include "star/constants.h"
#include "star/ellipse.h"
#include "star/search.h"
#include "star/state.h"

namespace tavrim {

namespace {

CommandPlace g_place;

void Enter(const char* command) {
    g_place = CommandPlace{};
    g_place.command = command;
}

void At(int record, Real degrees) {
    g_place.record = record;
    g_place.degrees = degrees;
}

// Divides before multiplying, while ContinueTo converts the other way with the product first; a
// round trip may differ in the last bits, hence the tolerance there.
Real Degrees(Real f) { return Fin(Div(f, kPi) * 180.0L); }

// Clears the Star's square with the current brush, outlined with the pen.
void ClearDrawing() {
    if (Canvas* canvas = ImageCanvas()) {
        const std::int64_t side = 2 * static_cast<std::int64_t>(StarState.Scale);
        canvas->Rectangle(0, 0, side, side);
    }
}

}  // namespace

const CommandPlace& CurrentCommandPlace() { return g_place; }

void FrontEnd::StoreStar(SweepFile& file, Real angle) { WriteRecord(file, angle); }

// The angle being left picks the step, not the one reached: 49.5 degrees still moves by 0.5, 60 by
// 0.25 and 75 by 0.125.
Real NextSweepAngle(Real f) {
    const Real d = Degrees(f);
    if (d < 50.0L) return Fin(f + kHalfDegree);
    if (d < 70.0L) return Fin(f + kQuarterDegree);
    return Fin(f + kEighthDegree);
}

SweepOutcome SaveBtnClick(FrontEnd& frontEnd, const std::string& path) {
    auto& s = StarState;
    Enter("sweep");
    SweepOutcome outcome;

    std::optional<SweepFile> file;
    try {
        file.emplace(SweepFile::CreateForWriting(path));
    } catch (const SweepFileError& e) {
        // After a yes, `file` stays empty: store skips the write but still counts and announces
        // each Star.
        if (!frontEnd.ContinueWithoutFile(e)) throw;
    }
    auto store = [&](Real angle) {
        ++outcome.records;
        if (file) frontEnd.StoreStar(*file, angle);
        frontEnd.StarDrawn(outcome.records, Degrees(angle));
    };

    At(1, 0.0L);
    // The radius is set directly because 1/sin(0) would raise a division by zero.
    s.R = 1.0L;
    ComputeStar(1, s.R);
    store(0.0L);
    if (frontEnd.StopRequested()) {
        outcome.stopped = true;
        if (file) file->Close();
        return outcome;
    }

    Real f = kOneDegree;
    At(2, Degrees(f));
    s.R = Div(1.0L, Sin(f));
    ComputeStar(1, s.R);
    store(f);

    do {
        if (frontEnd.StopRequested()) {
            outcome.stopped = true;
            break;
        }
        s.Accu = 1000.0L;
        s.AccuMax = 1e7L;
        ClearDrawing();
        f = NextSweepAngle(f);
        s.R = Div(1.0L, Sin(f));
        // This repeats the loop's condition, so a step reaching 90 degrees, where 1/sin f is 1, is
        // neither solved nor stored.
        if (s.R > 1.0L && f < kPi2) {
            At(outcome.records + 1, Degrees(f));
            SolveAll();
            DrawStar();
            store(f);
            frontEnd.RepaintImage();
        }
        if (s.R < kQuestionRadius) {
            // A No ends the loop through its condition, leaving 1 in s.R instead of the last
            // Star's radius.
            if (!frontEnd.AskContinue()) s.R = 1.0L;
        }
    } while (s.R > 1.0L && f < kPi2);

    if (file) file->Close();
    return outcome;
}

int OpenBtnClick(FrontEnd& frontEnd, const std::string& path) {
    auto& s = StarState;
    Enter("replay");
    InitTables();
    s.Scale = DrawingScale();
    s.Digits = 6;
    SweepFile file = SweepFile::OpenForReading(path);
    // One reader with the check: a record that cannot be a Star, or a file
    // without records, is an error, never a quiet end.
    SweepReader reader(file);
    int drawn = 0;
    for (;;) {
        // Next may fail before an angle is known, so the place holds the coming record's number
        // with angle 0 until the read succeeds.
        At(file.records() + 1, 0.0L);
        if (!reader.Next()) break;
        // Errors name the record's own stored angle.
        At(reader.record(), reader.storedDegrees());
        reader.Prepare();
        DrawStar();
        ++drawn;
        frontEnd.StarDrawn(drawn, Degrees(reader.angle()));
        frontEnd.RepaintImage();
        if (frontEnd.StopRequested()) break;
    }
    frontEnd.RepaintImage();
    file.Close();
    return drawn;
}

void SavGrBtClick(FrontEnd&) {
    Enter("report");
    const Real R = RealFromBits(0x3FFF, 0x999999999999999Aull);  // 1.2
    // 1/1.2 is 0.8333, whose arcsine is about 56.44 degrees; record 0 means no sweep record is
    // involved.
    At(0, Degrees(ArcSin(Div(1.0L, R))));
    ComputeStar(3, R);
    Report();
}

namespace {

// Continues from the planar Star along the sweep's steps to `degrees`; the
// last step uses `exactR` when given (a radius asked for directly).
void ContinueTo(Real degrees, std::optional<Real> exactR) {
    auto& s = StarState;
    Enter("star");
    At(0, degrees);
    s.R = 1.0L;
    ComputeStar(1, s.R);
    if (degrees == 0.0L) return;

    const Real sameAngle = 1e-9L;  // degrees
    const Real target = Fin(Div(Fin(degrees * kPi), 180.0L));
    auto radiusAt = [&](Real f, bool isTarget) {
        // Recomputing a requested radius from its angle could change its last bits, so exactR is
        // used as given.
        return isTarget && exactR ? *exactR : Div(1.0L, Sin(f));
    };
    if (degrees < 1.0L - sameAngle) {
        // Below the sweep's first angle: straight from preset 1, as that step is.
        s.R = radiusAt(target, true);
        ComputeStar(1, s.R);
        return;
    }
    Real f = kOneDegree;
    s.R = Div(1.0L, Sin(f));
    ComputeStar(1, s.R);
    if (std::fabs(Degrees(f) - degrees) <= sameAngle) return;

    for (;;) {
        Real next = NextSweepAngle(f);
        // For 50.1 degrees, the step from 50 to 50.25 passes the target, so the target replaces
        // it; for 50.25 the sweep's own angle stays, and with it 1/sin f, even when exactR was
        // given.
        const bool last = Degrees(next) >= degrees - sameAngle;
        const bool offSweep = last && std::fabs(Degrees(next) - degrees) > sameAngle;
        if (offSweep) next = target;
        s.Accu = 1000.0L;
        s.AccuMax = 1e7L;
        f = next;
        s.R = radiusAt(f, offSweep);
        SolveAll();
        if (last) return;
    }
}

}  // namespace

void ComputeStarAtDegrees(Real degrees) { ContinueTo(degrees, std::nullopt); }

void ComputeStarAtRadius(Real R) {
    // The arcsine of 1/1 is 90 degrees, the wrong end of the path, so the planar Star is requested
    // as angle 0.
    if (R == 1.0L) {
        ContinueTo(0.0L, std::nullopt);
        return;
    }
    ContinueTo(Degrees(ArcSin(Div(1.0L, R))), R);
}

}  // namespace tavrim
