#include "ui/explorer_engine.h"

#include <cmath>
#include <cstdio>

#include "cli/commands_cli.h"
#include "cli/exact_cli.h"
#include "draw/draw_star.h"
#include "draw/star_picture.h"
#include "star/closure.h"

namespace tavrim::ui {

StarPicture PictureOf(const StarState& star, Real scale) {
    // The vector pictures' own geometry: cells and labels from the exact figure.
    VectorPicture drawn = VectorPictureOf(star, scale);
    StarPicture picture;
    picture.curves = std::move(drawn.curves);
    for (FilledCell& cell : drawn.cells) picture.cells.push_back({std::move(cell.face), cell.group});
    for (const StarLabel& l : drawn.labels) picture.labels.push_back({l.at, l.number, l.line});
    return picture;
}

ExplorerEngine::ExplorerEngine() : ws_(kDefaultDrawingScale) {
    ws_.memo.sink = [](const std::string&) {};  // the path's own lines are not the result
}

ExplorerStar ExplorerEngine::StarAt(Real degrees, bool polish) {
    memory_.StarAt(ws_, degrees);
    if (polish) {
        // As the command line's --polish: the polished Star redrawn, and the
        // state its picture leaves.
        cli::StarOptions options;
        options.degrees = degrees;
        options.polish = true;
        cli::PolishExactly(ws_.star, options);
        ws_.ClearCanvas();
        DrawStar(ws_.star, ws_.canvas);
    }
    ExplorerStar result;
    result.degrees = degrees;
    result.polished = polish;
    result.star = ws_.star;
    result.raster = ws_.canvas;
    result.closure = MeasureClosure(ws_.star).worst;
    result.picture = PictureOf(ws_.star, 4.0L * kDefaultDrawingScale);
    return result;
}

std::vector<FamilyPoint> ExplorerEngine::ExtendFamily() {
    std::vector<FamilyPoint> points;
    if (complete_) return points;
    // Stars asked for may have walked the path further already; their steps
    // are reported first, then one step more.
    if (reported_ == memory_.Stops().size() && !memory_.Extend(ws_)) {
        complete_ = true;
        return points;
    }
    const auto& stops = memory_.Stops();
    for (; reported_ < stops.size(); ++reported_) {
        const StarState& s = stops[reported_].star;
        points.push_back({stops[reported_].degrees, s.B[3], s.B[10], s.Y[2], s.Y[31]});
    }
    if (stops.back().degrees >= kFamilyLastDegrees - kSameSweepAngle) complete_ = true;
    return points;
}

std::vector<Real> ExplorerEngine::StepDegrees() const {
    std::vector<Real> degrees;
    for (const PathStop& stop : memory_.Stops()) degrees.push_back(stop.degrees);
    return degrees;
}

std::string ParameterText(Real v, bool polished) {
    char buf[64];
    std::snprintf(buf, sizeof buf, polished ? "%.21Lg" : "%.7Lg", v);
    return buf;
}

}  // namespace tavrim::ui
