// Reals on the command line are decimal, as integers are: hexadecimal,
// infinity and NaN are refused by every option that takes a real, with
// status 2 and one line, before anything is computed or written.
#include <filesystem>
#include <string>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using tavrim::testing::CliResult;

namespace {
class DecimalNumbersTest : public tavrim::testing::CliDirTest {};
}  // namespace

TEST_F(DecimalNumbersTest, EveryRealOptionRefusesNonDecimalForms) {
    const char* const options[] = {
        "star --degrees %",
        "star --radius %",
        "star --degrees 30 --line-width % --pdf out.pdf",
        "sweep --stop-after % --file out.bin",
        "check --max %",
        "certify --degrees %",
        "certify --radius %",
    };
    const char* const values[] = {"0x1e", "0x1p-2", "0x52", "inf", "-inf", "infinity", "nan", "'NAN(1)'", "1e",
                                  "' 30'", "30x", "1,5"};
    for (const std::string option : options) {
        for (const std::string value : values) {
            std::string args = option;
            args.replace(args.find('%'), 1, value);
            const CliResult r = Run(args);
            EXPECT_EQ(r.status, 2) << args << ": " << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
            EXPECT_TRUE(r.out.empty()) << args;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "out.pdf") || fs::exists(dir / "out.bin"));
    // Decimal forms, exponents included, are read.
    const CliResult planar = Run("star --radius 1e0");
    EXPECT_EQ(planar.status, 0) << planar.err;
    const CliResult same = Run("star --radius 1.0");
    EXPECT_EQ(planar.out, same.out);
}

#endif  // TAVRIM_CLI
