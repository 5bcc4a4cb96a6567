#pragma once
// The profile's SQLite file: opens and checks it, loads every row and writes
// one row at a time. Only PreferencesStore uses it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PrefValue.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

struct SqliteClose { void operator()(sqlite3* db) const; };
struct SqliteFinalize { void operator()(sqlite3_stmt* statement) const; };
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

class PrefsFile {
public:
    // What went wrong, which decides what the store does next: a file that is
    // not a store is moved aside; anything else leaves the file alone.
    enum class Problem { NotAStore, Unavailable };

    class Error : public std::runtime_error {
    public:
        Error(Problem problem, const std::string& what) : std::runtime_error(what), problem_(problem) {}
        Problem problem() const { return problem_; }

    private:
        Problem problem_;
    };

    // Opens the file at `path`, creating an empty store when there is nothing
    // there yet. The file is only read until it has passed its checks, so a
    // file that is not ours is left byte for byte as it was. Throws Error.
    explicit PrefsFile(const std::string& path);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // True when the file can be read but not written (permissions, read-only medium).
    bool readOnly() const { return readOnly_; }

    // Every usable row. A row whose kind or value makes no sense is skipped with
    // a warning; it is replaced the next time its key is written. Throws Error.
    PrefMap loadAll();

    // Stores one key in its own transaction: when this returns, the row is in
    // the write-ahead log and survives the process being killed. Throws Error.
    void write(std::string_view key, const PrefValue& value);
    // Stores several keys in one transaction: when this returns they are all
    // in the file; when it throws, none of them is. Throws Error.
    using Row = std::pair<std::string_view, const PrefValue*>;
    void write(const std::vector<Row>& rows);

    // Rows changed through this connection since it was opened.
    std::int64_t changes() const;

private:
    // Checks an existing file through a read-only connection; true when it
    // holds no tables yet.
    bool inspect() const;
    void openForWriting();
    // A file that cannot be written where it lies is read from a copy.
    void openCopyForReading();
    void enableWriteAheadLog();
    void createTable();

    // A folder removed with its contents when this goes, also when the
    // constructor throws; declared before the connection, which closes first.
    struct OwnFolder {
        std::string path;
        OwnFolder() = default;
        OwnFolder(const OwnFolder&) = delete;
        OwnFolder& operator=(const OwnFolder&) = delete;
        ~OwnFolder();
    };

    std::string path_;
    OwnFolder copyFolder_;  // the read-only file's copy
    SqliteDatabase db_;
    SqliteStatement upsert_;
    bool readOnly_ = false;
};

}  // namespace engine
