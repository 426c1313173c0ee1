/*
 * Walks the sweep's angles and keeps the solved state at each, so that later requests start from a
 * nearby one. Begin lays down the first two stops, which SearchStar and Extend both rely on.
 * WalkSweepTo does the stepping and, through its callback, appends new stops at the end, which
 * keeps the list in order of angle.
 */
#include "app/path_memory.h"

#include <cmath>

#include "app/commands.h"
#include "draw/draw_star.h"
#include "output/memo_lines.h"
#include "star/constants.h"
#include "star/search.h"

namespace tavrim {

void WalkSweepTo(StarState& s, SweepPath sweep, Real degrees, std::optional<Real> exactR,
                 const SweepStepSeen& seen) {
    const Real target = Fin(Div(Fin(degrees * kPi), 180.0L));
    for (;;) {
        Real next = NextSweepAngle(sweep.Angle());
        const bool last = SweepDegrees(next) >= degrees - kSameSweepAngle;
        // Asked for 10.3 when the next sweep angle is 10.5, this step is the last and off the
        // sweep, so it goes to 10.3 instead.
        const bool offSweep = last && std::fabs(SweepDegrees(next) - degrees) > kSameSweepAngle;
        if (offSweep) next = target;
        sweep.MoveTo(s, next, offSweep && exactR ? *exactR : Div(1.0L, Sin(next)));
        SolveAll(s);
        if (!offSweep && seen) seen(s, sweep);
        if (last) return;
    }
}

void PathMemory::Remember(const StarState& s, const SweepPath& path) {
    stops_.push_back(PathStop{SweepDegrees(path.Angle()), s, path});
}

void PathMemory::Begin(Workspace& ws) {
    // A single stop means something threw before the second was stored; the list is then rebuilt
    // from the planar Star.
    if (stops_.size() >= 2) return;
    stops_.clear();
    StarState& s = ws.star;
    s.R = 1.0L;
    ComputeStar(ws, 1, s.R);
    stops_.push_back(PathStop{0.0L, s, SweepPath(0.0L)});
    const SweepPath first(kOneDegree);
    s.R = Div(1.0L, Sin(first.Angle()));
    ComputeStar(ws, 1, s.R);
    Remember(s, first);
}

void PathMemory::SearchStar(Workspace& ws, Real degrees) {
    StarState& s = ws.star;
    JumpLogger jumps(s, ws.memo);
    ScopedSearchEvents events(&jumps);
    ws.Enter("star");
    ws.At(0, degrees);
    Begin(ws);
    auto remember = [this](const StarState& st, const SweepPath& path) { Remember(st, path); };

    if (degrees == 0.0L) {
        s = stops_[0].star;
    } else if (degrees < 1.0L - kSameSweepAngle) {
        // Below the sweep's first angle: straight from the preset, as there.
        s = stops_[0].star;
        s.R = Div(1.0L, Sin(Fin(Div(Fin(degrees * kPi), 180.0L))));
        ComputeStar(ws, 1, s.R);
    } else if (std::fabs(stops_[1].degrees - degrees) <= kSameSweepAngle) {
        s = stops_[1].star;
    } else {
        // The last stop below the angle by more than the same-step distance.
        std::size_t k = 1;
        while (k + 1 < stops_.size() && stops_[k + 1].degrees < degrees - kSameSweepAngle) ++k;
        // With stops at 0, 1, 1.5 and 2, a request for 1.7 has k = 2 here and walks on from 1.5; a
        // request for 2 finds its Star in the stop after k.
        if (k + 1 < stops_.size() && std::fabs(stops_[k + 1].degrees - degrees) <= kSameSweepAngle) {
            s = stops_[k + 1].star;  // the step itself, solved from stop k before
        } else {
            s = stops_[k].star;
            // Steps are remembered only from the last stop: from an earlier one they would be
            // appended behind larger angles and break the order.
            const bool atEnd = k + 1 == stops_.size();
            WalkSweepTo(s, stops_[k].path, degrees, std::nullopt, atEnd ? SweepStepSeen(remember) : SweepStepSeen());
        }
    }
    // Begin and ComputeStar may have drawn other Stars on the canvas.
    ws.ClearCanvas();
    DrawStar(s, ws.canvas);
}

bool PathMemory::Extend(Workspace& ws) {
    if (stops_.size() < 2) {
        JumpLogger jumps(ws.star, ws.memo);
        ScopedSearchEvents events(&jumps);
        Begin(ws);
        return true;
    }
    const PathStop& last = stops_.back();
    if (last.degrees >= kFamilyLastDegrees - kSameSweepAngle) return false;
    JumpLogger jumps(ws.star, ws.memo);
    ScopedSearchEvents events(&jumps);
    ws.star = last.star;
    // Remember appends to stops_ during the walk, which can move its elements, so `last` must not
    // be read after that.
    const SweepPath from = last.path;
    const Real next = SweepDegrees(NextSweepAngle(from.Angle()));
    ws.At(0, next);
    WalkSweepTo(ws.star, from, next, std::nullopt,
                [this](const StarState& st, const SweepPath& path) { Remember(st, path); });
    return true;
}

}  // namespace tavrim
