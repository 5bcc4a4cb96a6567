#pragma once
// A font file at one pixel size, opened the first time something asks for
// it. An atlas read back whole from its kept file draws all its glyphs
// without the font; opening the file (and the font library's work on it)
// is then spent only on what the atlas lacks.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/ui/TtfFont.hpp"

namespace engine {

class LazyFont {
public:
    // A font already open (nullptr: none, and none will be opened).
    LazyFont(std::unique_ptr<TtfFont> open);  // NOLINT: an open font is a font at hand
    // The file, opened when first asked for; `missing` is called once if it
    // cannot be, at the moment it was needed.
    LazyFont(std::filesystem::path file, int pixelSize, std::function<void()> missing = {});

    int pixelSize() const { return pixelSize_; }
    // The font, opened now if it was not yet; nullptr when it cannot be
    // (asked again, it is not tried again).
    TtfFont* get();
    bool opened() const { return font_ != nullptr; }

private:
    std::unique_ptr<TtfFont> font_;
    std::filesystem::path file_;
    int pixelSize_ = 0;
    std::function<void()> missing_;
    bool tried_ = false;
};

}  // namespace engine
