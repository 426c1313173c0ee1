// The export as JSON and as CSV text.
#include <cmath>

#include "output/export_v1.h"
#include "output/full_real.h"

namespace tavrim {

namespace {

// FullReal holds its digit count as a literal, while both exports report kExportDigitsPrinted;
// this stops the build if the constant is changed alone.
static_assert(kExportDigitsPrinted == 21, "FullReal writes 21 significant digits");

// JSON has no token for an infinity or a NaN, so either becomes null in place of the "inf" or
// "-nan" that FullReal would give.
std::string Num(Real v) { return std::isfinite(v) ? FullReal(v) : "null"; }

// Num gets only finite values here, so its null never enters the CSV; infinities of either sign
// come out as nan too.
std::string CsvNum(Real v) { return std::isfinite(v) ? Num(v) : "nan"; }

std::string Str(const std::string& s) { return "\"" + s + "\""; }  // ids and names: no escapes needed

// A message as a JSON string.
std::string JsonText(const std::string& s) {
    // Quotes and backslashes gain a backslash, while bytes below 0x20 are dropped, not escaped, so
    // a line break in a message joins the words around it.
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would compare as
        // negative and be dropped.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// The flag decides, not the value, so a field left at some default is not taken for a real error
// of that size.
std::string MeasuredNum(bool known, Real v) { return known ? Num(v) : "null"; }

std::string StrList(const std::vector<std::string>& items) {
    std::string out = "[";
    // The separator goes before every item but the first, so an empty list gives [].
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Str(items[i]);
    return out + "]";
}

std::string Triple(Real a, Real b, Real c) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + std::string.
    std::string out = "[";
    out += Num(a);
    out += ", ";
    out += Num(b);
    out += ", ";
    out += Num(c);
    out += "]";
    return out;
}

// For a mirror element this repeats its own number, so "n" and "mirror_of" agree there; otherwise
// it is a bare null.
std::string MirrorOf(bool mirror, int number) { return mirror ? std::to_string(number) : "null"; }

const char* ClosureUnit(bool planar) { return planar ? "outer radius" : "radian"; }

// An empty list gives an empty cell; the items "a" and "b" share one cell as a b, with no comma to
// split it.
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
    return out;
}

}  // namespace

std::string StarExportJson(const StarExport& e) {
    std::string j = "{\n";
    j += "  \"format\": " + Str(kExportFormatName) + ",\n";
    j += "  \"format_version\": " + std::to_string(kExportFormatVersion) + ",\n";
    j += "  \"program_version\": " + Str(e.meta.programVersion) + ",\n";
    j += "  \"mode\": " + Str(e.planar ? "planar" : "spherical") + ",\n";
    j += "  \"degrees\": " + Num(e.meta.degrees) + ",\n";
    j += "  \"R\": " + Num(e.R) + ",\n";
    j += "  \"parameters\": {\"b3\": " + Num(e.b3) + ", \"b10\": " + Num(e.b10) + ", \"y2\": " + Num(e.y2) +
         ", \"y31\": " + Num(e.y31) + "},\n";
    // The sum starts from a std::string because a literal cannot be added to the const char* that
    // the conditional yields.
    j += std::string("  \"polished\": ") + (e.meta.polished ? "true" : "false") + ",\n";
    const ExportAccuracy& a = e.accuracy;
    j += "  \"accuracy\": {\"measured\": ";
    j += a.measured ? "true" : "false";
    // The reason is written only without a measurement and largest_error_at only with one, so a
    // reader must treat both keys as optional; the two counts of decimals appear either way.
    if (!a.measured) {
        j += ", \"not_measured_because\": ";
        j += JsonText(a.reason);
    }
    j += ", \"coordinate_error\": ";
    j += MeasuredNum(a.measured, a.coordinateError);
    if (a.measured) {
        j += ", \"largest_error_at\": ";
        j += JsonText(a.worst);
    }
    j += ", \"correct_decimals\": ";
    j += std::to_string(a.correctDecimals);
    j += ", \"half_unit_decimals\": ";
    j += std::to_string(a.halfUnitDecimals);
    j += ", \"parameter_error\": ";
    j += MeasuredNum(a.measured, a.parameterError);
    // This depends on its own flag: a proven bound can be present where nothing was measured, and
    // the reverse.
    j += ", \"parameter_error_proven\": ";
    j += MeasuredNum(a.proven, a.provenParameterError);
    j += ", \"closure_error\": ";
    j += Num(e.meta.closureError);
    j += ", \"closure_error_unit\": ";
    j += Str(ClosureUnit(e.planar));
    j += ", \"digits_printed\": ";
    j += std::to_string(kExportDigitsPrinted);
    j += "},\n";
    j += "  \"points\": [\n";
    for (std::size_t i = 0; i < e.points.size(); ++i) {
        const ExportPoint& p = e.points[i];
        j += "    {\"id\": " + Str(p.id) + ", \"n\": " + std::to_string(p.number) +
             ", \"mirror_of\": " + MirrorOf(p.mirror, p.number) + ", \"x\": " + Num(p.x) + ", \"y\": " + Num(p.y) +
             ", \"lines\": " + StrList(p.lines) + ", \"circle\": " + (p.circle.empty() ? "null" : Str(p.circle));
        if (!e.planar) {
            j += ", \"sphere\": " + Triple(p.sx, p.sy, p.sz) + ", \"polar_angle\": " + Num(p.polarAngle);
        }
        // JSON forbids a comma after the last element, hence the look ahead; with no points the
        // loop is skipped and the array is still valid.
        j += std::string("}") + (i + 1 < e.points.size() ? ",\n" : "\n");
    }
    j += "  ],\n  \"lines\": [\n";
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
        const ExportLine& l = e.lines[i];
        j += "    {\"id\": " + Str(l.id) + ", \"n\": " + std::to_string(l.number) +
             ", \"mirror_of\": " + MirrorOf(l.mirror, l.number) + ", \"kind\": " + Str(l.base ? "base" : "side") +
             ", \"from\": " + Str(l.from) + ", \"to\": " + Str(l.to) + ", \"points\": " + StrList(l.points);
        // The mode picks the set of keys, so a planar line has no axis_angle, semi_axis, tilt or
        // pole, and a spherical one no slope or intercept.
        if (e.planar) {
            j += ", \"slope\": " + Num(l.slope) + ", \"intercept\": " + Num(l.intercept);
        } else {
            j += ", \"axis_angle\": " + Num(l.axisAngle) + ", \"semi_axis\": " + Num(l.semiAxis) +
                 ", \"tilt\": " + Num(l.tilt) + ", \"pole\": " + Triple(l.poleX, l.poleY, l.poleZ);
        }
        j += std::string("}") + (i + 1 < e.lines.size() ? ",\n" : "\n");
    }
    j += "  ]\n}\n";
    return j;
}

std::string StarExportCsv(const StarExport& e) {
    std::string c;
    // Appends straight to c, so the order of the calls is the order of the lines; meta("mode",
    // "planar") adds "# mode: planar".
    auto meta = [&c](const std::string& key, const std::string& value) { c += "# " + key + ": " + value + "\n"; };
    meta("format", kExportFormatName);
    meta("format_version", std::to_string(kExportFormatVersion));
    meta("program_version", e.meta.programVersion);
    meta("mode", e.planar ? "planar" : "spherical");
    meta("degrees", CsvNum(e.meta.degrees));
    meta("R", CsvNum(e.R));
    meta("b3", CsvNum(e.b3));
    meta("b10", CsvNum(e.b10));
    meta("y2", CsvNum(e.y2));
    meta("y31", CsvNum(e.y31));
    meta("polished", e.meta.polished ? "true" : "false");
    const ExportAccuracy& a = e.accuracy;
    meta("accuracy_measured", a.measured ? "true" : "false");
    if (!a.measured) meta("not_measured_because", a.reason);
    // An unmeasured error keeps its key with nothing after the colon, where the JSON has null; nan
    // is left for a measured value that is not finite.
    meta("coordinate_error", a.measured ? CsvNum(a.coordinateError) : "");
    if (a.measured) meta("largest_error_at", a.worst);
    meta("correct_decimals", std::to_string(a.correctDecimals));
    meta("half_unit_decimals", std::to_string(a.halfUnitDecimals));
    meta("parameter_error", a.measured ? CsvNum(a.parameterError) : "");
    meta("parameter_error_proven", a.proven ? CsvNum(a.provenParameterError) : "");
    meta("closure_error", CsvNum(e.meta.closureError));
    meta("closure_error_unit", ClosureUnit(e.planar));
    meta("digits_printed", std::to_string(kExportDigitsPrinted));
    // These are 21 columns, so each row below needs 20 commas, reached by padding with empty
    // cells. A new column means changing the comma runs in both loops.
    c += "kind,id,mirror_of,x,y,circle,sphere_x,sphere_y,sphere_z,polar_angle,"
         "slope,intercept,axis_angle,semi_axis,tilt,pole_x,pole_y,pole_z,from,to,through\n";
    for (const ExportPoint& p : e.points) {
        c += "point," + p.id + "," + (p.mirror ? std::to_string(p.number) : "") + "," + CsvNum(p.x) + "," +
             CsvNum(p.y) + "," + p.circle + ",";
        if (!e.planar) {
            c += CsvNum(p.sx) + "," + CsvNum(p.sy) + "," + CsvNum(p.sz) + "," + CsvNum(p.polarAngle);
        } else {
            // Three commas separate four empty cells, sphere_x to polar_angle.
            c += ",,,";
        }
        // The first of the eleven commas ends polar_angle; the rest pass the ten line columns,
        // slope to to, so the joined names land in through, column 21.
        c += ",,,,,,,,,,," + Joined(p.lines) + "\n";
    }
    for (const ExportLine& l : e.lines) {
        // Eight commas lead from mirror_of, column 3, to slope, column 11, leaving x to
        // polar_angle empty.
        c += "line," + l.id + "," + (l.mirror ? std::to_string(l.number) : "") + ",,,,,,,,";
        if (e.planar) {
            // After slope and intercept, six commas leave columns 13 to 18 empty.
            c += CsvNum(l.slope) + "," + CsvNum(l.intercept) + ",,,,,,";
        } else {
            // Two commas skip slope and intercept, then six values fill axis_angle to pole_z, so
            // both modes stop at column 18.
            c += ",," + CsvNum(l.axisAngle) + "," + CsvNum(l.semiAxis) + "," + CsvNum(l.tilt) + "," +
                 CsvNum(l.poleX) + "," + CsvNum(l.poleY) + "," + CsvNum(l.poleZ);
        }
        c += "," + l.from + "," + l.to + "," + Joined(l.points) + "\n";
    }
    return c;
}

}  // namespace tavrim
