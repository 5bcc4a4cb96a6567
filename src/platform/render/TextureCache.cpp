#include "platform/render/TextureCache.hpp"

#include "platform/render/TextureRecipes.hpp"
#include "platform/services/Log.hpp"

namespace engine {

TextureId TextureCache::find(std::string_view name) {
    if (name.empty()) return kNoTexture;
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    if (unknown_.contains(name)) return kNoTexture;
    std::optional<Image> made = makeProceduralTexture(name);
    if (!made) {
        log::warn("No texture named \"{}\"; drawing without it", name);
        unknown_.emplace(name);
        return kNoTexture;
    }
    return add(std::string(name), std::move(*made));
}

TextureId TextureCache::add(std::string name, Image image) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        replace(it->second, std::move(image));
        return it->second;
    }
    const Color mean = image.meanColor();
    entries_.push_back({name, std::move(image), mean, 1});
    const auto id = static_cast<TextureId>(entries_.size());
    unknown_.erase(name);
    byName_.emplace(std::move(name), id);
    return id;
}

void TextureCache::replace(TextureId id, Image image) {
    if (!entry(id)) return;
    Entry& e = entries_[id - 1];
    e.mean = image.meanColor();
    e.image = std::move(image);
    ++e.version;
}

const TextureCache::Entry* TextureCache::entry(TextureId id) const {
    if (id == kNoTexture || id > entries_.size()) return nullptr;
    return &entries_[id - 1];
}

const Image* TextureCache::image(TextureId id) const {
    const Entry* e = entry(id);
    return e ? &e->image : nullptr;
}

uint32_t TextureCache::version(TextureId id) const {
    const Entry* e = entry(id);
    return e ? e->version : 0;
}

Color TextureCache::meanColor(TextureId id) const {
    const Entry* e = entry(id);
    return e ? e->mean : Color{1, 1, 1, 1};
}

const std::string& TextureCache::name(TextureId id) const {
    static const std::string none;
    const Entry* e = entry(id);
    return e ? e->name : none;
}

}  // namespace engine
