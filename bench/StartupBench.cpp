// Process start to the first frame written as a PNG, headless: the game
// (the real MainLevel, its data, sounds and fonts) against a bare SDL program
// that draws one frame and writes it the same way (floors/BareSdlFrame.cpp),
// started alternately in one run. Counters:
//   game_ms, bare_ms      wall time from spawn to exit, mean
//   game_per_bare         game_ms / bare_ms
//   game_MiB, bare_MiB    peak resident memory of the process
//   MiB_above_bare        game_MiB - bare_MiB
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Ended {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

Ended run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Ended out;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&quiet);
    return out;
}

void BM_StartToFirstPng_GameVsBareSdl(benchmark::State& state) {
    const std::string dir = "/tmp/quimbly-startup-" + std::to_string(getpid());
    std::system(("mkdir -p " + dir).c_str());
    double game = 0, bare = 0, gameMiB = 0, bareMiB = 0;
    for (auto _ : state) {
        const Ended g = run({QUIMBLY_BINARY, "--headless", "--scene", "MainLevel", "--frames", "1", "--seed", "1",
                             "--data", QUIMBLY_DATA_DIR, "--profile", dir + "/profile.sqlite3", "--screenshot",
                             dir + "/game.png"});
        const Ended b = run({QUIMBLY_BARE_FRAME, dir + "/bare.png"});
        if (!g.ok || !b.ok) {
            state.SkipWithError(!g.ok ? "the game did not start and write its frame" : "the bare program failed");
            break;
        }
        game += g.seconds;
        bare += b.seconds;
        gameMiB = std::max(gameMiB, g.peakMiB);
        bareMiB = std::max(bareMiB, b.peakMiB);
        state.SetIterationTime(g.seconds);
    }
    std::system(("rm -rf " + dir).c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["game_per_bare"] = bare > 0 ? game / bare : 0;
    state.counters["game_MiB"] = gameMiB;
    state.counters["bare_MiB"] = bareMiB;
    state.counters["MiB_above_bare"] = gameMiB - bareMiB;
}

BENCHMARK(BM_StartToFirstPng_GameVsBareSdl)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
