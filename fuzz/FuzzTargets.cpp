/*
 * Runs one input of raw bytes through a parser or store of the game. Scene and template inputs
 * become in-memory data files, joined by the game templates they name, and go to the catalog
 * loader; sound banks and recordings are parsed straight from the text. A row input is bound to
 * SQL columns, stored, decoded, written back and compared. The parsers' own data errors are
 * swallowed, while other exceptions escape to the caller. The template list and the SQLite
 * connection outlive a single input, so the row table must be emptied before each use.
 */
#include "FuzzTargets.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "app/Components.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/data/DataError.hpp"
#include "platform/input/InputRecording.hpp"
#include "platform/input/InputState.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PrefRow.hpp"

#ifndef QUIMBLY_DATA_DIR
#define QUIMBLY_DATA_DIR "data"
#endif

namespace quimbly::fuzz {
namespace {

// The explicit length keeps zero bytes inside the input, where a plain C string would end early.
std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The game's own templates, read once; the components registered once.
const std::vector<engine::DataFile>& gameTemplates() {
    static const std::vector<engine::DataFile> files = [] {
        registerComponents();
        std::vector<engine::DataFile> kept;
        for (engine::DataFile& f : engine::readDataFiles(QUIMBLY_DATA_DIR))
            if (f.path.rfind("templates/", 0) == 0) kept.push_back(std::move(f));
        return kept;
    }();
    return files;
}

// The game's templates that `text` names ("#templates/<path>"), and those they
// name in turn: compiling every template for every input would make each run
// a hundred times slower.
std::vector<engine::DataFile> templatesNamedIn(const std::string& text) {
    std::vector<engine::DataFile> chosen;
    std::vector<std::string> waiting{text};
    std::set<std::string> taken;
    // A worklist rather than recursion: each chosen template's text is scanned in turn, until no
    // text is left to scan.
    while (!waiting.empty()) {
        const std::string from = std::move(waiting.back());
        waiting.pop_back();
        for (size_t at = from.find("#templates/"); at != std::string::npos; at = from.find("#templates/", at + 1)) {
            const size_t end = from.find('"', at);
            // Without a closing quote here, no later reference in this text can be closed either,
            // so the scan of it ends.
            if (end == std::string::npos) break;
            // Skips the '#' and stops before the quote: "#templates/a/b" becomes
            // templates/a/b.json, the form of the paths in the list.
            const std::string path = from.substr(at + 1, end - at - 1) + ".json";
            // Paths already seen are skipped, which also ends the loop when templates name each
            // other in a circle.
            if (!taken.insert(path).second) continue;
            for (const engine::DataFile& f : gameTemplates())
                if (f.path == path) {
                    // Copied, not moved, because the cached list must stay whole for the next
                    // input.
                    chosen.push_back(f);
                    waiting.push_back(f.text);
                }
        }
    }
    return chosen;
}

void loadCatalog(std::vector<engine::DataFile> files) {
    static engine::log::Capture quiet;
    try {
        engine::DataCatalog::fromFiles("data", files);
    } catch (const engine::DataError&) {
        // the game's own report of bad data
    }
}

}  // namespace

void sceneData(const uint8_t* data, size_t size) {
    const std::string input = text(data, size);
    std::vector<engine::DataFile> files = templatesNamedIn(input);
    files.push_back({"scenes.json", R"({"scenes": ["Fuzz"]})"});
    files.push_back({"scenes/Fuzz.json", input});
    loadCatalog(std::move(files));
}

void templateFile(const uint8_t* data, size_t size) {
    const std::string input = text(data, size);
    std::vector<engine::DataFile> files = templatesNamedIn(input);
    files.push_back({"scenes.json", R"({"scenes": ["Fuzz"]})"});
    // A fixed scene whose one entity refers to the input, so the template is reached through a
    // reference; the reference omits the .json that the file's path carries.
    files.push_back({"scenes/Fuzz.json", R"({"entities": [{"name": "Fuzzed", "template": "#templates/fuzz/input"}]})"});
    files.push_back({"templates/fuzz/input.json", input});
    loadCatalog(std::move(files));
}

void audioBank(const uint8_t* data, size_t size) {
    try {
        engine::audio::SoundBank::parse(text(data, size), "audio/bank.json");
    } catch (const engine::DataError&) {
    }
}

void recording(const uint8_t* data, size_t size) {
    try {
        // Parsing finishes before the first event is applied, so a rejected recording never
        // touches the input state.
        const engine::InputRecording r = engine::InputRecording::parse(text(data, size), "run.json");
        engine::InputState input;
        for (const engine::RecordedFrame& frame : r.frames) {
            input.beginFrame();
            for (const engine::InputEvent& e : frame.events) input.apply(e);
        }
    } catch (const engine::InputRecordingError&) {
    }
}

namespace {

// One connection in memory holding the profile's table.
struct RowTable {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* select = nullptr;
    RowTable() {
        // The order matters: SQLite resolves table names while preparing, so the table has to
        // exist before both statements. The chain stops at the first failure.
        if (sqlite3_open(":memory:", &db) != SQLITE_OK || sqlite3_exec(db, engine::kCreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, engine::kUpsertSql, -1, &insert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, engine::kSelectAllSql, -1, &select, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot set up the row table");
    }
    // Deletes the rows but keeps the table, so both prepared statements remain usable.
    void clear() { sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr); }
};

// Reads the input as five column values: a type byte, then a length byte and
// that many bytes of value.
void bindColumn(sqlite3_stmt* s, int column, const uint8_t*& at, const uint8_t* end) {
    // Used-up input still binds null, since a reset statement would otherwise keep the value bound
    // for the previous input.
    if (at >= end) return (void)sqlite3_bind_null(s, column);
    const int type = *at++ % 5;
    size_t length = 0;
    if (at < end) {
        length = *at++;
        // Clamped to what remains: a length byte of 200 with 3 bytes left gives 3.
        length = std::min<size_t>(length, static_cast<size_t>(end - at));
    }
    const uint8_t* value = at;
    at += length;
    uint8_t raw[8] = {};
    // Numbers take at most 8 bytes, zero-filled when shorter; a longer value is still skipped
    // whole. Bytes 11, 2, 65, 66 choose type 11 % 5 = 1, an integer, which is 16961 on a
    // little-endian machine.
    std::memcpy(raw, value, std::min<size_t>(length, 8));
    switch (type) {
        case 0: sqlite3_bind_null(s, column); break;
        case 1: { int64_t i; std::memcpy(&i, raw, 8); sqlite3_bind_int64(s, column, i); break; }
        case 2: { double d; std::memcpy(&d, raw, 8); sqlite3_bind_double(s, column, d); break; }
        case 3: sqlite3_bind_text64(s, column, reinterpret_cast<const char*>(value), length, SQLITE_TRANSIENT, SQLITE_UTF8); break;
        default: sqlite3_bind_blob64(s, column, value, length, SQLITE_TRANSIENT); break;
    }
}

bool sameValue(const engine::PrefValue& a, const engine::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        // Any two NaNs match, though == would call them different; other floats must agree bit for
        // bit, so 0 and -0 differ.
        return (std::isnan(*f) && std::isnan(g)) || std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

}  // namespace

void storeRow(const uint8_t* data, size_t size) {
    static RowTable table;
    table.clear();
    const uint8_t* at = data;
    const uint8_t* end = data + size;
    for (int column = 1; column <= 5; ++column) bindColumn(table.insert, column, at, end);
    // The result is not checked: if the table refuses the row, the select below finds nothing and
    // the function returns early.
    sqlite3_step(table.insert);
    sqlite3_reset(table.insert);
    std::optional<engine::PrefEntry> decoded;
    // Decoded before the reset, because the statement's column values are only valid while it
    // stands on the row.
    if (sqlite3_step(table.select) == SQLITE_ROW) decoded = engine::decodePrefRow(table.select);
    sqlite3_reset(table.select);
    if (!decoded) return;
    // A value read from a row is written back and read again unchanged.
    table.clear();
    engine::bindPrefRow(table.insert, decoded->key, decoded->value);
    sqlite3_step(table.insert);
    sqlite3_reset(table.insert);
    std::optional<engine::PrefEntry> again;
    if (sqlite3_step(table.select) == SQLITE_ROW) again = engine::decodePrefRow(table.select);
    sqlite3_reset(table.select);
    // Thrown as a logic_error, which nothing here catches, so a mismatch reaches the caller as a
    // finding.
    if (!again || again->key != decoded->key || !sameValue(again->value, decoded->value))
        throw std::logic_error("a profile row does not read back as it was written");
}

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"scene_data", sceneData}, {"template", templateFile}, {"audio_bank", audioBank},
        {"recording", recording},  {"store_rows", storeRow},
    };
    return all;
}

}  // namespace quimbly::fuzz
