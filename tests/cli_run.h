// Runs tavrim-cli as a user runs it, in a scratch directory of its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace tavrim::testing {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in `dir` with the given arguments (a shell-quoted string).
inline CliResult RunCliIn(const std::filesystem::path& dir, const std::string& args) {
    const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string cmd = "cd '" + dir.string() + "' && '" TAVRIM_CLI "' " + args + " >'" +
                            out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    CliResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// A fresh scratch directory per test, removed afterwards.
class CliDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tavrim-cli-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    CliResult Run(const std::string& args) const { return RunCliIn(dir, args); }
    std::filesystem::path dir;
};

}  // namespace tavrim::testing
