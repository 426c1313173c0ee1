// The export's accuracy, measured against the exact Star at its R.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "exact/exact_reference.h"
#include "output/export_v1.h"

namespace tavrim {

namespace {

using exact::MpReal;

struct Compared {
    const MpReal* exact;
    Real value;
    std::string what;  // "point 5' y", "line 6 slope"
};

// v rounded to `decimals` places, as text; a rounded zero has no sign.
std::string Rounded(const MpReal& v, int decimals) {
    char* text = nullptr;
    if (mpfr_asprintf(&text, "%.*RNf", decimals, v.get()) < 0) return "?";
    std::string out(text);
    mpfr_free_str(text);
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

// The most decimal places k such that every value, rounded to any j <= k
// places, is its exact value so rounded; at most `limit`.
int CorrectDecimals(const std::vector<Compared>& values, int limit) {
    for (int j = 0; j <= limit; ++j) {
        for (const Compared& c : values) {
            if (Rounded(*c.exact, j) != Rounded(MpReal(c.value), j)) return std::max(j - 1, 0);
        }
    }
    return limit;
}

// Error bounds are stated to three digits, rounded up.
Real RoundUp(Real v) {
    if (!(v > 0.0L) || !std::isfinite(v)) return v;
    const Real scale = std::pow(10.0L, std::floor(std::log10(v)) - 2.0L);
    return std::ceil(v / scale) * scale;
}

// The export's own R; within a hair of 90 degrees, where R rounds to 1 in
// 80 bits, the angle D instead.
exact::ExactAngle ReferenceAngle(const StarExport& e) {
    if (e.planar) return exact::ExactAngle::PlanarStar();
    if (e.R > 1.0L) return exact::ExactAngle::FromStoredRadius(e.R);
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", e.meta.degrees);
    return exact::ExactAngle::FromDegrees(text);
}

}  // namespace

ExportAccuracy MeasureExportAccuracy(const StarExport& e) {
    ExportAccuracy out;
    exact::ExactReference ref;
    try {
        ref = exact::SolveReference(ReferenceAngle(e), {e.b3, e.b10, e.y2, e.y31});
    } catch (const std::invalid_argument& failure) {
        ref.reason = failure.what();
    }
    if (!ref.found) {
        out.reason = ref.reason;
        return out;
    }
    exact::MpPrecision precision(ref.bits);
    std::map<std::string, const exact::DrawnPoint*> points;
    for (const auto& p : ref.figure.points) points[p.id] = &p;
    std::map<std::string, const exact::DrawnLine*> lines;
    for (const auto& l : ref.figure.lines) lines[l.id] = &l;

    std::vector<MpReal> semiAxes;  // |b| of each line on the sphere, kept alive for `values`
    semiAxes.reserve(ref.figure.lines.size());
    std::vector<Compared> values;
    for (const ExportPoint& p : e.points) {
        const auto found = points.find(p.id);
        if (found == points.end()) {
            out.reason = "the exact figure has no point " + p.id;
            return out;
        }
        values.push_back({&found->second->x, p.x, "point " + p.id + " x"});
        values.push_back({&found->second->y, p.y, "point " + p.id + " y"});
    }
    for (const ExportLine& l : e.lines) {
        const auto found = lines.find(l.id);
        if (found == lines.end()) {
            out.reason = "the exact figure has no line " + l.id;
            return out;
        }
        const exact::DrawnLine& x = *found->second;
        if (e.planar) {
            values.push_back({&x.fi, l.slope, "line " + l.id + " slope"});
            values.push_back({&x.b, l.intercept, "line " + l.id + " intercept"});
        } else {
            semiAxes.push_back(exact::Abs(x.b));
            values.push_back({&x.fi, l.axisAngle, "line " + l.id + " axis angle"});
            values.push_back({&semiAxes.back(), l.semiAxis, "line " + l.id + " semi-axis"});
        }
    }
    Real largest = 0.0L;
    for (const Compared& c : values) {
        const Real error = exact::DistanceUp(*c.exact, c.value);
        if (error > largest) {
            largest = error;
            out.worst = c.what;
        }
    }
    out.coordinateError = RoundUp(largest + ref.ownError);
    const Real stated = out.coordinateError;
    const int limit = stated > 0.0L ? static_cast<int>(std::clamp(std::floor(-std::log10(stated)), 0.0L,
                                                                  static_cast<Real>(kExportMaxSignificantDigits)))
                                    : kExportMaxSignificantDigits;
    out.correctDecimals = CorrectDecimals(values, limit);
    out.halfUnitDecimals =
        stated > 0.0L ? static_cast<int>(std::clamp(std::floor(-std::log10(2.0L * stated)), 0.0L,
                                                    static_cast<Real>(kExportMaxSignificantDigits)))
                      : kExportMaxSignificantDigits;

    const Real parameters[4] = {e.b3, e.b10, e.y2, e.y31};
    Real parameterError = 0.0L;
    for (int k = 0; k < 4; ++k) parameterError = std::fmax(parameterError, exact::DistanceUp(ref.p[k], parameters[k]));
    out.parameterError = RoundUp(parameterError + ref.ownError);
    if (ref.proven) {
        // |value - root| <= |value - centre| + the enclosure of the root about the centre.
        out.proven = true;
        out.provenParameterError = RoundUp(std::nextafter(parameterError + ref.enclosure, 1.0L));
    }
    out.measured = true;
    return out;
}

}  // namespace tavrim
