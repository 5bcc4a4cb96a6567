// Cost of one profile write: a changed value (one commit to the write-ahead
// log), an unchanged value (skipped in memory), and as the baseline a bare
// prepared INSERT OR REPLACE on the same file with the same settings. Each
// store benchmark reports x_raw, its time per write over the baseline's time
// measured earlier in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/store/PreferencesStore.hpp"

using namespace engine;

namespace {

// A scratch folder for the benchmark file, removed at exit.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quimbly-storebench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file() const { return (path_ / "profile.sqlite3").string(); }

private:
    std::filesystem::path path_;
};

const std::string& profilePath() {
    static const ScratchDir dir;
    static const std::string path = dir.file();
    return path;
}

// Nanoseconds per write of the baseline's last run; 0 until it has run.
double& rawNsPerWrite() {
    static double ns = 0;
    return ns;
}

template <class Body>
double nsPerIteration(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0;
}

void reportAgainstRaw(benchmark::State& state, double ns) {
    state.counters["ns_per_write"] = ns;
    if (rawNsPerWrite() > 0) state.counters["x_raw"] = ns / rawNsPerWrite();
}

void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

void BM_StoreWrite_RawSqliteBaseline(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(db, sqlite3_open(profilePath().c_str(), &db));
    check(db, sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, int_value,"
                           " float_value, text_value)",
                           nullptr, nullptr, nullptr));
    sqlite3_stmt* upsert = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 "INSERT OR REPLACE INTO prefs(key, kind, int_value, float_value, text_value)"
                                 " VALUES(?1, 'int', ?2, NULL, NULL)",
                                 -1, &upsert, nullptr));
    int value = 0;
    const double ns = nsPerIteration(state, [&] {
        sqlite3_bind_text(upsert, 1, "Coins", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        check(db, sqlite3_step(upsert));
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    rawNsPerWrite() = ns;
    state.counters["ns_per_write"] = ns;
}
BENCHMARK(BM_StoreWrite_RawSqliteBaseline);

void BM_StoreWrite_ChangedInt(benchmark::State& state) {
    PreferencesStore store(profilePath());
    if (!store.persistent()) state.SkipWithError("the benchmark profile could not be opened");
    int value = 0;
    const double ns = nsPerIteration(state, [&] { store.setInt("Coins", ++value); });
    reportAgainstRaw(state, ns);
}
BENCHMARK(BM_StoreWrite_ChangedInt);

void BM_StoreWrite_UnchangedIntSkipped(benchmark::State& state) {
    PreferencesStore store(profilePath());
    if (!store.persistent()) state.SkipWithError("the benchmark profile could not be opened");
    store.setInt("Coins", 5);
    const double ns = nsPerIteration(state, [&] { store.setInt("Coins", 5); });
    benchmark::DoNotOptimize(store.getInt("Coins"));
    reportAgainstRaw(state, ns);
}
BENCHMARK(BM_StoreWrite_UnchangedIntSkipped);

}  // namespace
