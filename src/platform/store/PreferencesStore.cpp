/*
 * Serves typed values by key from a map in memory and passes changes on to an SQLite file when one
 * is in use. load() fills the map and sets file_ only for a writable file; a null file_ means
 * memory only. Each setter goes through set(), which updates the map first and then calls
 * persist(), or notes the key in held_ while a batch is open. write() takes the values from the
 * map, so a retry stores the latest ones.
 */
#include "platform/store/PreferencesStore.hpp"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/services/Log.hpp"
#include "platform/store/CorruptStore.hpp"
#include "platform/store/PrefsFile.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotSaved = "progress of this session will not be saved";

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

bool createParentDirectories(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) log::error("cannot create the profile folder {}: {}; {}", parent.string(), ec.message(), kNotSaved);
    return !ec;
}

template <class T>
T getAs(const PrefValue* value, T defaultValue) {
    const T* held = value ? std::get_if<T>(value) : nullptr;
    return held ? *held : std::move(defaultValue);
}

}  // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(const std::string& path) : path_(path) {
    open();
}

// Defined here because unique_ptr needs the complete PrefsFile to destroy it, and the header only
// declares that class.
PreferencesStore::~PreferencesStore() = default;
PreferencesStore::PreferencesStore(PreferencesStore&&) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&&) noexcept = default;

std::string PreferencesStore::defaultPath(const char* profileArg) {
    if (profileArg != nullptr && *profileArg != '\0') return profileArg;
    if (std::optional<std::string> profile = environment("QUIMBLY_PROFILE")) return *profile;
    const fs::path leaf = fs::path("quimbly") / "profile.sqlite3";
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
    if (dataHome && fs::path(*dataHome).is_absolute()) return (fs::path(*dataHome) / leaf).string();
    if (std::optional<std::string> home = environment("HOME")) {
        return (fs::path(*home) / ".local" / "share" / leaf).string();
    }
    return {};
}

// The player's file is never overwritten or deleted: a file that is not a
// store is renamed aside first, and any other trouble leaves it alone and
// keeps this session in memory.
void PreferencesStore::open() {
    if (path_.empty()) {
        log::warn("no place is known for the profile; {}", kNotSaved);
        return;
    }
    if (!createParentDirectories(path_)) return;
    std::string problem;
    try {
        load();
        return;
    } catch (const PrefsFile::Error& e) {
        // Unavailable says nothing about the file's content, so the file stays where it is; only
        // NotAStore goes on to the move below.
        if (e.problem() == PrefsFile::Problem::Unavailable) {
            log::error("{}; {}", e.what(), kNotSaved);
            return;
        }
        problem = e.what();
    }
    std::string error;
    const std::optional<std::string> aside = moveCorruptAside(path_, error);
    if (!aside) {
        log::error("{}; {}; {}", problem, error, kNotSaved);
        return;
    }
    log::warn("{}; moved it to {} and started a fresh profile at {}", problem, *aside, path_);
    // One more attempt on the same path: a failure here is logged and leaves file_ null, with no
    // second move.
    try {
        load();
    } catch (const PrefsFile::Error& e) {
        log::error("{}; {}", e.what(), kNotSaved);
    }
}

// A PrefsFile::Error leaves here before values_ or file_ is changed, so open() can call this again
// after a failure.
void PreferencesStore::load() {
    auto file = std::make_unique<PrefsFile>(path_);
    values_ = file->loadAll();
    // The values are kept, but the local file object is destroyed on return, so later changes stay
    // in memory.
    if (file->readOnly()) {
        log::error("{} is read-only: its values are used, but {}", path_, kNotSaved);
        return;
    }
    file_ = std::move(file);
}

const PrefValue* PreferencesStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int PreferencesStore::getInt(std::string_view key, int defaultValue) const {
    return getAs<int>(find(key), defaultValue);
}

float PreferencesStore::getFloat(std::string_view key, float defaultValue) const {
    return getAs<float>(find(key), defaultValue);
}

std::string PreferencesStore::getString(std::string_view key, std::string defaultValue) const {
    return getAs<std::string>(find(key), std::move(defaultValue));
}

bool PreferencesStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void PreferencesStore::setInt(std::string_view key, int value) {
    set(key, PrefValue(std::in_place_type<int>, value));
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    set(key, PrefValue(std::in_place_type<float>, value));
}

void PreferencesStore::setString(std::string_view key, std::string_view value) {
    set(key, PrefValue(std::in_place_type<std::string>, value));
}

std::vector<PreferencesStore::Entry> PreferencesStore::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) result.push_back({key, std::string(kindName(value)), valueText(value)});
    return result;
}

std::int64_t PreferencesStore::fileChanges() const {
    return file_ ? file_->changes() : 0;
}

void PreferencesStore::set(std::string_view key, PrefValue value) {
    auto found = values_.find(key);
    // A key in unsaved_ is not skipped even for an equal value, so setting it again retries the
    // failed write.
    if (found != values_.end() && sameValue(found->second, value) && !unsaved_.contains(key)) return;
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    if (!file_) return;
    if (batches_ > 0) {
        // Only the key is held: one set to 5 and then to 7 in a batch is written once, as 7.
        held_.insert(found->first);
        return;
    }
    persist({found->first});
}

// A failed write keeps its values in memory and marks the keys unsaved; the
// next write of any key tries the unsaved ones again, in the same
// transaction. The error is logged once when writing starts to fail, not for
// every write while it keeps failing.
bool PreferencesStore::persist(KeySet keys) {
    // Taken before unsaved_ changes below, to tell the first failure from later ones and a
    // recovery from an ordinary write.
    const bool wasFailing = !unsaved_.empty();
    keys.insert(unsaved_.begin(), unsaved_.end());
    std::string error;
    if (!write(keys, error)) {
        if (!wasFailing) log::error("{}; values stay in memory and each change tries again", error);
        unsaved_.merge(keys);
        return false;
    }
    unsaved_.clear();
    if (wasFailing) log::info("{}: writes reach the profile again", path_);
    if (written_) written_();
    return true;
}

bool PreferencesStore::write(const KeySet& keys, std::string& error) {
    std::vector<PrefsFile::Row> rows;
    rows.reserve(keys.size());
    // The rows point into keys and values_ without copying, so neither may change until the file
    // write returns. at() finds each key because set() puts it in the map first and nothing here
    // erases entries.
    for (const std::string& key : keys) rows.emplace_back(key, &values_.at(key));
    try {
        file_->write(rows);
        return true;
    } catch (const PrefsFile::Error& e) {
        error = e.what();
        return false;
    }
}

// ---- batches ------------------------------------------------------------------------------

PreferencesStore::Batch::Batch(PreferencesStore& store) : store_(store), outermost_(store.batches_ == 0) {
    ++store_.batches_;
}

PreferencesStore::Batch::~Batch() {
    if (open_) commit();
}

bool PreferencesStore::Batch::commit() {
    if (!open_) return false;
    // Marked closed first, so a second commit() or the destructor cannot lower batches_ again.
    open_ = false;
    --store_.batches_;
    if (!outermost_ || !store_.file_) return false;
    KeySet held;
    // Empties held_ before the write; if that fails, persist() keeps the keys in unsaved_ instead.
    held.swap(store_.held_);
    // With nothing held no write is tried, not even for keys that failed earlier; the result is
    // true only when no such key is left.
    if (held.empty()) return store_.unsaved_.empty();
    return store_.persist(std::move(held));
}

}  // namespace engine
