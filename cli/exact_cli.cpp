#include "cli/exact_cli.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <deque>
#include <memory>
#include <optional>
#include <system_error>
#include <cstdlib>
#include <cmath>
#include <exception>

#include "cli/option_checks.h"
#include "app/commands.h"
#include "app/shared_tasks.h"
#include "app/star_reach.h"
#include "app/sweep_path.h"
#include "app/sweep_stars.h"
#include "cli/cli_frontend.h"
#include "cli/commands_cli.h"
#include "cli/exact_progress.h"
#include "cli/number_parse.h"
#include "cli/path_clash.h"
#include "cli/standard_streams.h"
#include "draw/draw_star.h"
#include "exact/certify.h"
#include "exact/exact_star.h"
#include "exact/interruption.h"
#include "exact/relative_closure.h"
#include "output/sweep_reader.h"
#include "output/sweep_file_error.h"
#include "star/constants.h"
#include "star/ellipse.h"
#include "star/parameters.h"
#include "star/polish.h"
#include "star/search.h"

namespace tavrim::cli {

namespace {

using exact::ExactAngle;
using exact::ExactStatus;
using exact::Parameters80;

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

}  // namespace

void AddExactStarOptions(CLI::App* star, ExactStarOptions& options) {
    AddDigitsOption(star, options.digits,
                    "Also print the parameters, points and lines to N significant digits, every one correct "
                    "(1 to " + std::to_string(kMaxDigits) + ")");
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
    auto* file = cmd->add_option("--file", options.file,
                                 "Certify every record of this sweep file; a record whose R is above 2^64 "
                                 "(about 1.8e19) is not certified, as its proof would take minutes")
                     ->check(kNotEmpty);
    deg->excludes(rad)->excludes(file);
    rad->excludes(file);
    AddDigitsOption(cmd, options.digits, "Digits of the box's centre (default 30); the box shrinks with them");
    AddCertifyRangeOptions(cmd, options.range);
    return cmd;
}

namespace {

// The largest stored R that certify --file proves, 2^64: about 1 second a
// record there, where 2^2000 takes half a minute and the largest 80-bit R
// ten minutes. A sweep stores R from 1 to 57.3.
constexpr Real kMaxCertifiedRadius = 18446744073709551616.0L;
const char* const kMaxCertifiedRadiusText = "2^64 (about 1.8e19)";

// One record read, waiting for its turn to be printed.
struct RecordToCertify {
    int record = 0;
    Real angle = 0.0L;
    Real R = 1.0L;
    Parameters80 stored{};
    std::shared_ptr<exact::RecordCertificate> certificate;
    SharedTasks::Ticket task;  // null: certified in its turn on this thread
};

// Records read ahead of the one printed, so that the helper thread has
// proofs to take while this thread waits for one.
constexpr std::size_t kCertifyAhead = 4;

int CertifyFile(const CertifyOptions& options) {
    if (RefuseClash("certify", {{"--file", options.file, PathUse::Input}}, "nothing read")) return kUsage;
    // The file is read and drawn as the replay reads and draws it: a record
    // the replay refuses is refused here too, at that record.
    Workspace ws(kDefaultDrawingScale);
    ws.Enter("certify");
    // The proofs are independent: a helper thread makes those of the next
    // records while this one reads, waits and prints, each in its turn.
    std::optional<SharedTasks> proofs;
    if (SharedTasks::SecondCoreAvailable()) {
        try {
            proofs.emplace();
        } catch (const std::system_error&) {
            proofs.reset();
        }
    }
    return Guarded("certify", ws, nullptr, [&] {
        int failed = 0, worstRecord = 0;
        long double worst = 0.0L;
        SweepStars stars(ws, options.file);
        const SweepReader& reader = stars.reader();
        const StarState& s = ws.star;
        auto print = [&](RecordToCertify& r) {
            NotePrinted(std::printf("%4d %10.6Lf deg  ", r.record, r.angle / kPi * 180.0L));
            if (r.R > kMaxCertifiedRadius) {
                // The proof's precision grows with the exponent of R: at the
                // largest 80-bit R it would run for minutes.
                ++failed;
                NotePrinted(std::printf("not certified: R = %.6Le is above %s, the largest R certify proves\n", r.R,
                                        kMaxCertifiedRadiusText));
                std::fflush(stdout);
                return;
            }
            // A proof that failed on the helper (a stop) is run again here,
            // so that it ends the command exactly as on one thread.
            if (!r.task || proofs->Finish(r.task)) *r.certificate = exact::CertifyRecord(r.R, r.stored);
            const exact::RecordCertificate& rc = *r.certificate;
            if (rc.certificate.certified) {
                NotePrinted(std::printf("certified: distance <= %.3Le (box %.3Le)\n", rc.distance,
                                        rc.certificate.boxRadius));
                if (rc.distance > worst) {
                    worst = rc.distance;
                    worstRecord = r.record;
                }
            } else {
                ++failed;
                NotePrinted(std::printf("not certified: %s\n", rc.certificate.reason.c_str()));
            }
            std::fflush(stdout);
        };
        // A record that cannot be read ends the command after the records
        // before it are printed, as on one thread.
        std::deque<RecordToCertify> waiting;
        std::exception_ptr readFailure;
        for (;;) {
            bool more = false;
            try {
                more = stars.Next();
            } catch (...) {
                readFailure = std::current_exception();
            }
            if (more) {
                RecordToCertify& r = waiting.emplace_back();
                r.record = reader.record();
                r.angle = reader.angle();
                r.R = reader.planar() ? 1.0L : s.R;
                r.stored = FreeParameters(s);
                r.certificate = std::make_shared<exact::RecordCertificate>();
                if (proofs && r.R <= kMaxCertifiedRadius) {
                    r.task = proofs->Add([certificate = r.certificate, R = r.R, stored = r.stored] {
                        *certificate = exact::CertifyRecord(R, stored);
                    });
                }
            }
            const std::size_t keep = more && proofs ? kCertifyAhead : 0;
            while (waiting.size() > keep) {
                print(waiting.front());
                waiting.pop_front();
            }
            if (!more) break;
        }
        if (readFailure) std::rethrow_exception(readFailure);
        stars.Close();
        const int records = reader.record();
        NotePrinted(std::printf("%d records, %d certified, %d not; largest distance %.3Le (record %d)\n", records,
                                records - failed, failed, worst, worstRecord));
        return failed > 0 ? kFault : kOk;
    });
}

}  // namespace

int RunCertify(const CertifyOptions& options) {
    // The proofs look at the stop flag between their steps.
    InstallStopSignals();
    if (RangeAsked(options.range) || !options.range.out.empty()) return RunCertifyRange(options.range);
    if (!options.file.empty()) return CertifyFile(options);
    if (options.degrees.empty() && options.radius.empty()) {
        std::fprintf(stderr, "tavrim-cli certify: give --degrees D, --radius R or --file FILE\n");
        return kUsage;
    }
    const std::string& text = options.degrees.empty() ? options.radius : options.degrees;
    const auto v = ParseReal(text);
    if (!v || !(options.degrees.empty() ? *v >= 1.0L : (*v >= 0.0L && *v < 90.0L))) {
        std::fprintf(stderr, "tavrim-cli certify: %s: not a number %s: %s\n",
                     options.degrees.empty() ? "--radius" : "--degrees",
                     options.degrees.empty() ? "of at least 1" : "from 0 to below 90", text.c_str());
        return kUsage;
    }
    const StarAngle asked{options.degrees.empty(), text, *v};
    Workspace ws;
    ws.memo.sink = [](const std::string&) {};
    try {
        const ReachedStar reached = ReachStar(ws, asked);
        const StarState& s = ws.star;
        const ExactAngle angle = ExactAngleOf(s, asked);
        if (!reached.note.empty()) std::printf("note: %s\n", reached.note.c_str());
        const exact::Certificate c = exact::CertifyStar(angle, FreeParameters(s), options.digits);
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
