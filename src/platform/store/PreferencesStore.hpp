#pragma once
// The player's saved profile: named ints, floats and strings kept in one
// SQLite file. Reads are answered from a copy in memory taken at open; every
// write that changes a value reaches the file before the setter returns, so a
// process killed right after a write still has it on the next start.
//
// The store never throws and never stops the game: a file that is not a store
// is moved aside and replaced by a fresh one, and when no file can be used at
// all the values live in memory for the rest of the session. Like the rest of
// the game it is used from the main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefValue.hpp"

namespace engine {

class PrefsFile;

class PreferencesStore {
public:
    struct Entry {
        std::string key;
        std::string kind;   // "int", "float" or "string"
        std::string value;  // as text; a float in the shortest form that reads back exactly
    };

    // A store in memory only, for tests and tools that need no file.
    PreferencesStore();
    // Opens the store at `path`, creating it and its parent directories when
    // they do not exist. An empty path gives a store in memory.
    explicit PreferencesStore(const std::string& path);
    ~PreferencesStore();
    PreferencesStore(PreferencesStore&&) noexcept;
    PreferencesStore& operator=(PreferencesStore&&) noexcept;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Where the profile lives: `profileArg` (the --profile option) when given,
    // else $QUIMBLY_PROFILE, else $XDG_DATA_HOME/quimbly/profile.sqlite3, else
    // ~/.local/share/quimbly/profile.sqlite3. Empty when none of these is known.
    static std::string defaultPath(const char* profileArg);

    // Each getter returns `defaultValue` when the key is absent and also when
    // it holds a value of another kind: a key has one meaning, and a value of
    // the wrong kind is as good as none.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string defaultValue = "") const;
    bool hasKey(std::string_view key) const;

    // A setter replaces whatever the key held, of any kind. Writing the value
    // the key already holds does not touch the file.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Every key, sorted by key.
    std::vector<Entry> entries() const;

    // True while the values are kept in a file.
    bool persistent() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    // Rows written to the file since it was opened (0 in memory).
    std::int64_t fileChanges() const;
    // Called after each change that reached the file: where the file system
    // is only a copy (a browser's), the host saves the copy then. One
    // listener; nullptr removes it.
    void setWriteListener(std::function<void()> listener) { written_ = std::move(listener); }

private:
    using Values = std::map<std::string, PrefValue, std::less<>>;

    void open();
    void load();
    const PrefValue* find(std::string_view key) const;
    void set(std::string_view key, PrefValue value);
    void persist(const std::string& key);
    bool write(const std::string& key, std::string& error);

    std::string path_;
    Values values_;
    std::unique_ptr<PrefsFile> file_;
    // Keys whose value in memory did not reach the file; retried on each write.
    std::set<std::string, std::less<>> unsaved_;
    std::function<void()> written_;
};

}  // namespace engine
