#include "platform/ui/TtfFont.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/services/Log.hpp"

namespace engine {

namespace {

// SDL2_ttf counts its initialisations, so every open font can hold one.
class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {
        if (!ok_) log::warn("The font library did not start: {}", TTF_GetError());
    }
    ~TtfSession() {
        if (ok_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// Declared in this order so that the face closes before the session ends.
struct TtfFont::Handle {
    TtfSession session;
    TTF_Font* font = nullptr;
    ~Handle() {
        if (font) TTF_CloseFont(font);
    }
};

std::string TtfFont::libraryVersion() {
    const SDL_version* v = TTF_Linked_Version();
    return std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
}

std::unique_ptr<TtfFont> TtfFont::open(const std::filesystem::path& file, int pixelSize) {
    auto handle = std::make_unique<Handle>();
    if (!handle->session.ok()) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log::warn("Font file {} not found", file.string());
        return nullptr;
    }
    // At 72 dots per inch a point is a pixel.
    handle->font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!handle->font) {
        log::warn("Font file {} could not be opened: {}", file.string(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(handle->font, TTF_HINTING_LIGHT);
    return std::unique_ptr<TtfFont>(new TtfFont(std::move(handle), pixelSize));
}

TtfFont::TtfFont(std::unique_ptr<Handle> handle, int pixelSize) : handle_(std::move(handle)), pixelSize_(pixelSize) {}

TtfFont::~TtfFont() = default;

int TtfFont::height() const { return TTF_FontHeight(handle_->font); }
int TtfFont::ascent() const { return TTF_FontAscent(handle_->font); }
int TtfFont::lineSkip() const { return TTF_FontLineSkip(handle_->font); }

bool TtfFont::hasGlyph(char32_t ch) const { return TTF_GlyphIsProvided32(handle_->font, ch) != 0; }

TtfFont::Metrics TtfFont::metrics(char32_t ch) const {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(handle_->font, ch, &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
    return {minX, advance};
}

int TtfFont::kerning(char32_t previous, char32_t ch) const {
    return TTF_GetFontKerningSizeGlyphs32(handle_->font, previous, ch);
}

Image TtfFont::render(char32_t ch) const {
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr rendered(TTF_RenderGlyph32_Blended(handle_->font, ch, white));
    if (!rendered) return {};
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                    rows + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(rgba->w) * 4);
    return image;
}

}  // namespace engine
