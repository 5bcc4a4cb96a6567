/*
 * Builds the location prefix of data errors from whichever parts are filled in, and throws it with
 * the detail.
 */
#include "platform/data/Where.hpp"

#include "platform/data/DataError.hpp"

namespace engine {

std::string Where::describe(const std::string& detail) const {
    std::string out = file;
    // The first part follows the file after ": "; part() then switches to ", " for the rest.
    const char* sep = ": ";
    auto part = [&](const std::string& text) {
        out += sep;
        out += text;
        sep = ", ";
    };
    if (!entity.empty()) part("entity \"" + entity + "\"");
    if (!component.empty()) part("component " + component);
    if (!key.empty()) part("key \"" + key + "\"");
    if (!field.empty()) part("field \"" + field + "\"");
    return out + ": " + detail;
}

void Where::fail(const std::string& detail) const { throw DataError(describe(detail)); }

}  // namespace engine
