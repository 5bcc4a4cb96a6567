// Process start to the first frame written as a PNG, headless: the game
// (the real MainLevel, its data, sounds and fonts) against a bare SDL program
// that draws one frame and writes it the same way (floors/BareSdlFrame.cpp),
// started alternately in one run. The game keeps its made-once work in a
// cache folder of the benchmark's own: its first start (cold_game_ms) fills
// it, and the timed starts are those of a returning player. Counters:
//   game_ms, bare_ms      wall time from spawn to exit, mean
//   cold_game_ms          the game's first start, with the cache folder empty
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
#include <cstdint>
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

// Arguments that start with "ENV:" are set in the program's environment
// ("ENV:NAME=value"), the rest are its command line.
Ended spawnAndWait(std::vector<std::string> args) {
    std::vector<char*> argv, envp;
    for (std::string& a : args) {
        if (a.rfind("ENV:", 0) == 0) envp.push_back(a.data() + 4);
        else argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Ended out;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0) {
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

bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A child's peak memory (ru_maxrss) starts from its parent's resident size
// when it is spawned, and the benchmark process grows as other benchmarks
// run. So the programs are started by a small process forked before any
// benchmark runs, and their peaks are their own.
class Launcher {
public:
    Launcher() {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            serve(toChild[0], fromChild[1]);
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        requests_ = toChild[1];
        answers_ = fromChild[0];
    }
    ~Launcher() {
        if (pid_ <= 0) return;
        close(requests_);
        close(answers_);
        waitpid(pid_, nullptr, 0);
    }

    Ended run(const std::vector<std::string>& args) {
        if (pid_ <= 0) return spawnAndWait(args);
        std::string packed;
        for (const std::string& a : args) packed += a + '\0';
        const auto size = static_cast<std::uint32_t>(packed.size());
        Ended out;
        if (!writeAll(requests_, &size, sizeof size) || !writeAll(requests_, packed.data(), size) ||
            !readAll(answers_, &out, sizeof out))
            return {};
        return out;
    }

private:
    static void serve(int requests, int answers) {
        for (;;) {
            std::uint32_t size = 0;
            if (!readAll(requests, &size, sizeof size)) return;
            std::string packed(size, '\0');
            if (!readAll(requests, packed.data(), size)) return;
            std::vector<std::string> args;
            for (size_t from = 0; from < packed.size();) {
                const size_t end = packed.find('\0', from);
                args.push_back(packed.substr(from, end - from));
                from = end + 1;
            }
            const Ended out = spawnAndWait(args);
            if (!writeAll(answers, &out, sizeof out)) return;
        }
    }

    pid_t pid_ = -1;
    int requests_ = -1, answers_ = -1;
};

Launcher launcher;  // forked while the benchmark process is still small

Ended run(std::vector<std::string> args) { return launcher.run(args); }

void BM_StartToFirstPng_GameVsBareSdl(benchmark::State& state) {
    const std::string dir = "/tmp/quimbly-startup-" + std::to_string(getpid());
    std::system(("mkdir -p " + dir).c_str());
    const std::vector<std::string> game = {"ENV:XDG_CACHE_HOME=" + dir + "/cache", QUIMBLY_BINARY, "--headless", "--scene",
                                           "MainLevel", "--frames", "1", "--seed", "1", "--data", QUIMBLY_DATA_DIR,
                                           "--profile", dir + "/profile.sqlite3", "--screenshot", dir + "/game.png"};
    const std::vector<std::string> bareFrame = {QUIMBLY_BARE_FRAME, dir + "/bare.png"};
    // Untimed: the game's cold start, and the bare program's first.
    const Ended cold = run(game);
    if (!cold.ok || !run(bareFrame).ok) {
        state.SkipWithError(!cold.ok ? "the game did not start and write its frame" : "the bare program failed");
        std::system(("rm -rf " + dir).c_str());
        return;
    }
    double gameSum = 0, bare = 0, gameMiB = 0, bareMiB = 0;
    for (auto _ : state) {
        const Ended g = run(game);
        const Ended b = run(bareFrame);
        if (!g.ok || !b.ok) {
            state.SkipWithError(!g.ok ? "the game did not start and write its frame" : "the bare program failed");
            break;
        }
        gameSum += g.seconds;
        bare += b.seconds;
        gameMiB = std::max(gameMiB, g.peakMiB);
        bareMiB = std::max(bareMiB, b.peakMiB);
        state.SetIterationTime(g.seconds);
    }
    std::system(("rm -rf " + dir).c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSum / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["game_per_bare"] = bare > 0 ? gameSum / bare : 0;
    state.counters["cold_game_ms"] = cold.seconds * 1e3;
    state.counters["game_MiB"] = gameMiB;
    state.counters["bare_MiB"] = bareMiB;
    state.counters["MiB_above_bare"] = gameMiB - bareMiB;
}

BENCHMARK(BM_StartToFirstPng_GameVsBareSdl)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
