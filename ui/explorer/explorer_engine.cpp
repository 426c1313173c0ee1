#include "ui/explorer/explorer_engine.h"

#include <charconv>
#include <cmath>

#include "app/exact_polish.h"
#include "app/star_job.h"
#include "exact/exact_angle.h"
#include "exact/mp_real.h"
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

ExplorerStar ExplorerEngine::StarAt(const StarAngle& angle, bool polish) {
    StarRequest request;
    request.angle = angle;
    request.polish = polish;
    // The read-outs' digits come with the Star, so that no digit of the
    // 80-bit Star that might be wrong is ever shown.
    request.digits = polish ? kPolishedDigits : kSearchDigits;
    ExplorerStar result;
    StarResult r;
    try {
        r = ComputeStarJob(ws_, request, &memory_);
    } catch (const ExactFailure& e) {
        // The digits could not be verified: the Star itself still is shown
        // (and a failure of the Star itself comes again here).
        request.digits = 0;
        r = ComputeStarJob(ws_, request, &memory_);
        result.digitsProblem = e.what();
    }
    result.degrees = r.degrees;
    result.text = angle.text;
    result.note = r.note;
    result.polished = r.polished;
    result.star = ws_.star;
    result.raster = ws_.canvas;
    result.closure = r.closure.back().worst;
    result.picture = PictureOf(ws_.star, 4.0L * kDefaultDrawingScale);
    if (r.digits) {
        const exact::StarDigits& d = *r.digits;
        for (int k = 0; k < 4; ++k) result.parameters[k] = ReadOutText(d.parameters[k]);
        result.parameters[4] = ReadOutText(d.b11);
    }
    try {
        result.radius = ExactRadiusText(angle, ws_.star.Planar == 1, kPolishedDigits);
        if (result.radius.empty() && result.digitsProblem.empty()) result.digitsProblem = "R could not be verified";
    } catch (const ExactFailure& e) {
        if (result.digitsProblem.empty()) result.digitsProblem = e.what();
    }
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

std::string ReadOutText(const std::string& scientific) {
    const std::size_t e = scientific.find('e');
    if (e == std::string::npos) return scientific;  // "0"
    const std::size_t from = scientific[0] == '-' ? 1 : 0;
    std::string digits;
    for (std::size_t k = from; k < e; ++k) {
        if (scientific[k] != '.') digits += scientific[k];
    }
    const char* first = scientific.data() + e + 1;
    if (*first == '+') ++first;
    int exponent = 0;
    const auto [end, ec] = std::from_chars(first, scientific.data() + scientific.size(), exponent);
    const int n = static_cast<int>(digits.size());
    if (ec != std::errc() || end != scientific.data() + scientific.size() || exponent < -5 || exponent >= n) {
        return scientific;
    }
    std::string out = scientific.substr(0, from);
    if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
        return out;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    out.append(digits, 0, whole);
    if (whole < digits.size()) {
        out.push_back('.');
        out.append(digits, whole, std::string::npos);
    }
    return out;
}

std::string ExactRadiusText(const StarAngle& angle, bool planar, int digits) {
    if (planar) return "1";
    const exact::ExactAngle exactAngle = ExactAngleOf(angle);
    // Rounded at two precisions: where both give the same digits, they are R's.
    auto bits = static_cast<mpfr_prec_t>(digits * 10 / 3 + 64);
    for (int attempt = 0; attempt < 4; ++attempt, bits *= 2) {
        std::string lower, upper;
        {
            exact::MpPrecision precision(bits);
            lower = exact::RadiusOf(exactAngle).ToDecimal(digits);
        }
        {
            exact::MpPrecision precision(bits + 64);
            upper = exact::RadiusOf(exactAngle).ToDecimal(digits);
        }
        if (lower == upper) return ReadOutText(upper);
    }
    return std::string();
}

}  // namespace tavrim::ui
