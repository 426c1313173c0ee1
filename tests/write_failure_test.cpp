// Failed writes of the PDF and of the export: the system's reason, as for
// every other format, and no file replaced unless all of them are written.
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;
using tavrim::testing::CliResult;
using tavrim::testing::SpawnCliIn;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The system's reason at the end of a message.
std::string LastReason(const std::string& err) {
    const std::size_t colon = err.rfind(": ");
    return colon == std::string::npos ? err : err.substr(colon + 2);
}

bool HiddenFilesIn(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind(".", 0) == 0) return true;
    }
    return false;
}

class WriteFailureTest : public tavrim::testing::CliDirTest {};

}  // namespace

// A PDF that cannot be created or written says why, in the words the PNG
// uses, and leaves the earlier file of its name.
TEST_F(WriteFailureTest, APdfThatCannotBeWrittenGivesTheSystemsReason) {
    for (const char* folder : {"/proc/no-such-folder", "/sys"}) {
        const std::string at = std::string(folder) + "/star.";
        const CliResult png = Run("star --degrees 0 --png " + at + "png");
        const CliResult pdf = Run("star --degrees 0 --pdf " + at + "pdf");
        EXPECT_EQ(pdf.status, 3) << pdf.err;
        EXPECT_EQ(LastReason(pdf.err), LastReason(png.err)) << pdf.err;
        EXPECT_EQ(pdf.err.find("error while writing"), std::string::npos) << pdf.err;
    }
    Spit(dir / "p.pdf", "the earlier file");
    const CliResult limited = SpawnCliIn(dir, {"star", "--degrees", "0", "--pdf", "p.pdf"}, [] {
        const rlimit limit{512, 512};  // well below the smallest PDF of a Star
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(limited.status, 3) << limited.err;
    EXPECT_EQ(LastReason(limited.err), "File too large\n") << limited.err;
    EXPECT_EQ(Slurp(dir / "p.pdf"), "the earlier file");
    EXPECT_FALSE(HiddenFilesIn(dir));
}

// A family sheet is written page by page: a page that fails keeps the file
// that was there, and gives the system's reason.
TEST_F(WriteFailureTest, AFamilySheetIsWholeOrNone) {
    Spit(dir / "s.pdf", "the earlier file");
    const CliResult limited =
        SpawnCliIn(dir, {"sheet", "--from", "10", "--to", "12", "--step", "1", "--pdf", "s.pdf"}, [] {
            const rlimit limit{512, 512};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    EXPECT_EQ(limited.status, 3) << limited.err;
    EXPECT_EQ(LastReason(limited.err), "File too large\n") << limited.err;
    EXPECT_EQ(Slurp(dir / "s.pdf"), "the earlier file");
    EXPECT_FALSE(HiddenFilesIn(dir));
}

// One output of the export fails: none is replaced.
TEST_F(WriteFailureTest, TheExportWritesAllItsTablesOrNone) {
    fs::copy_file(fs::path(TAVRIM_TEST_DATA) / "fuzz-corpus" / "first-three", dir / "x.bin");
    Spit(dir / "a.csv", "the earlier table");
    Spit(dir / "a.jsonl", "the earlier lines");
    for (const char* args : {"export --file x.bin --csv a.csv --jsonl /dev/full",
                             "export --file x.bin --jsonl a.jsonl --csv /dev/full"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 3) << args << ": " << r.err;
        EXPECT_EQ(LastReason(r.err), "No space left on device\n") << args;
        EXPECT_EQ(Slurp(dir / "a.csv"), "the earlier table") << args;
        EXPECT_EQ(Slurp(dir / "a.jsonl"), "the earlier lines") << args;
        EXPECT_FALSE(HiddenFilesIn(dir)) << args;
    }
    const CliResult both = Run("export --file x.bin --csv a.csv --jsonl a.jsonl");
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(Slurp(dir / "a.csv").rfind("record,mode,", 0), 0u);
    EXPECT_EQ(Slurp(dir / "a.jsonl").rfind("{\"record\": 1,", 0), 0u);
}

#endif  // TAVRIM_CLI
