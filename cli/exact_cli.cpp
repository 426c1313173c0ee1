#include "cli/exact_cli.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <exception>

#include "cli/option_checks.h"
#include "app/commands.h"
#include "app/sweep_path.h"
#include "cli/cli_frontend.h"
#include "cli/commands_cli.h"
#include "cli/exact_progress.h"
#include "cli/number_parse.h"
#include "draw/draw_star.h"
#include "exact/certify.h"
#include "exact/exact_star.h"
#include "exact/interruption.h"
#include "exact/relative_closure.h"
#include "output/sweep_file.h"
#include "output/sweep_file_error.h"
#include "star/constants.h"
#include "star/ellipse.h"
#include "star/polish.h"
#include "star/search.h"

namespace tavrim::cli {

namespace {

using exact::ExactAngle;
using exact::ExactStatus;
using exact::Parameters80;

// The sweep's first and last angles: the search always reaches them, so
// continuation starts there.
const char* const kLowAnchor = "1";
const char* const kHighAnchor = "89.875";

Parameters80 ParametersOf(const StarState& s) { return {s.B[3], s.B[10], s.Y[2], s.Y[31]}; }

// Sets the four parameters and builds the figure from them in 80 bits, as
// the last pass of a search leaves it.
void Rebuild(StarState& s, const Parameters80& p) {
    s.B[3] = p[0];
    s.B[10] = p[1];
    s.Y[2] = p[2];
    s.Y[31] = p[3];
    Real r[4];
    ClosingResiduals(s, r);
}

// The figure of the exact Star at `angle`, every point and line rounded to
// 80 bits from 25 correct digits; the parameters are `p`.
void ExactFigure(StarState& s, const ExactAngle& angle, const Parameters80& p) {
    const exact::StarDigits d = exact::SolveToDigits(angle, p, 25);
    if (d.status != ExactStatus::Ok) {
        throw ExactFailure("the exact figure at " + angle.Describe() + ": " + d.message + "; " + exact::kStarRange);
    }
    auto real = [](const std::string& text) { return std::strtold(text.c_str(), nullptr); };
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
    s.B[3] = p[0];
    s.B[10] = p[1];
    s.Y[2] = p[2];
    s.Y[31] = p[3];
}

// A decimal integer 1..kMaxDigits, read as written (no octal, no hex).
std::string CheckDigits(std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 1 || v > kMaxDigits) {
        return "must be a decimal integer from 1 to " + std::to_string(kMaxDigits) + ": " + text;
    }
    return {};
}

void AddDigitsOption(CLI::App* cmd, int& digits, const std::string& help) {
    cmd->add_option_function<std::string>(
           "--digits", [&digits](const std::string& text) { digits = std::stoi(text); }, help)
        ->check(CLI::Validator(CheckDigits, "N", "digits"));
}

// A long double as a decimal that reads back as the same value.
std::string Decimal(Real v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

ExactAngle AngleFromText(const std::string& degrees, const std::string& radius) {
    try {
        if (!degrees.empty()) return ExactAngle::FromDegrees(degrees);
        return ExactAngle::FromRadius(radius);
    } catch (const std::invalid_argument& e) {
        throw ExactFailure(std::string("not an exact decimal angle: ") + e.what());
    }
}

// The exact angle asked for: the decimal typed, or the 80-bit value given.
ExactAngle AngleAsked(const StarOptions& o) {
    if (!o.exact.degreesText.empty() || !o.exact.radiusText.empty()) {
        return AngleFromText(o.exact.degreesText, o.exact.radiusText);
    }
    if (o.degrees) return AngleFromText(Decimal(*o.degrees), "");
    return AngleFromText("", Decimal(*o.radius));
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

exact::StarDigits Digits(const StarState& s, const StarOptions& options) {
    const ExactAngle angle = s.Planar == 1 ? ExactAngle::PlanarStar() : AngleAsked(options);
    exact::StarDigits d = exact::SolveToDigits(angle, ParametersOf(s), options.exact.digits);
    if (d.status != ExactStatus::Ok) {
        throw ExactFailure("--digits " + std::to_string(options.exact.digits) + ": " + d.message);
    }
    return d;
}

}  // namespace

void AddExactStarOptions(CLI::App* star, ExactStarOptions& options) {
    AddDigitsOption(star, options.digits,
                    "Also print the parameters, points and lines to N significant digits, every one correct "
                    "(1 to " + std::to_string(kMaxDigits) + ")");
}

ReachedStar ReachStar(Workspace& ws, const StarOptions& options) {
    ReachedStar out;
    std::exception_ptr failure;
    try {
        if (options.degrees) {
            StarAtDegrees(ws, *options.degrees);
            out.degrees = *options.degrees;
        } else {
            StarAtRadius(ws, *options.radius);
            out.degrees = ws.place.degrees;
        }
        return out;
    } catch (const SearchLimit&) {
        failure = std::current_exception();
    } catch (const FpFault&) {
        failure = std::current_exception();
    }
    // Only where the search is known to give up does continuation stand in.
    const Real degrees = options.degrees ? *options.degrees : SweepDegrees(ArcSin(Div(1.0L, *options.radius)));
    const bool low = degrees < 1.0L;
    if (!low && !(degrees > 89.875L)) std::rethrow_exception(failure);

    const ExactAngle to = AngleAsked(options);
    const char* anchor = low ? kLowAnchor : kHighAnchor;
    StarAtDegrees(ws, low ? 1.0L : 89.875L);
    const exact::ContinuedStar c = exact::ContinueStar(ExactAngle::FromDegrees(anchor), ParametersOf(ws.star), to);
    if (c.polished.status != ExactStatus::Ok) {
        throw ExactFailure("the search does not reach " + to.Describe() + ", and Newton continuation from " +
                           anchor + " degree" + (low ? "" : "s") + " failed: " + c.polished.message + "; " +
                           exact::kStarRange);
    }
    StarState& s = ws.star;
    ws.Enter("star");
    ws.At(0, degrees);
    s.R = options.degrees ? Div(1.0L, Sin(Fin(Div(Fin(degrees * kPi), 180.0L)))) : *options.radius;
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

void PolishExactly(StarState& s, const StarOptions& options) {
    const ExactAngle angle = s.Planar == 1 ? ExactAngle::PlanarStar() : AngleAsked(options);
    const exact::PolishedParameters p = exact::PolishParameters(angle, ParametersOf(s));
    if (p.status != ExactStatus::Ok) throw ExactFailure("--polish at " + angle.Describe() + ": " + p.message);
    // A Star reached by continuation is polished already, and its figure
    // may be the exact one where the 80-bit construction cannot build it.
    if (p.p == ParametersOf(s)) return;
    Rebuild(s, p.p);
}

StarState ExactlyPolished(const StarState& s) {
    StarState out = s;
    const ExactAngle angle = ExactAngle::FromStoredRadius(s.Planar == 1 ? 1.0L : s.R);
    const exact::PolishedParameters p = exact::PolishParameters(angle, ParametersOf(s));
    if (p.status != ExactStatus::Ok) throw ExactFailure("--polish at " + angle.Describe() + ": " + p.message);
    Rebuild(out, p.p);
    // The sweep's canvas is the Star's square at its scale.
    const int side = 2 * s.Scale + 1;
    Canvas canvas(side, side);
    DrawStar(out, canvas);
    return out;
}

std::string ExactText(const StarState& s, const StarOptions& options, const std::string& note) {
    std::string text;
    if (!note.empty()) text += "note: " + note + "\n";
    if (options.exact.digits == 0) return text;
    const exact::StarDigits d = Digits(s, options);
    text += std::to_string(d.digits) + " significant digits, every one correct:\n";
    static const char* const kNames[] = {"b3", "b10", "y2", "y31"};
    for (int k = 0; k < 4; ++k) text += std::string(kNames[k]) + " = " + d.parameters[k] + "\n";
    text += "b11 = " + d.b11 + "\n";
    for (const auto& p : d.points) {
        text += "point " + p.id + ": x = " + p.x + ", y = " + p.y + "\n";
    }
    for (const auto& l : d.lines) {
        text += "line " + l.id + ": b = " + l.b + ", fi = " + l.fi + "\n";
    }
    return text;
}

std::string ExactJson(const std::string& json, const StarState& s, const StarOptions& options,
                      const std::string& note) {
    std::string extra;
    if (!note.empty()) extra += ",\n  \"note\": " + JsonString(note);
    if (options.exact.digits > 0) {
        const exact::StarDigits d = Digits(s, options);
        extra += ",\n  \"exact\": {\n    \"digits\": " + std::to_string(d.digits) + ",\n";
        static const char* const kNames[] = {"b3", "b10", "y2", "y31"};
        for (int k = 0; k < 4; ++k) extra += "    \"" + std::string(kNames[k]) + "\": " + JsonString(d.parameters[k]) + ",\n";
        extra += "    \"b11\": " + JsonString(d.b11) + ",\n    \"points\": [\n";
        for (std::size_t i = 0; i < d.points.size(); ++i) {
            const auto& p = d.points[i];
            extra += "      {\"id\": " + JsonString(p.id) + ", \"n\": " + std::to_string(p.t) + ", \"x\": " + JsonString(p.x) + ", \"y\": " +
                     JsonString(p.y) + "}" + (i + 1 < d.points.size() ? ",\n" : "\n");
        }
        extra += "    ],\n    \"lines\": [\n";
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
            const auto& l = d.lines[i];
            extra += "      {\"id\": " + JsonString(l.id) + ", \"n\": " + std::to_string(l.e) + ", \"fi\": " + JsonString(l.fi) + ", \"b\": " +
                     JsonString(l.b) + "}" + (i + 1 < d.lines.size() ? ",\n" : "\n");
        }
        extra += "    ]\n  }";
    }
    // StarJson ends its object with "\n}\n".
    const std::size_t end = json.rfind("\n}");
    if (extra.empty() || end == std::string::npos) return json;
    return json.substr(0, end) + extra + json.substr(end);
}

Real RelativeClosure(Real error, const StarState& s) {
    return exact::RelativeToStar(error, s.R, s.Planar != 0);
}

void PrintRelativeClosure(std::FILE* out, const StarState& s, const std::vector<Closure>& columns,
                          const std::vector<std::string>& titles) {
    const bool planar = s.Planar != 0;
    std::fprintf(out, "relative to the Star's size (%s %.6Le):", planar ? "radius" : "angular radius, radians",
                 exact::StarSize(s.R, planar));
    for (std::size_t k = 0; k < columns.size(); ++k) {
        std::fprintf(out, " %s%.3Le", columns.size() > 1 ? (titles[k] + " ").c_str() : "worst ",
                     RelativeClosure(columns[k].worst, s));
    }
    std::fprintf(out, "\n");
}

CLI::App* AddCertifyCommand(CLI::App& app, CertifyOptions& options) {
    auto* cmd = app.add_subcommand(
        "certify", "Prove with ball arithmetic that exactly one exact Star lies in a small box around the "
                   "computed one, or bound each record of a sweep file");
    auto* deg = cmd->add_option("--degrees", options.degrees, "Angular radius of the sphere, 0 <= D < 90")
                    ->check(kNotEmpty);
    auto* rad = cmd->add_option("--radius", options.radius, "Radius of the sphere, R >= 1")
                    ->check(kNotEmpty);
    auto* file = cmd->add_option("--file", options.file, "Certify every record of this sweep file")
                     ->check(kNotEmpty);
    deg->excludes(rad)->excludes(file);
    rad->excludes(file);
    AddDigitsOption(cmd, options.digits, "Digits of the box's centre (default 30); the box shrinks with them");
    return cmd;
}

namespace {

int CertifyFile(const CertifyOptions& options) {
    StarState s;
    int records = 0, failed = 0, worstRecord = 0;
    long double worst = 0.0L;
    try {
        SweepFile file = SweepFile::OpenForReading(options.file);
        for (;;) {
            InitTables(s);
            s.Planar = 1;  // the record's stored values are all that is needed
            const Real angle = ReadRecord(file, s);
            if (angle < 0.0L) break;
            ++records;
            const exact::RecordCertificate rc =
                exact::CertifyRecord(s.R, {s.B[3], s.B[10], s.Y[2], s.Y[31]});
            std::printf("%4d %10.6Lf deg  ", records, angle / kPi * 180.0L);
            if (rc.certificate.certified) {
                std::printf("certified: distance <= %.3Le (box %.3Le)\n", rc.distance, rc.certificate.boxRadius);
                if (rc.distance > worst) {
                    worst = rc.distance;
                    worstRecord = records;
                }
            } else {
                ++failed;
                std::printf("not certified: %s\n", rc.certificate.reason.c_str());
            }
            std::fflush(stdout);
        }
        file.Close();
    } catch (const SweepFileError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "tavrim-cli certify: %s\n", e.what());
        return kFileError;
    } catch (const exact::Stopped&) {
        EndExactProgress();
        std::fflush(stdout);
        std::fprintf(stderr, "tavrim-cli certify: stopped by signal %d after %d records\n", StopSignal(), records - 1);
        return kInterrupted + StopSignal();
    }
    std::printf("%d records, %d certified, %d not; largest distance %.3Le (record %d)\n", records,
                records - failed, failed, worst, worstRecord);
    return failed > 0 ? kFault : kOk;
}

}  // namespace

int RunCertify(const CertifyOptions& options) {
    // The proofs look at the stop flag between their steps.
    InstallStopSignals();
    if (!options.file.empty()) return CertifyFile(options);
    if (options.degrees.empty() && options.radius.empty()) {
        std::fprintf(stderr, "tavrim-cli certify: give --degrees D, --radius R or --file FILE\n");
        return kUsage;
    }
    StarOptions star;
    const std::string& text = options.degrees.empty() ? options.radius : options.degrees;
    const auto v = ParseReal(text);
    if (!v || !(options.degrees.empty() ? *v >= 1.0L : (*v >= 0.0L && *v < 90.0L))) {
        std::fprintf(stderr, "tavrim-cli certify: %s: not a number %s: %s\n",
                     options.degrees.empty() ? "--radius" : "--degrees",
                     options.degrees.empty() ? "of at least 1" : "from 0 to below 90", text.c_str());
        return kUsage;
    }
    (options.degrees.empty() ? star.radius : star.degrees) = *v;
    star.exact.degreesText = options.degrees;
    star.exact.radiusText = options.radius;
    Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    try {
        const ReachedStar reached = ReachStar(ws, star);
        const StarState& s = ws.star;
        const ExactAngle angle = s.Planar == 1 ? ExactAngle::PlanarStar() : AngleAsked(star);
        if (!reached.note.empty()) std::printf("note: %s\n", reached.note.c_str());
        const exact::Certificate c = exact::CertifyStar(angle, ParametersOf(s), options.digits);
        if (!c.certified) {
            std::printf("not certified (%s): %s\n", angle.Describe().c_str(), c.reason.c_str());
            return kFault;
        }
        std::printf("certified (%s): exactly one Star within the box of radius %.3Le about\n",
                    angle.Describe().c_str(), c.boxRadius);
        static const char* const kNames[] = {"b3", "b10", "y2", "y31"};
        for (int k = 0; k < 4; ++k) std::printf("%s = %s\n", kNames[k], c.centre[k].c_str());
        std::printf("box radius %.3Le; the Star lies within %.3Le of this centre\n", c.boxRadius, c.enclosure);
        return kOk;
    } catch (const FpFault& e) {
        std::fprintf(stderr, "tavrim-cli certify: %s\n", e.what());
    } catch (const SearchLimit& e) {
        std::fprintf(stderr, "tavrim-cli certify: %s\n", e.what());
    } catch (const ExactFailure& e) {
        std::fprintf(stderr, "tavrim-cli certify: %s\n", e.what());
    } catch (const exact::Stopped&) {
        EndExactProgress();
        std::fflush(stdout);
        std::fprintf(stderr, "tavrim-cli certify: stopped by signal %d\n", StopSignal());
        return kInterrupted + StopSignal();
    }
    return kFault;
}

}  // namespace tavrim::cli
