#include "app/star_reach.h"

#include <charconv>
#include <exception>

#include "app/commands.h"
#include "app/exact_polish.h"
#include "app/path_memory.h"
#include "app/sweep_path.h"
#include "draw/draw_star.h"
#include "exact/exact_star.h"
#include "star/constants.h"
#include "star/ellipse.h"
#include "star/parameters.h"
#include "star/search.h"

namespace tavrim {

namespace {

using exact::ExactAngle;
using exact::ExactStatus;
using exact::Parameters80;

// The sweep's first and last angles: the search always reaches them, so
// continuation starts there.
const char* const kLowAnchor = "1";
const char* const kHighAnchor = "89.875";

// The figure of the exact Star at `angle`, every point and line rounded to
// 80 bits from 25 correct digits; the parameters are `p`.
void ExactFigure(StarState& s, const ExactAngle& angle, const Parameters80& p) {
    const exact::StarDigits d = exact::SolveToDigits(angle, p, 25);
    if (d.status != ExactStatus::Ok) {
        throw ExactFailure("the exact figure at " + angle.Describe() + ": " + d.message + "; " + exact::kStarRange);
    }
    // Read in the C locale whatever the process locale (a window's is the user's).
    auto real = [](const std::string& text) {
        Real v = 0.0L;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    };
    for (const auto& point : d.points) {
        if (point.id != std::to_string(point.t)) continue;  // a mirror image
        s.X[point.t] = real(point.x);
        s.Y[point.t] = real(point.y);
    }
    for (const auto& line : d.lines) {
        if (line.id != std::to_string(line.e)) continue;
        s.B[line.e] = real(line.b);
        s.Fi[line.e] = real(line.fi);
    }
    SetFreeParameters(s, p);
}

// The sweep's Star at `degrees`, from the path memory when there is one.
void SearchStar(Workspace& ws, Real degrees, PathMemory* memory) {
    if (memory) {
        memory->SearchStar(ws, degrees);
    } else {
        tavrim::SearchStar(ws, degrees);
    }
}

}  // namespace

ReachedStar ReachStar(Workspace& ws, const StarAngle& angle, PathMemory* memory) {
    ReachedStar out;
    std::exception_ptr failure;
    try {
        if (!angle.radius) {
            SearchStar(ws, angle.value, memory);
            out.degrees = angle.value;
        } else {
            SearchStarAtRadius(ws, angle.value);
            out.degrees = ws.place.degrees;
        }
        return out;
    } catch (const SearchLimit&) {
        failure = std::current_exception();
    } catch (const FpFault&) {
        failure = std::current_exception();
    }
    // Only where the search is known to give up does continuation stand in.
    const Real degrees = !angle.radius ? angle.value : SweepDegrees(ArcSin(Div(1.0L, angle.value)));
    const bool low = degrees < 1.0L;
    if (!low && !(degrees > 89.875L)) std::rethrow_exception(failure);

    const ExactAngle to = ExactAngleOf(angle);
    const char* anchor = low ? kLowAnchor : kHighAnchor;
    SearchStar(ws, low ? 1.0L : 89.875L, memory);
    const exact::ContinuedStar c = exact::ContinueStar(ExactAngle::FromDegrees(anchor), FreeParameters(ws.star), to);
    if (c.polished.status != ExactStatus::Ok) {
        throw ExactFailure("the search does not reach " + to.Describe() + ", and Newton continuation from " +
                           anchor + " degree" + (low ? "" : "s") + " failed: " + c.polished.message + "; " +
                           exact::kStarRange);
    }
    StarState& s = ws.star;
    ws.Enter("star");
    ws.At(0, degrees);
    s.R = !angle.radius ? Div(1.0L, Sin(Fin(Div(Fin(degrees * kPi), 180.0L)))) : angle.value;
    s.Planar = 0;
    out.degrees = degrees;
    out.note = "the search does not reach " + to.Describe() + "; " + c.note + ", parameters correctly rounded";
    try {
        Rebuild(s, c.polished.p);
    } catch (const FpFault& e) {
        // Far below 1 degree the great circles' ellipses are so nearly
        // degenerate that the 80-bit construction loses every digit of some
        // crossing; the exact figure is then the only one there is.
        ExactFigure(s, to, c.polished.p);
        out.note += "; the 80-bit construction cannot build this figure (" + std::string(e.what()) +
                    "), so its points and lines are the exact figure's, rounded to 80 bits";
    }
    ws.ClearCanvas();
    DrawStar(s, ws.canvas);
    return out;
}

}  // namespace tavrim
