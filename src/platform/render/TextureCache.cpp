#include "platform/render/TextureCache.hpp"

#include <cstring>

#include "platform/render/TextureRecipes.hpp"
#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"

namespace engine {

namespace {

// A kept texture: its width and height (32 bits each), then its RGBA rows.
std::string packed(const Image& image) {
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height())};
    std::string out(reinterpret_cast<const char*>(size), sizeof size);
    out.append(reinterpret_cast<const char*>(image.data()),
               static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * sizeof(Rgba8));
    return out;
}

// The image takes the bytes over, its pixels where they were read.
std::optional<Image> unpacked(KeptBytes bytes) {
    std::uint32_t size[2] = {0, 0};
    if (bytes.size() < sizeof size) return std::nullopt;
    std::memcpy(size, bytes.data(), sizeof size);
    constexpr std::uint32_t kLargest = 4096;
    if (size[0] == 0 || size[1] == 0 || size[0] > kLargest || size[1] > kLargest) return std::nullopt;
    const std::size_t pixels = static_cast<std::size_t>(size[0]) * size[1] * sizeof(Rgba8);
    if (bytes.size() != sizeof size + pixels) return std::nullopt;
    return Image(static_cast<int>(size[0]), static_cast<int>(size[1]), std::move(bytes).release(), sizeof size);
}

}  // namespace

void TextureCache::keepPaintedIn(std::filesystem::path folder) {
    // A program that cannot tell which build it is keeps nothing: another
    // build's textures could pass for its own.
    program_ = folder.empty() ? 0 : programIdentity();
    keptIn_ = program_ != 0 ? std::move(folder) : std::filesystem::path();
}

std::optional<Image> TextureCache::paint(std::string_view name) const {
    if (keptIn_.empty() || !isProceduralTexture(name)) return makeProceduralTexture(name);
    const std::filesystem::path file = keptIn_ / (std::string(name) + ".rgba");
    const std::uint64_t key = keyOf(program_, name);
    if (auto kept = readKeptFile(file, key))
        if (auto image = unpacked(std::move(*kept))) return image;
    std::optional<Image> made = makeProceduralTexture(name);
    if (made && !writeKeptFile(file, key, packed(*made)))
        log::info("Could not keep the painted texture \"{}\" in {}", name, keptIn_.string());
    return made;
}

TextureId TextureCache::find(std::string_view name) {
    if (name.empty()) return kNoTexture;
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    if (unknown_.contains(name)) return kNoTexture;
    std::optional<Image> made = paint(name);
    if (!made) {
        log::warn("No texture named \"{}\"; drawing without it", name);
        unknown_.emplace(name);
        return kNoTexture;
    }
    return add(std::string(name), std::move(*made));
}

TextureId TextureCache::add(std::string name, Image image) {
    return add(std::move(name), std::make_shared<const Image>(std::move(image)));
}

void TextureCache::replace(TextureId id, Image image) {
    if (entry(id)) replace(id, std::make_shared<const Image>(std::move(image)));
}

TextureId TextureCache::add(std::string name, std::shared_ptr<const Image> image) {
    if (!image) image = std::make_shared<const Image>();
    if (auto it = byName_.find(name); it != byName_.end()) {
        replace(it->second, std::move(image));
        return it->second;
    }
    entries_.push_back({name, std::move(image), std::nullopt, 1});
    const auto id = static_cast<TextureId>(entries_.size());
    unknown_.erase(name);
    byName_.emplace(std::move(name), id);
    return id;
}

void TextureCache::replace(TextureId id, std::shared_ptr<const Image> image) {
    if (!entry(id)) return;
    Entry& e = entries_[id - 1];
    e.mean.reset();
    e.image = image ? std::move(image) : std::make_shared<const Image>();
    ++e.version;
}

const TextureCache::Entry* TextureCache::entry(TextureId id) const {
    if (id == kNoTexture || id > entries_.size()) return nullptr;
    return &entries_[id - 1];
}

const Image* TextureCache::image(TextureId id) const {
    const Entry* e = entry(id);
    return e ? e->image.get() : nullptr;
}

uint32_t TextureCache::version(TextureId id) const {
    const Entry* e = entry(id);
    return e ? e->version : 0;
}

Color TextureCache::meanColor(TextureId id) const {
    const Entry* e = entry(id);
    if (!e) return Color{1, 1, 1, 1};
    if (!e->mean) e->mean = e->image->meanColor();
    return *e->mean;
}

const std::string& TextureCache::name(TextureId id) const {
    static const std::string none;
    const Entry* e = entry(id);
    return e ? e->name : none;
}

}  // namespace engine
