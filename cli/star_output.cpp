/*
 * Turns a Star's state into JSON text. StarJson joins fixed keys and values by hand, with each
 * real going through JsonNumber, while the export form first gathers metadata and leaves the
 * layout to BuildStarExport and StarExportJson.
 */
#include "cli/star_output.h"

#include <cstdio>

#include "star/closure.h"
#include "star/state.h"
#include "tavrim_version.h"

namespace tavrim::cli {

std::string JsonNumber(Real v) {
    // The program never changes the C locale, so the point is a full stop.
    char buf[64];
    // The longest result, with sign, point, 21 digits and an exponent such as e-4932, takes 29
    // characters. `v` must be finite, since JSON has no number for inf or nan.
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    std::string text = buf;
    return text;
}

std::string StarJson(const StarState& s, Real degrees) {
    std::string j = "{\n";
    j += "  \"R\": " + JsonNumber(s.R) + ",\n";
    j += "  \"degrees\": " + JsonNumber(degrees) + ",\n";
    j += std::string("  \"planar\": ") + (s.Planar == 1 ? "true" : "false") + ",\n";
    j += "  \"b3\": " + JsonNumber(s.B[3]) + ",\n";
    j += "  \"b10\": " + JsonNumber(s.B[10]) + ",\n";
    j += "  \"y2\": " + JsonNumber(s.Y[2]) + ",\n";
    j += "  \"y31\": " + JsonNumber(s.Y[31]) + ",\n";
    j += "  \"points\": [\n";
    for (int n = 1; n <= 41; ++n) {
        // JSON allows no comma after the last element, so entry 41 ends without one.
        j += "    {\"n\": " + std::to_string(n) + ", \"x\": " + JsonNumber(s.X[n]) +
             ", \"y\": " + JsonNumber(s.Y[n]) + "}" + (n < 41 ? ",\n" : "\n");
    }
    j += "  ],\n  \"lines\": [\n";
    for (int n = 1; n <= 41; ++n) {
        j += "    {\"n\": " + std::to_string(n) + ", \"fi\": " + JsonNumber(s.Fi[n]) +
             ", \"b\": " + JsonNumber(s.B[n]) + "}" + (n < 41 ? ",\n" : "\n");
    }
    j += "  ]\n}\n";
    return j;
}

ExportMetadata CurrentExportMetadata(const StarState& s, Real degrees, bool polished) {
    ExportMetadata meta;
    meta.programVersion = TAVRIM_VERSION;
    meta.degrees = degrees;
    meta.polished = polished;
    // Measured from `s` itself, so pass the same state that is exported.
    meta.closureError = MeasureClosure(s).worst;
    return meta;
}

std::string StarExportJsonOfState(const StarState& s, Real degrees, bool polished) {
    return StarExportJson(BuildStarExport(s, CurrentExportMetadata(s, degrees, polished)));
}

}  // namespace tavrim::cli
