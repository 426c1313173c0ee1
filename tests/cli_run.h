// Runs tavrim-cli as a user runs it, in a scratch directory of its own.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavrim::testing {

struct CliResult {
    int status = -1;
    int signal = 0;  // the signal that ended the program (spawned runs; status is then 128 + it)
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

// The program (or `wrapper` in front of it, e.g. "nohup") run by fork and
// exec in `dir`, standard output and error into files there; `setup` runs
// in the child before exec (system calls only), `whileRunning` in the
// parent before it waits.
inline CliResult SpawnCliIn(const std::filesystem::path& dir, std::vector<std::string> args,
                            const std::function<void()>& setup = {},
                            const std::function<void(pid_t)>& whileRunning = {},
                            const std::string& wrapper = {}) {
    args.insert(args.begin(), TAVRIM_CLI);
    if (!wrapper.empty()) args.insert(args.begin(), wrapper);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    const std::string cwd = dir.string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(cwd.c_str()) != 0) _exit(126);
        close(o);
        close(e);
        alarm(120);  // a command that never ends is killed, not waited for
        if (setup) setup();
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (whileRunning) whileRunning(pid);
    int raw = 0;
    waitpid(pid, &raw, 0);
    CliResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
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
