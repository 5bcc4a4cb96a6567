#pragma once
// Textures by name. A procedural texture is painted on first use and kept;
// other images (text, icons) are added by whoever makes them. Drawing refers
// to textures by id; the backend uploads an image again when its version
// changes.
//
// Painting a texture costs far more than drawing with it, and comes out the
// same every time for the same program: given a folder (keepPaintedIn),
// painted textures are kept there between launches and read back
// (KeptFile.hpp). The ones the first frame drew are listed there too, and
// the next start reads them back on another thread while the game loads.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Image.hpp"

namespace engine {

using TextureId = uint32_t;
constexpr TextureId kNoTexture = 0;

class TextureCache {
public:
    // The id of a name, the same one on every call. Unknown names give
    // kNoTexture (and one warning each), so the shape draws untextured.
    TextureId find(std::string_view name);
    // Keeps painted textures in `folder` and reads them from there; an empty
    // path (the default) paints every texture at first use. The textures the
    // last start's first frame drew are read back at once, on another thread
    // where the build has them, ready for when this start asks for them.
    void keepPaintedIn(std::filesystem::path folder);
    // Called once the first frame is drawn (later calls do nothing): the
    // kept textures it asked for are listed for the next start, and what was
    // read ahead and not asked for gives its memory back.
    void firstFrameDrawn();
    // Adds an image under a name, or replaces the one there (same id).
    TextureId add(std::string name, Image image);
    void replace(TextureId id, Image image);
    // The same for an image its maker keeps drawing into (a glyph atlas): the
    // cache holds it with the maker instead of a copy of its own. The maker
    // calls replace again after a change, so that the version moves on.
    TextureId add(std::string name, std::shared_ptr<const Image> image);
    void replace(TextureId id, std::shared_ptr<const Image> image);

    // nullptr for kNoTexture or an id that was never given out.
    const Image* image(TextureId id) const;
    uint32_t version(TextureId id) const;
    Color meanColor(TextureId id) const;
    const std::string& name(TextureId id) const;
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const Image> image;  // never null
        mutable std::optional<Color> mean;  // worked out when first asked for (text never asks)
        uint32_t version = 0;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // What was read ahead, by name: the image, or nothing where the kept
    // file was missing or did not read back whole (it is painted again).
    using ReadAhead = std::unordered_map<std::string, std::optional<Image>, NameHash, std::equal_to<>>;
    const Entry* entry(TextureId id) const;
    std::optional<Image> paint(std::string_view name);
    std::filesystem::path firstFrameList() const { return keptIn_ / "first-frame"; }

    std::filesystem::path keptIn_;
    std::uint64_t program_ = 0;
    std::future<ReadAhead> readingAhead_;
    ReadAhead readAhead_;
    std::string firstFrameRead_;                  // the list as the last start left it
    std::vector<std::string> keptBeforeFirstFrame_;
    bool firstFrameShown_ = false;
    std::vector<Entry> entries_;  // id - 1
    std::unordered_map<std::string, TextureId, NameHash, std::equal_to<>> byName_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> unknown_;
};

}  // namespace engine
