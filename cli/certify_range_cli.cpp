/*
 * Checks a typed range of D or R, has it examined by exact::CertifyRange and reports the outcome.
 * RunCertifyRange first reaches the Star at the lower end, whose free parameters become the
 * starting point of the proof. The report goes to standard output, then the certificate to a file
 * if one was asked for, and the exit status is settled last. AddCertifyRangeOptions must run after
 * the command's --degrees, --radius and --file are registered, because it looks them up to exclude
 * them.
 */
#include "cli/certify_range_cli.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/cli_frontend.h"
#include "cli/commands_cli.h"
#include "cli/exact_cli.h"
#include "cli/number_parse.h"
#include "app/star_reach.h"
#include "exact/certify_range.h"
#include "star/parameters.h"

namespace tavrim::cli {

void AddCertifyRangeOptions(CLI::App* certify, CertifyRangeOptions& options) {
    auto* range = certify->add_option("--range", options.degrees,
                                      "Prove every Star with D from A to B degrees, 0 < A < B < 90")
                      ->expected(2)
                      ->type_name("A B");
    auto* radius = certify->add_option("--radius-range", options.radius,
                                       "Prove every Star with R from A to B, 1 < A < B")
                       ->expected(2)
                       ->type_name("A B");
    range->excludes(radius);
    for (const char* other : {"--degrees", "--radius", "--file"}) {
        // The lookup gives a null pointer for an option the command does not have, and that name
        // is skipped. An option added later is missed as well, and could then be combined with a
        // range.
        if (CLI::Option* o = certify->get_option_no_throw(other)) {
            range->excludes(o);
            radius->excludes(o);
        }
    }
    certify->add_option("--out", options.out, "With a range: write the certificate (JSON) to this file");
}

bool RangeAsked(const CertifyRangeOptions& options) { return !options.degrees.empty() || !options.radius.empty(); }

namespace {

bool WriteCertificate(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may fail to reach the file only at this point.
    return std::fclose(f) == 0 && written;
}

}  // namespace

int RunCertifyRange(const CertifyRangeOptions& options) {
    if (!RangeAsked(options)) {
        std::fprintf(stderr, "tavrim-cli certify: --out needs --range or --radius-range\n");
        return kUsage;
    }
    const bool inDegrees = !options.degrees.empty();
    const std::vector<std::string>& ends = inDegrees ? options.degrees : options.radius;
    const char* const name = inDegrees ? "--range" : "--radius-range";
    // The size is tested before the subscripts. Any other count leaves both values empty and ends
    // as a usage error.
    const auto a = ends.size() == 2 ? ParseReal(ends[0]) : std::nullopt;
    const auto b = ends.size() == 2 ? ParseReal(ends[1]) : std::nullopt;
    const bool valid = a && b && *a <= *b && (inDegrees ? (*a > 0.0L && *b < 90.0L) : *a > 1.0L);
    if (!valid) {
        std::fprintf(stderr, "tavrim-cli certify: %s: give two numbers A < B, %s\n", name,
                     inDegrees ? "0 < A and B < 90" : "1 < A");
        return kUsage;
    }
    exact::RangeRequest request;
    request.variable = inDegrees ? exact::RangeVariable::Degrees : exact::RangeVariable::Radius;
    // The proof gets the ends as typed, not the parsed values: a decimal such as 0.1 has no exact
    // binary form, so parsing has already rounded it.
    request.from = ends[0];
    request.to = ends[1];
    try {
        Workspace ws;
        ws.memo.sink = [](const std::string&) {};
        // The leading flag is true for a radius range, where the value is R, and false for
        // degrees.
        ReachStar(ws, StarAngle{!inDegrees, ends[0], *a});
        request.start = FreeParameters(ws.star);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavrim-cli certify: no Star at %s to start from: %s\n", ends[0].c_str(), e.what());
        return kFault;
    }
    exact::RangeProof proof;
    try {
        proof = exact::CertifyRange(request);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavrim-cli certify: %s\n", e.what());
        return kFault;
    }
    const char* const unit = inDegrees ? " degrees" : "";
    const char* const var = inDegrees ? "D" : "R";
    if (proof.Proven()) {
        std::printf("proven: for every %s from %s to %s%s the four closing conditions have exactly one root whose "
                    "whole figure lies in the tube below, and it depends continuously on %s\n",
                    var, request.from.c_str(), request.to.c_str(), unit, var);
    } else {
        std::printf("not proven over the whole range %s to %s%s\n", request.from.c_str(), request.to.c_str(), unit);
    }
    std::printf("%zu pieces, widths %.3Le to %.3Le; widest tube (box radius in the parameters) %.3Le\n",
                proof.pieces.size(), proof.narrowestPiece, proof.widestPiece, proof.widestTube);
    if (!proof.pieces.empty() && !proof.Proven()) {
        std::printf("proven pieces cover parts of the range; each run of joined pieces is one branch\n");
    }
    for (const exact::RangeFailure& f : proof.failures) {
        std::printf("failed from %s to %s%s: %s\n", f.lo.c_str(), f.hi.c_str(), unit, f.reason.c_str());
    }
    // Standard output may be buffered while standard error is not, so this flush keeps the report
    // ahead of the messages below, one of which points to what is above.
    std::fflush(stdout);
    // The certificate is written for partial and stopped proofs as well. A failed write returns
    // first, so its status takes the place of the one for a stop.
    if (!options.out.empty() && !WriteCertificate(options.out, exact::RangeCertificateJson(proof))) {
        std::fprintf(stderr, "tavrim-cli certify: %s: %s\n", options.out.c_str(), std::strerror(errno));
        return kFileError;
    }
    if (proof.stopped) {
        std::fprintf(stderr, "tavrim-cli certify: stopped by signal %d; what was proven before is above\n",
                     StopSignal());
        return kInterrupted + StopSignal();
    }
    return proof.Proven() ? kOk : kFault;
}

}  // namespace tavrim::cli
