// Standard output and standard error are outputs like any other: appended
// (>> or 2>>) to a command's input or output, the command writes nothing
// into them, leaves the file as it was and ends with status 2.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_run.h"

#ifdef TAVRIM_CLI

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StreamClashTest : public tavrim::testing::CliDirTest {
protected:
    // The status of `args` run by the shell in the scratch folder with the
    // redirections `streams`.
    int Shell(const std::string& args, const std::string& streams) const {
        const std::string cmd = "cd '" + dir.string() + "' && '" TAVRIM_CLI "' " + args + " " + streams;
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

}  // namespace

TEST_F(StreamClashTest, AStandardStreamOntoAFileOfTheCommandIsRefused) {
    const fs::path three = fs::path(TAVRIM_TEST_DATA) / "fuzz-corpus" / "first-three";
    const std::string original = Slurp(three);
    const struct {
        const char* args;
        const char* file;  // the input or output the streams are appended to
    } cases[] = {
        {"certify --file x.bin", "x.bin"},
        {"export --file x.bin --csv e.csv", "x.bin"},
        {"export --file x.bin --csv x.csv", "x.csv"},
        {"replay --file x.bin", "x.bin"},
        {"replay --file x.bin --gif x.gif", "x.gif"},
        {"check --file x.bin", "x.bin"},
        {"sweep --file x.bin", "x.bin"},
        {"star --degrees 0 --png x.png", "x.png"},
    };
    for (const auto& c : cases) {
        const std::string file = c.file;
        const struct {
            std::string streams;
            const char* message;  // where the refusal goes: the other stream, or nowhere
        } ways[] = {
            {">>" + file + " 2>err.txt", "err.txt"},
            {"2>>" + file + " >out.txt", "out.txt"},
            {">>" + file + " 2>>" + file, nullptr},
        };
        for (const auto& way : ways) {
            fs::remove(dir / "err.txt");
            fs::remove(dir / "out.txt");
            fs::remove(dir / "e.csv");
            fs::copy_file(three, dir / file, fs::copy_options::overwrite_existing);
            if (file != "x.bin") fs::copy_file(three, dir / "x.bin", fs::copy_options::overwrite_existing);
            const std::string what = std::string(c.args) + " " + way.streams;
            EXPECT_EQ(Shell(c.args, way.streams), 2) << what;
            EXPECT_EQ(Slurp(dir / file), original) << what;
            EXPECT_EQ(Slurp(dir / "x.bin"), original) << what;
            EXPECT_FALSE(fs::exists(dir / "e.csv")) << what;
            if (way.message != nullptr) {
                const std::string said = Slurp(dir / way.message);
                EXPECT_NE(said.find("is the same file as"), std::string::npos) << what << ": " << said;
                EXPECT_EQ(said.find('\n'), said.size() - 1) << what << ": " << said;
            }
        }
    }
}

#endif  // TAVRIM_CLI
