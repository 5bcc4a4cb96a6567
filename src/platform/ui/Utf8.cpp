/*
 * Decodes UTF-8 one sequence at a time; a failed sequence yields one replacement character and
 * moves on a single byte.
 */
#include "platform/ui/Utf8.hpp"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kBroken = 0xFFFD;

// The length of a sequence from its first byte; 0 for a byte that cannot start one.
int sequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each pass uses at least one byte and adds one code point, so the byte count is enough.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const int n = sequenceLength(lead);
        if (n == 0 || i + static_cast<size_t>(n) > text.size()) {
            out.push_back(kBroken);
            ++i;
            continue;
        }
        // The shift drops the length bits: for E2 82 AC, n is 3, the mask 0x0F leaves 2, and the
        // loop builds 0x82, then 0x20AC.
        char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const auto b = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kBroken);
            // Skipping only the lead byte keeps what follows: C3 then "A" gives U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

}  // namespace engine
