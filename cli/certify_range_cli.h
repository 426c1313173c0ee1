// `certify --range A B` and `certify --radius-range A B`: the proof over a
// whole range of angles, and the certificate file it can write.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tavrim::cli {

struct CertifyRangeOptions {
    std::vector<std::string> degrees;  // --range A B
    std::vector<std::string> radius;   // --radius-range A B
    std::string out;                   // --out FILE: the certificate
    bool trace = false;                // --trace: each tested piece's sizes on standard error
};

// Registers the range options on the certify command.
void AddCertifyRangeOptions(CLI::App* certify, CertifyRangeOptions& options);
bool RangeAsked(const CertifyRangeOptions& options);
// Exit status 0 when the whole range is proven, 1 when any part is not,
// 2 for a wrong command line (also --out or --trace without a range), 3 for a
// certificate that cannot be written.
int RunCertifyRange(const CertifyRangeOptions& options);

}  // namespace tavrim::cli
