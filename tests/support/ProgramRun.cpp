/*
 * Starts the built program through the shell, collects what it prints and how it ended, and picks
 * single values out of that text; a fixture gives each test a folder in the temporary directory.
 * The cache variable is set while the globals are initialised, before main, so programs started
 * from a test body inherit it.
 */
#include "support/ProgramRun.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace quimbly::test {

namespace {
// The programs a test starts keep their made-once work (painted textures,
// glyphs, the data check) in the build tree, never in the user's own cache.
const bool cacheInBuildTree = [] {
    setenv("XDG_CACHE_HOME", QUIMBLY_BUILD_DIR "/test-cache", 1);
    return true;
}();
}  // namespace

ProgramRun runQuimbly(const std::string& args, const std::string& environment) {
    ProgramRun run;
    const std::string program = environment.empty() ? std::string(QUIMBLY_BINARY) : "env " + environment + " " + QUIMBLY_BINARY;
    FILE* pipe = popen((program + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // The pipe is read to its end first, as closing it early could cut off a program that is still
    // writing. pclose then waits and gives a wait status, not an exit code, hence the macros.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string statsLine(const std::string& output, const std::string& name) {
    // The leading newline ties the name to the start of a line: "frames" finds "\nframes: 60" but
    // not "\nall frames: 60".
    const std::string key = "\n" + name + ": ";
    const size_t at = output.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    // On a last line without a newline, find gives npos; the length is then far too large, and
    // substr stops at the end of the text.
    return output.substr(from, output.find('\n', from) - from);
}

void ProgramFolder::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("quimbly-test-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::create_directories(dir_);
}

void ProgramFolder::TearDown() { std::filesystem::remove_all(dir_); }

std::string ProgramFolder::profileArg(const std::string& name) const { return "--profile " + profilePath(name); }

std::string ProgramFolder::profilePath(const std::string& name) const { return (dir_ / name).string(); }

}  // namespace quimbly::test
