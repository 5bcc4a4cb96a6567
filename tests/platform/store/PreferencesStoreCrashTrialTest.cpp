// Crash trials: a writer process using the real store is killed with SIGKILL
// at a random moment, again and again on the same file. After every kill the
// file must pass SQLite's integrity check, must not be taken for damaged, and
// must hold every write the writer had reported complete.
//
// The suite runs a short series; scripts/crash-trials runs as many as asked
// (QUIMBLY_CRASH_TRIALS) and prints the tally.
#include <gtest/gtest.h>
#include <signal.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/store/StoreTestSupport.hpp"

namespace engine {
namespace {

using test::RawDatabase;
using test::TempDir;

constexpr int kKeys = 40;        // ints and strings, so rows of many sizes
constexpr int kStringKeys = 10;  // the last of the keys hold strings

std::string keyOf(int64_t write) { return "Key" + std::to_string(write % kKeys); }
bool isStringKey(int64_t write) { return write % kKeys >= kKeys - kStringKeys; }
// A string whose first word is the write's number, of a length that varies.
std::string textOf(int64_t write) { return std::to_string(write) + " " + std::string(static_cast<size_t>(write % 700), 'x'); }

// The child: writes numbered values without end, reporting each number on
// `report` once the setter has returned.
[[noreturn]] void writeUntilKilled(const std::string& path, int64_t first, int report) {
    log::Capture quiet;  // no console output from the child
    PreferencesStore store(path);
    for (int64_t write = first;; ++write) {
        if (isStringKey(write)) store.setString(keyOf(write), textOf(write));
        else store.setInt(keyOf(write), static_cast<int>(write % 1000000000));
        if (::write(report, &write, sizeof write) != sizeof write) _exit(1);
    }
}

// The number a key holds, or -1.
int64_t heldBy(const PreferencesStore& store, int key) {
    const std::string name = "Key" + std::to_string(key);
    if (!store.hasKey(name)) return -1;
    if (key >= kKeys - kStringKeys) return std::atoll(store.getString(name).c_str());
    return store.getInt(name);
}

struct Tally {
    int trials = 0;
    int64_t completedWrites = 0;
    int lost = 0;     // a completed write not found
    int corrupt = 0;  // integrity check failed, or the store moved the file aside
};

Tally runTrials(int trials, unsigned seed) {
    TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    std::mt19937 random(seed);
    // Kills from the first moments (the file being created) to well into a run.
    std::uniform_int_distribution<int> delayMicros(0, 150000);
    std::map<int, int64_t> expected;  // key to the number of its last completed write
    Tally tally;
    int64_t next = 0;
    for (int t = 0; t < trials; ++t) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            writeUntilKilled(path, next, fds[1]);
        }
        close(fds[1]);
        int64_t done = -1;
        // Reports are read while the writer runs, so that it never waits on a full pipe.
        auto take = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            int64_t writes[512];
            const ssize_t n = read(fds[0], writes, sizeof writes);
            if (n <= 0) return false;
            for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(int64_t)); ++i) {
                done = writes[i];
                expected[static_cast<int>(done % kKeys)] = done;
                ++tally.completedWrites;
            }
            return true;
        };
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delayMicros(random));
        while (std::chrono::steady_clock::now() < killAt) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
            take(static_cast<int>(std::max<int64_t>(left.count(), 0)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (take(0)) {
        }
        close(fds[0]);
        ++tally.trials;
        // The write after the last one reported may or may not have reached the file.
        const int64_t inFlight = done >= 0 ? done + 1 : next;
        next = inFlight + 1;

        bool intact = true;
        if (!dir.namesStartingWith("profile.sqlite3.corrupt-").empty()) intact = false;
        try {
            const std::vector<std::string> verdict = RawDatabase(path).rows("PRAGMA integrity_check");
            if (verdict != std::vector<std::string>{"ok"}) intact = false;
        } catch (const std::exception&) {
            intact = false;
        }
        log::Capture quiet;
        PreferencesStore reopened(path);
        if (!dir.namesStartingWith("profile.sqlite3.corrupt-").empty() || !reopened.persistent()) intact = false;
        if (!intact) {
            ++tally.corrupt;
            break;
        }
        for (int key = 0; key < kKeys; ++key) {
            const int64_t held = heldBy(reopened, key);
            const auto want = expected.find(key);
            const bool inFlightKey = inFlight % kKeys == key;
            const int64_t inFlightValue = isStringKey(inFlight) ? inFlight : inFlight % 1000000000;
            const int64_t wantValue = want == expected.end() ? -1
                                      : isStringKey(want->second) ? want->second
                                                                 : want->second % 1000000000;
            if (held == wantValue || (inFlightKey && held == inFlightValue)) {
                if (inFlightKey && held == inFlightValue) expected[key] = inFlight;
                continue;
            }
            ++tally.lost;
            ADD_FAILURE() << "trial " << t << ": Key" << key << " holds " << held << ", its last completed write was "
                          << wantValue;
        }
    }
    return tally;
}

TEST(PreferencesStoreCrashTrials, EveryCompletedWriteSurvivesAKillAndTheFileStaysWhole) {
    const char* asked = std::getenv("QUIMBLY_CRASH_TRIALS");
    const int trials = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 25;
    const char* seedText = std::getenv("QUIMBLY_CRASH_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261225u;

    const Tally tally = runTrials(trials, seed);

    std::cout << "crash trials: " << tally.trials << " kills, " << tally.completedWrites << " completed writes, "
              << tally.lost << " lost, " << tally.corrupt << " corrupt files (seed " << seed << ")\n";
    EXPECT_EQ(tally.trials, trials);
    EXPECT_GT(tally.completedWrites, 0);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.corrupt, 0);
}

}  // namespace
}  // namespace engine
