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

    // Holds back the file writes of the changes made while it lives and
    // writes them together, in one transaction, when it is committed or
    // ends: a process killed at any moment leaves the file with all of them
    // or with none. Reads see each change at once, as always. While one batch
    // is open a second one joins it, and only the first one writes.
    //
    //   PreferencesStore::Batch batch(store);
    //   store.setInt("Gems", 15);
    //   store.setString("Purchase:t-1", "gem_5");
    //   const bool saved = batch.commit();
    class Batch {
    public:
        explicit Batch(PreferencesStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Writes the held changes now. True when this call put every one of
        // them in the file; false for a store without a file, a joined
        // batch, or a write that failed (the changes then stay in memory,
        // unsaved, and each later write tries them again, still together).
        bool commit();

    private:
        PreferencesStore& store_;
        bool open_ = true;
        bool outermost_;
    };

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
    using KeySet = std::set<std::string, std::less<>>;
    // Writes `keys` and every unsaved key in one transaction; true when they reached the file.
    bool persist(KeySet keys);
    bool write(const KeySet& keys, std::string& error);

    std::string path_;
    Values values_;
    std::unique_ptr<PrefsFile> file_;
    // Keys whose value in memory did not reach the file; retried on each write.
    KeySet unsaved_;
    // Keys changed while a batch is open, written when it closes.
    int batches_ = 0;
    KeySet held_;
    std::function<void()> written_;
};

}  // namespace engine
