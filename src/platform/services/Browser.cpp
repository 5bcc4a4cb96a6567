/*
 * An address has to pass the check before it is recorded and given to the opener.
 */
#include "platform/services/Browser.hpp"

#include <algorithm>
#include <cctype>

#include "platform/services/Log.hpp"

namespace engine {

bool Browser::isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // Meaningful only when the scheme matched, which is why hasHost tests scheme first.
    const size_t hostStart = url.find("//") + 2;
    const bool hasHost = scheme && hostStart < url.size() && url[hostStart] != '/';
    // Control characters and spaces never belong in an address handed to another program.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    return scheme && hasHost && clean;
}

bool Browser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log::warn("Refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // Recorded before the opener runs, so the list includes addresses it fails on. With no opener
    // set, the call still returns true.
    opened_.push_back(url);
    log::info("Opening {} in the browser", url);
    if (opener_ && !opener_(url)) {
        log::warn("The browser could not open {}", url);
        return false;
    }
    return true;
}

}  // namespace engine
