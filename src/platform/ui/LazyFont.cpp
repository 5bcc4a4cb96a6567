/*
 * Opens the font file at most once, marking the attempt before making it, so a failure is reported
 * once and later calls return nullptr.
 */
#include "platform/ui/LazyFont.hpp"

#include <utility>

namespace engine {

// Counts as tried even when null, since there is no file to open.
LazyFont::LazyFont(std::unique_ptr<TtfFont> open)
    : font_(std::move(open)), pixelSize_(font_ ? font_->pixelSize() : 0), tried_(true) {}

LazyFont::LazyFont(std::filesystem::path file, int pixelSize, std::function<void()> missing)
    : file_(std::move(file)), pixelSize_(pixelSize), missing_(std::move(missing)) {}

TtfFont* LazyFont::get() {
    if (font_ || tried_) return font_.get();
    tried_ = true;
    font_ = TtfFont::open(file_, pixelSize_);
    if (!font_ && missing_) missing_();
    return font_.get();
}

}  // namespace engine
