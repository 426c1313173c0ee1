#include "ui/explorer/explorer_engine.h"

#include <cmath>
#include <charconv>

#include "app/star_job.h"
#include "draw/star_curves.h"
#include "draw/star_labels.h"
#include "star/closure.h"

namespace tavrim::ui {

namespace {

// The labels of the printed pictures, in the same places.
std::vector<StarPicture::Label> LabelsOf(const StarState& st) {
    std::vector<StarPicture::Label> labels;
    for (const StarLabel& l : StarLabels(st)) labels.push_back({l.at, l.number, l.line});
    return labels;
}

}  // namespace

StarPicture PictureOf(const StarState& star, Real scale) {
    StarPicture picture;
    picture.curves = StarCurves(star, scale);
    const Arrangement arrangement(picture.curves, 1e-6L);
    // The raster's cells: its seeds as placed at 200 pixels per unit.
    for (const FillSeed& seed : FillSeedPoints(star, kDefaultDrawingScale)) {
        SvgPolyline face = arrangement.FaceAround(seed.p);
        if (!face.empty()) picture.cells.push_back({std::move(face), seed.group});
    }
    picture.labels = LabelsOf(star);
    return picture;
}

ExplorerEngine::ExplorerEngine() : ws_(kDefaultDrawingScale) {
    ws_.memo.sink = [](const std::string&) {};  // the path's own lines are not the result
}

ExplorerStar ExplorerEngine::StarAt(const StarAngle& angle, bool polish) {
    StarRequest request;
    request.angle = angle;
    request.polish = polish;
    const StarResult r = ComputeStarJob(ws_, request, &memory_);
    ExplorerStar result;
    result.degrees = r.degrees;
    result.text = angle.text;
    result.note = r.note;
    result.polished = r.polished;
    result.star = ws_.star;
    result.raster = ws_.canvas;
    result.closure = r.closure.back().worst;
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
    // "%.21Lg" or "%.7Lg" of the C locale: a full stop in every locale.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, polished ? 21 : 7).ptr;
    return std::string(buf, end);
}

}  // namespace tavrim::ui
