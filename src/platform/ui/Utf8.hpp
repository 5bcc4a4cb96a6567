#pragma once
// UTF-8 to code points, for laying text out glyph by glyph. Broken bytes
// become U+FFFD rather than stopping the text.
#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
