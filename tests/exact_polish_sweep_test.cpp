// The polished sweep to the bit: every record of `sweep --polish` holds the
// correctly rounded parameters and the figure the 80-bit code builds from
// them, so however the polish reaches the root, the file must not change.
// Its digest was taken from the polish that evaluated the Jacobian in MPFR
// at every Newton step.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/exact_polish.h"
#include "test_support.h"

using namespace tavrim;
using namespace tavrim::testing;
namespace fs = std::filesystem;

namespace {

std::uint64_t Fnv1a(const std::vector<char>& bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

std::string Hex(std::uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(v));
    return text;
}

class QuietFrontEnd : public FrontEnd {
public:
    bool AskContinue() override { return true; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return false; }
    void StarDrawn(int, Real) override {}
};

class PolishedSweepTest : public StarTest {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tavrim-polished-sweep-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(PolishedSweepTest, EveryRecordIsThePinnedPolishedStar) {
    const std::string path = (dir_ / "polished.bin").string();
    QuietFrontEnd frontEnd;
    SweepOptions options;
    options.recordOf = ExactlyPolished;
    ASSERT_EQ(Sweep(ws, frontEnd, path, options).records, 339);

    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 339u * 1300u);
    EXPECT_EQ(Hex(Fnv1a(bytes)), "0xB9E9981B1A8BD44D") << "polished sweep file";
}
