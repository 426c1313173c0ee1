// Stars anywhere along the sweep's path, each reached from the nearest state
// the path has already passed through: once the path has been walked, a
// Star at any angle costs at most one step of the search, and it is the
// same Star, bit for bit, as the one reached by walking from the start.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/sweep_path.h"
#include "app/workspace.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

// Angles closer than this, in degrees, are the same step of the sweep.
inline constexpr Real kSameSweepAngle = 1e-9L;
// The family's last sweep angle, in degrees.
inline constexpr Real kFamilyLastDegrees = 89.875L;

// Told of every sweep angle solved on the way: the Star as the next step
// takes it up, and the path standing there.
using SweepStepSeen = std::function<void(const StarState&, const SweepPath&)>;

// From the Star `s` solved at the sweep angle sweep.Angle() (1 degree or
// more, and below `degrees` by more than kSameSweepAngle), the sweep's steps
// on to `degrees`. When `degrees` is not one of the sweep's angles the last
// step goes to it directly, with sphere radius `exactR` when given (else
// 1/sin); that step is not told to `seen`.
void WalkSweepTo(StarState& s, SweepPath sweep, Real degrees, std::optional<Real> exactR,
                 const SweepStepSeen& seen = {});

// A state the path has stood in.
struct PathStop {
    Real degrees;    // the sweep angle in degrees; 0 for the planar Star
    StarState star;  // solved there, as the path goes on from it
    SweepPath path;
};

class PathMemory {
public:
    // Leaves `ws` (star, canvas, place) exactly as SearchStar(ws, degrees)
    // does, from the nearest remembered stop below `degrees`; every sweep
    // step walked on the way is remembered. Throws what the search throws;
    // the stops remembered before stay good.
    void SearchStar(Workspace& ws, Real degrees);

    // Walks one more sweep step beyond the last stop (the planar Star and
    // the one at 1 degree first). False, walking nothing, once the last stop
    // is at kFamilyLastDegrees. Leaves ws.star at the new stop.
    bool Extend(Workspace& ws);

    // In order of angle: the planar Star, 1 degree, then each sweep step.
    const std::vector<PathStop>& Stops() const { return stops_; }

private:
    // The planar Star and the Star at 1 degree, each computed from a preset
    // as the path begins.
    void Begin(Workspace& ws);
    void Remember(const StarState& s, const SweepPath& path);

    std::vector<PathStop> stops_;
};

}  // namespace tavrim
