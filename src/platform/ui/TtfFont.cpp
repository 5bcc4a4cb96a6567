/*
 * Loads SDL2_ttf on first need and wraps one opened face. Every call goes through the table that
 * ttf() returns, which is filled once per process. Opening a font first takes a session, which
 * initialises the library, and then the face; both live in the Handle and are released together. A
 * failure at any step is logged and yields no font, so the member functions can use the handle
 * without checking it.
 */
#include "platform/ui/TtfFont.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/services/Log.hpp"

namespace engine {

namespace {

// The font library's calls, found when the first font is opened. A start
// whose glyphs were all kept (GlyphAtlas) opens no font, and so never loads
// the library nor the eight it needs in turn: a few milliseconds of every
// start. The browser build links it in.
struct TtfCalls {
    // decltype takes only the signature from the SDL2_ttf header, so naming a function here does
    // not make the program link against it.
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontHinting) setFontHinting = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;
    decltype(&TTF_FontAscent) fontAscent = nullptr;
    decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&TTF_GlyphIsProvided32) glyphIsProvided = nullptr;
    decltype(&TTF_GlyphMetrics32) glyphMetrics = nullptr;
    decltype(&TTF_GetFontKerningSizeGlyphs32) kerning = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) renderGlyph = nullptr;
    std::string missing;  // why the library cannot be used; empty when it can
};

#ifdef __EMSCRIPTEN__
TtfCalls loadTtf() {
    // Filled by position, so this order must match the fields of TtfCalls. The last, empty value
    // leaves `missing` empty, which marks the library as usable.
    return {&TTF_Init, &TTF_Quit, &TTF_OpenFont, &TTF_CloseFont, &TTF_SetFontHinting, &TTF_FontHeight,
            &TTF_FontAscent, &TTF_FontLineSkip, &TTF_GlyphIsProvided32, &TTF_GlyphMetrics32,
            &TTF_GetFontKerningSizeGlyphs32, &TTF_RenderGlyph32_Blended, {}};
}
#else
constexpr const char* kTtfLibrary = "libSDL2_ttf-2.0.so.0";

// F is deduced from the field, so the address is cast to that field's own type. Only the first
// missing name is recorded; later lookups still run and may leave more null pointers, which is why
// `missing` has to be checked before any call.
template <class F>
void find(void* library, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out && missing.empty()) missing = std::string(kTtfLibrary) + " has no " + name;
}

TtfCalls loadTtf() {
    TtfCalls calls;
    // Kept loaded for the rest of the process, as a linked library would be.
    void* library = SDL_LoadObject(kTtfLibrary);
    if (!library) {
        // Copied into the string at once, since SDL's error text can be overwritten by a later
        // error.
        calls.missing = SDL_GetError();
        return calls;
    }
    find(library, "TTF_Init", calls.init, calls.missing);
    find(library, "TTF_Quit", calls.quit, calls.missing);
    find(library, "TTF_OpenFont", calls.openFont, calls.missing);
    find(library, "TTF_CloseFont", calls.closeFont, calls.missing);
    find(library, "TTF_SetFontHinting", calls.setFontHinting, calls.missing);
    find(library, "TTF_FontHeight", calls.fontHeight, calls.missing);
    find(library, "TTF_FontAscent", calls.fontAscent, calls.missing);
    find(library, "TTF_FontLineSkip", calls.fontLineSkip, calls.missing);
    find(library, "TTF_GlyphIsProvided32", calls.glyphIsProvided, calls.missing);
    find(library, "TTF_GlyphMetrics32", calls.glyphMetrics, calls.missing);
    find(library, "TTF_GetFontKerningSizeGlyphs32", calls.kerning, calls.missing);
    find(library, "TTF_RenderGlyph32_Blended", calls.renderGlyph, calls.missing);
    return calls;
}
#endif

const TtfCalls& ttf() {
    // Initialised on the first call, and once even if several threads arrive together. A failed
    // load is kept too: later fonts get the same message and no new attempt is made.
    static const TtfCalls calls = loadTtf();
    return calls;
}

// SDL2_ttf counts its initialisations, so every open font can hold one.
class TtfSession {
public:
    TtfSession() {
        // With something missing, init itself may be a null pointer, so it must not be called.
        if (!ttf().missing.empty()) {
            log::warn("The font library did not start: {}", ttf().missing);
            return;
        }
        ok_ = ttf().init() == 0;
        if (!ok_) log::warn("The font library did not start: {}", SDL_GetError());
    }
    ~TtfSession() {
        // Only a successful init is paired with a quit, which keeps the library's count balanced.
        if (ok_) ttf().quit();
    }
    // A copy would call quit a second time for a single init.
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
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
    // A destructor's body runs before the members are destroyed, so the face closes while the
    // session still holds the library. The font is null when opening stopped early.
    ~Handle() {
        if (font) ttf().closeFont(font);
    }
};

std::string TtfFont::libraryVersion() {
    return std::to_string(SDL_TTF_MAJOR_VERSION) + "." + std::to_string(SDL_TTF_MINOR_VERSION) + "." +
           std::to_string(SDL_TTF_PATCHLEVEL);
}

std::unique_ptr<TtfFont> TtfFont::open(const std::filesystem::path& file, int pixelSize) {
    // Every early return below destroys the handle, which ends the session and closes the face if
    // there is one.
    auto handle = std::make_unique<Handle>();
    if (!handle->session.ok()) return nullptr;
    std::error_code ec;
    // The error_code overload reports a path that cannot be examined as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        log::warn("Font file {} not found", file.string());
        return nullptr;
    }
    // At 72 dots per inch a point is a pixel.
    handle->font = ttf().openFont(file.string().c_str(), pixelSize);
    if (!handle->font) {
        log::warn("Font file {} could not be opened: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    // Set before the font is handed out, so that all its metrics and images come from the same
    // hinting. Light hinting fits glyphs to the pixel grid vertically and leaves their widths
    // nearly alone.
    ttf().setFontHinting(handle->font, TTF_HINTING_LIGHT);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<TtfFont>(new TtfFont(std::move(handle), pixelSize));
}

TtfFont::TtfFont(std::unique_ptr<Handle> handle, int pixelSize) : handle_(std::move(handle)), pixelSize_(pixelSize) {}

// Defined here because unique_ptr needs the complete Handle to delete it, and the header only
// declares it.
TtfFont::~TtfFont() = default;

int TtfFont::height() const { return ttf().fontHeight(handle_->font); }
int TtfFont::ascent() const { return ttf().fontAscent(handle_->font); }
int TtfFont::lineSkip() const { return ttf().fontLineSkip(handle_->font); }

bool TtfFont::hasGlyph(char32_t ch) const { return ttf().glyphIsProvided(handle_->font, ch) != 0; }

TtfFont::Metrics TtfFont::metrics(char32_t ch) const {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A glyph that cannot be measured gives zeros, so it does not move the pen.
    if (ttf().glyphMetrics(handle_->font, ch, &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
    return {minX, advance};
}

int TtfFont::kerning(char32_t previous, char32_t ch) const {
    return ttf().kerning(handle_->font, previous, ch);
}

Image TtfFont::render(char32_t ch) const {
    const SDL_Color white{255, 255, 255, 255};
    // White lets the colour given to the quad decide how the glyph looks.
    SurfacePtr rendered(ttf().renderGlyph(handle_->font, ch, white));
    if (!rendered) return {};
    // RGBA32 means the bytes lie in the order R, G, B, A whatever the machine's byte order.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface row may be padded: 5 pixels take 20 bytes, but the pitch
    // can be larger. The image offset counts pixels, the surface offset bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                    rows + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(rgba->w) * 4);
    return image;
}

}  // namespace engine
