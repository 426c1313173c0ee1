#include "app/exact_polish.h"

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "exact/exact_star.h"
#include "output/full_real.h"
#include "star/parameters.h"
#include "star/polish.h"

namespace tavrim {

using exact::ExactAngle;
using exact::ExactStatus;
using exact::Parameters80;

void Rebuild(StarState& s, const Parameters80& p) {
    SetFreeParameters(s, p);
    Real r[4];
    ClosingResiduals(s, r);
}

ExactAngle ExactAngleOf(const StarAngle& angle) {
    // Without the text, the decimal that reads back as the value.
    const std::string text = angle.text.empty() ? FullReal(angle.value) : angle.text;
    try {
        return angle.radius ? ExactAngle::FromRadius(text) : ExactAngle::FromDegrees(text);
    } catch (const std::invalid_argument& e) {
        throw ExactFailure(std::string("not an exact decimal angle: ") + e.what());
    }
}

ExactAngle ExactAngleOf(const StarState& s, const StarAngle& angle) {
    return s.Planar == 1 ? ExactAngle::PlanarStar() : ExactAngleOf(angle);
}

void PolishExactly(StarState& s, const ExactAngle& angle) {
    const exact::PolishedParameters p = exact::PolishParameters(angle, FreeParameters(s));
    if (p.status != ExactStatus::Ok) throw ExactFailure("--polish at " + angle.Describe() + ": " + p.message);
    // A Star reached by continuation is polished already, and its figure
    // may be the exact one where the 80-bit construction cannot build it.
    if (p.p == FreeParameters(s)) return;
    Rebuild(s, p.p);
}

StarState ExactlyPolished(const StarState& s) {
    StarState out = s;
    const ExactAngle angle = ExactAngle::FromStoredRadius(s.Planar == 1 ? 1.0L : s.R);
    const exact::PolishedParameters p = exact::PolishParameters(angle, FreeParameters(s));
    if (p.status != ExactStatus::Ok) throw ExactFailure("--polish at " + angle.Describe() + ": " + p.message);
    Rebuild(out, p.p);
    // The sweep's canvas is the Star's square at its scale; the record needs
    // what the drawing leaves in the Star, not its pixels.
    const int side = 2 * s.Scale + 1;
    Canvas canvas = Canvas::WithoutPixels(side, side);
    DrawStar(out, canvas);
    return out;
}

}  // namespace tavrim
