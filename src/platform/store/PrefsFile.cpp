#include "platform/store/PrefsFile.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "platform/services/Log.hpp"
#include "platform/store/PrefRow.hpp"

namespace engine {

void SqliteClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

namespace {

constexpr int kBusyTimeoutMs = 2000;  // another copy of the game may be mid-write

// Damage the file itself shows; every other failure says nothing about the file.
PrefsFile::Problem problemOf(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? PrefsFile::Problem::NotAStore
                                                                 : PrefsFile::Problem::Unavailable;
}

[[noreturn]] void fail(PrefsFile::Problem problem, const std::string& path, std::string_view why) {
    throw PrefsFile::Error(problem, path + ": " + std::string(why));
}

[[noreturn]] void fail(sqlite3* db, int code, const std::string& path, std::string_view doing) {
    fail(problemOf(code), path,
         std::string(doing) + ": " + sqlite3_errmsg(db) + " (code " + std::to_string(code) + ")");
}

// `cannotOpen` is what a refused open means: for a file that exists it is
// not a store we can read; for a new file the trouble lies elsewhere.
SqliteDatabase openDatabase(const std::string& path, int flags, PrefsFile::Problem cannotOpen) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDatabase db(raw);  // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) {
        const PrefsFile::Problem problem = (rc & 0xff) == SQLITE_CANTOPEN ? cannotOpen : problemOf(rc);
        fail(problem, path, std::string("cannot open: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

SqliteStatement prepare(sqlite3* db, const std::string& path, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) fail(db, rc, path, "cannot use");
    return statement;
}

// Runs a statement that yields at most one row and returns its first column as text.
std::string queryText(sqlite3* db, const std::string& path, const char* sql) {
    SqliteStatement statement = prepare(db, path, sql);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) fail(db, rc, path, "cannot use");
    const auto* text = sqlite3_column_text(statement.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void execute(sqlite3* db, const std::string& path, const char* sql) {
    (void)queryText(db, path, sql);
}

void checkIntegrity(sqlite3* db, const std::string& path) {
    std::string verdict = queryText(db, path, "PRAGMA quick_check");
    if (verdict == "ok") return;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    fail(PrefsFile::Problem::NotAStore, path, "is damaged: " + verdict);
}

bool holdsNoTables(sqlite3* db, const std::string& path) {
    return queryText(db, path, "SELECT count(*) FROM sqlite_master") == "0";
}

// Our writes name their columns and replace rows by key, so the table must
// have exactly these columns with the key as its only primary key.
void checkTableShape(sqlite3* db, const std::string& path) {
    if (queryText(db, path, "SELECT type FROM sqlite_master WHERE name = 'prefs'") != "table") {
        fail(PrefsFile::Problem::NotAStore, path, "holds no prefs table");
    }
    SqliteStatement columns = prepare(db, path, "SELECT name, upper(type), pk FROM pragma_table_info('prefs')");
    std::array<bool, kPrefColumns.size()> seen{};
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string name = columnText(columns.get(), 0);
        const std::string type = columnText(columns.get(), 1);
        const bool isKey = sqlite3_column_int(columns.get(), 2) != 0;
        const int index = prefColumnIndex(name);
        const bool keyColumn = index == 0;
        const bool fits = index >= 0 && isKey == keyColumn && (!keyColumn || type == "TEXT");
        if (!fits || seen[index]) fail(PrefsFile::Problem::NotAStore, path, "has a prefs table of another shape");
        seen[index] = true;
    }
    if (rc != SQLITE_DONE) fail(db, rc, path, "cannot use");
    for (bool found : seen) {
        if (!found) fail(PrefsFile::Problem::NotAStore, path, "has a prefs table of another shape");
    }
}

// Whether SQLite can work on the file where it lies: a file in write-ahead
// mode is read through a shared-memory file beside it, which a read-only
// folder or medium does not let it create.
bool writableInPlace(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return access(path.c_str(), W_OK) == 0 && access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

}  // namespace

PrefsFile::PrefsFile(const std::string& path) : path_(path) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (existed && !writableInPlace(path)) {
        openCopyForReading();
        return;
    }
    const bool fresh = !existed || inspect();
    openForWriting();
    if (readOnly_) {
        if (fresh) fail(Problem::Unavailable, path_, "is read-only and holds no store");
        return;
    }
    enableWriteAheadLog();
    if (fresh) createTable();
    upsert_ = prepare(db_.get(), path_, kUpsertSql);
}

PrefsFile::~PrefsFile() = default;

PrefsFile::OwnFolder::~OwnFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

// A copy in a private folder holds the file and its write-ahead log, so every
// completed write is read, and the player's file is not touched.
void PrefsFile::openCopyForReading() {
    static int copies = 0;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec) /
                            ("quimbly-profile-" + std::to_string(getpid()) + "-" + std::to_string(++copies));
    fs::remove_all(folder, ec);
    if (!fs::create_directories(folder, ec))
        fail(Problem::Unavailable, path_, "is read-only and no copy of it can be made: " + ec.message());
    copyFolder_.path = folder.string();
    const fs::path copy = folder / "profile.sqlite3";
    fs::copy_file(path_, copy, ec);
    if (ec) fail(Problem::NotAStore, path_, "cannot be read: " + ec.message());
    if (fs::exists(path_ + "-wal", ec)) {
        fs::copy_file(path_ + "-wal", copy.string() + "-wal", ec);
        if (ec) fail(Problem::Unavailable, path_ + "-wal", "is read-only and cannot be read: " + ec.message());
    }
    db_ = openDatabase(copy.string(), SQLITE_OPEN_READWRITE, Problem::NotAStore);
    readOnly_ = true;
    checkIntegrity(db_.get(), path_);
    if (holdsNoTables(db_.get(), path_)) fail(Problem::Unavailable, path_, "is read-only and holds no store");
    checkTableShape(db_.get(), path_);
}

bool PrefsFile::inspect() const {
    SqliteDatabase db = openDatabase(path_, SQLITE_OPEN_READONLY, Problem::NotAStore);
    checkIntegrity(db.get(), path_);
    if (holdsNoTables(db.get(), path_)) return true;
    checkTableShape(db.get(), path_);
    return false;
}

void PrefsFile::openForWriting() {
    db_ = openDatabase(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, Problem::Unavailable);
    readOnly_ = sqlite3_db_readonly(db_.get(), "main") == 1;
}

// With a write-ahead log and synchronous=NORMAL a commit is one append to the
// log: it survives the process being killed, and only a power cut can take
// back the last commits, never corrupt the file.
void PrefsFile::enableWriteAheadLog() {
    const std::string mode = queryText(db_.get(), path_, "PRAGMA journal_mode = WAL");
    if (mode != "wal") log::warn("{}: the write-ahead log is not available, journal mode is {}", path_, mode);
    execute(db_.get(), path_, "PRAGMA synchronous = NORMAL");
}

void PrefsFile::createTable() {
    execute(db_.get(), path_, kCreateTableSql);
}

PrefMap PrefsFile::loadAll() {
    SqliteStatement rows = prepare(db_.get(), path_, kSelectAllSql);
    PrefMap values;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (std::optional<PrefEntry> entry = decodePrefRow(rows.get())) {
            values.insert_or_assign(std::move(entry->key), std::move(entry->value));
        } else {
            log::warn("{}: skipped the unreadable entry \"{}\"", path_, columnText(rows.get(), 0));
        }
    }
    if (rc != SQLITE_DONE) fail(db_.get(), rc, path_, "cannot use");
    return values;
}

void PrefsFile::write(std::string_view key, const PrefValue& value) {
    if (!upsert_) fail(Problem::Unavailable, path_, "is read-only");
    // SQLite goes on writing into a file that has been deleted or renamed
    // under it, which would lose every later write without a word.
    int moved = 0;
    if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        fail(Problem::Unavailable, path_, "was deleted or renamed while in use");
    }
    sqlite3_stmt* statement = upsert_.get();
    bindPrefRow(statement, key, value);
    const int rc = sqlite3_step(statement);
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        fail(problemOf(rc), path_, "cannot write \"" + std::string(key) + "\": " + error +
                                       " (code " + std::to_string(rc) + ")");
    }
}

void PrefsFile::write(const std::vector<Row>& rows) {
    if (rows.size() == 1) {
        write(rows.front().first, *rows.front().second);
        return;
    }
    if (!upsert_) fail(Problem::Unavailable, path_, "is read-only");
    execute(db_.get(), path_, "BEGIN IMMEDIATE");
    try {
        for (const auto& [key, value] : rows) write(key, *value);
        execute(db_.get(), path_, "COMMIT");
    } catch (const Error&) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t PrefsFile::changes() const {
    return sqlite3_total_changes64(db_.get());
}

}  // namespace engine
