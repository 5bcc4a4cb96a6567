#pragma once
// How one preference is laid out as a row of the prefs table:
//   prefs(key TEXT PRIMARY KEY, kind TEXT, int_value, float_value, text_value)
// kind is "int", "float" or "string", and only the matching value column is set.
// The value columns carry no type so SQLite keeps each value exactly as bound:
// a REAL column stores whole numbers as integers and so loses the sign of -0.0.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/PrefValue.hpp"

struct sqlite3_stmt;

namespace engine {

inline constexpr std::array<std::string_view, 5> kPrefColumns{"key", "kind", "int_value", "float_value", "text_value"};

inline constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, int_value, float_value, text_value)";
inline constexpr const char* kSelectAllSql = "SELECT key, kind, int_value, float_value, text_value FROM prefs";
// Parameters ?1 to ?5 in the order of kPrefColumns.
inline constexpr const char* kUpsertSql =
    "INSERT OR REPLACE INTO prefs(key, kind, int_value, float_value, text_value) VALUES(?1, ?2, ?3, ?4, ?5)";

// Position of a column in kPrefColumns, or -1.
int prefColumnIndex(std::string_view name);

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// Binds every parameter of kUpsertSql. The key's characters must stay alive
// until the statement has been stepped.
void bindPrefRow(sqlite3_stmt* statement, std::string_view key, const PrefValue& value);

// A row of kSelectAllSql, or nothing when its key, kind or value cannot be
// used (a value that does not fit the kind, an unknown kind).
std::optional<PrefEntry> decodePrefRow(sqlite3_stmt* row);

// Column text, empty for NULL. Keeps embedded NUL characters.
std::string columnText(sqlite3_stmt* row, int column);

}  // namespace engine
