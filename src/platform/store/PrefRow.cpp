#include "platform/store/PrefRow.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

enum Parameter { kKey = 1, kKind, kInt, kFloat, kText };

// SQLite keeps the characters of a SQLITE_STATIC binding without copying;
// an empty view may have no characters at all, and a null pointer would bind NULL.
void bindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
    sqlite3_bind_text64(statement, parameter, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

struct BindValue {
    sqlite3_stmt* statement;
    void operator()(int value) const { sqlite3_bind_int64(statement, kInt, value); }
    // Every float is exactly a double, so the REAL holds the very value
    // written. SQLite stores a NaN as NULL; decodeFloat reads that back as NaN.
    void operator()(float value) const { sqlite3_bind_double(statement, kFloat, static_cast<double>(value)); }
    void operator()(const std::string& value) const { bindText(statement, kText, value); }
};

std::optional<PrefValue> decodeInt(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, kInt - 1) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(row, kInt - 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(std::in_place_type<int>, static_cast<int>(value));
}

std::optional<PrefValue> decodeFloat(sqlite3_stmt* row) {
    const int type = sqlite3_column_type(row, kFloat - 1);
    if (type == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
    const double value = sqlite3_column_double(row, kFloat - 1);
    // Converting a double beyond the float range is undefined, not infinite.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return PrefValue(static_cast<float>(value));
}

std::optional<PrefValue> decodeString(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, kText - 1) != SQLITE_TEXT) return std::nullopt;
    return PrefValue(columnText(row, kText - 1));
}

}  // namespace

int prefColumnIndex(std::string_view name) {
    const auto found = std::find(kPrefColumns.begin(), kPrefColumns.end(), name);
    return found == kPrefColumns.end() ? -1 : static_cast<int>(found - kPrefColumns.begin());
}

void bindPrefRow(sqlite3_stmt* statement, std::string_view key, const PrefValue& value) {
    for (int parameter = kInt; parameter <= kText; ++parameter) sqlite3_bind_null(statement, parameter);
    bindText(statement, kKey, key);
    bindText(statement, kKind, kindName(value));
    std::visit(BindValue{statement}, value);
}

std::optional<PrefEntry> decodePrefRow(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, kKey - 1) != SQLITE_TEXT) return std::nullopt;
    const std::string kind = columnText(row, kKind - 1);
    std::optional<PrefValue> value;
    if (kind == "int") value = decodeInt(row);
    else if (kind == "float") value = decodeFloat(row);
    else if (kind == "string") value = decodeString(row);
    if (!value) return std::nullopt;
    return PrefEntry{columnText(row, kKey - 1), std::move(*value)};
}

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

}  // namespace engine
