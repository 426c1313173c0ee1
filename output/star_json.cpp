/*
 * Turns a Star into text by two separate routes. StarJson joins the raw values directly and
 * measures nothing. The export functions first measure the closure, put it with the caller's facts
 * into the metadata, and let BuildStarExport join that with the state before formatting.
 */
#include "output/star_json.h"

#include "output/full_real.h"
#include "star/closure.h"
#include "star/state.h"
#include "tavrim_version.h"

namespace tavrim {

// Nothing is substituted for a NaN or infinity, so the result is valid JSON only for a finite v.
std::string JsonNumber(Real v) { return FullReal(v); }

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
    // The unit follows s.Planar: a plain distance in the planar Star, an angle in radians on the
    // sphere.
    meta.closureError = MeasureClosure(s).worst;
    return meta;
}

std::string StarExportJsonOfState(const StarState& s, Real degrees, bool polished) {
    return StarExportJson(BuildStarExport(s, CurrentExportMetadata(s, degrees, polished)));
}

std::string StarExportCsvOfState(const StarState& s, Real degrees, bool polished) {
    return StarExportCsv(BuildStarExport(s, CurrentExportMetadata(s, degrees, polished)));
}

}  // namespace tavrim
