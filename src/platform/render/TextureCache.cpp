/*
 * Hands out ids for named images, painting a procedural one when `find` first meets its name and
 * keeping it on disk if a folder is set. `find` looks in `byName_`, then in `unknown_`, and then
 * calls `paint`, which tries what was read ahead, the kept file and the recipe in that order.
 * `keepPaintedIn` belongs before the first `find`, since textures already in memory are not looked
 * up again, and `firstFrameDrawn` closes the recording of names that the next start reads ahead.
 * Ids index `entries_`, which only grows, so an id stays good for the life of the cache.
 */
#include "platform/render/TextureCache.hpp"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/render/TextureRecipes.hpp"
#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/WorkerPool.hpp"

namespace engine {

namespace {

// A kept texture: its width and height (32 bits each), then its RGBA rows.
std::string packed(const Image& image) {
    // The two numbers go out in the machine's own byte order, and `unpacked` copies them back the
    // same way.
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
    // Checked before multiplying: with both sides at most 4096, the byte count below cannot
    // overflow.
    if (size[0] == 0 || size[1] == 0 || size[0] > kLargest || size[1] > kLargest) return std::nullopt;
    const std::size_t pixels = static_cast<std::size_t>(size[0]) * size[1] * sizeof(Rgba8);
    // The length must match exactly, neither short nor long: with four-byte pixels a 256 by 256
    // image is 8 + 262144 = 262152 bytes.
    if (bytes.size() != sizeof size + pixels) return std::nullopt;
    return Image(static_cast<int>(size[0]), static_cast<int>(size[1]), std::move(bytes).release(), sizeof size);
}

std::filesystem::path keptFile(const std::filesystem::path& folder, std::string_view name) {
    return folder / (std::string(name) + ".rgba");
}

std::optional<Image> readKept(const std::filesystem::path& folder, std::uint64_t program, std::string_view name) {
    if (auto kept = readKeptFile(keptFile(folder, name), keyOf(program, name))) return unpacked(std::move(*kept));
    return std::nullopt;
}

constexpr std::string_view kListName = "first-frame";

// The list: a texture's name a line. A line that names no texture is left out.
std::vector<std::string> unlisted(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        // A last line without a line break works too: for "ice", `find` gives npos, `end` becomes
        // 3, and the second `min` removes 3 characters rather than 4, which ends the loop.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (isProceduralTexture(line) && std::find(out.begin(), out.end(), line) == out.end()) out.emplace_back(line);
    }
    return out;
}

}  // namespace

void TextureCache::keepPaintedIn(std::filesystem::path folder) {
    // A program that cannot tell which build it is keeps nothing: another
    // build's textures could pass for its own.
    program_ = folder.empty() ? 0 : programIdentity();
    keptIn_ = program_ != 0 ? std::move(folder) : std::filesystem::path();
    readingAhead_ = {};  // waits for a thread still reading; what was deferred is never read
    readAhead_.clear();
    firstFrameRead_.clear();
    if (keptIn_.empty()) return;

    const auto list = readKeptFile(firstFrameList(), keyOf(program_, kListName));
    if (!list) return;
    firstFrameRead_ = std::string(list->view());
    std::vector<std::string> wanted = unlisted(firstFrameRead_);
    if (wanted.empty()) return;
    // The task gets copies of the folder, the program id and the names, and touches no member of
    // the cache. Its result comes back only through the future, so no lock is needed.
    readingAhead_ = std::async(WorkerPool::beside(),
                               [folder = keptIn_, program = program_, wanted = std::move(wanted)] {
                                   ReadAhead out;
                                   try {
                                       for (const std::string& name : wanted) out.emplace(name, readKept(folder, program, name));
                                   } catch (const std::exception&) {
                                       // Out of memory, say: what was not read ahead is read when asked for.
                                   }
                                   return out;
                               });
}

void TextureCache::firstFrameDrawn() {
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
    readingAhead_ = {};
    readAhead_.clear();
    if (keptIn_.empty()) return;
    // Written when it changed, empty too: a start should not read ahead
    // what the last first frame no longer drew.
    std::sort(keptBeforeFirstFrame_.begin(), keptBeforeFirstFrame_.end());
    // Sorted names make the text independent of the order of drawing: "stone" then "ice" gives
    // "ice", "stone", the same as the other way round, and an unchanged set is not written again.
    std::string list;
    for (const std::string& name : keptBeforeFirstFrame_) list += name + "\n";
    keptBeforeFirstFrame_.clear();
    if (list != firstFrameRead_ && !writeKeptFile(firstFrameList(), keyOf(program_, kListName), list))
        log::info("Could not keep the list of the first frame's textures in {}", keptIn_.string());
}

std::optional<Image> TextureCache::paint(std::string_view name) {
    if (keptIn_.empty() || !isProceduralTexture(name)) return makeProceduralTexture(name);
    // Noted before the file is looked for, so a texture that has to be painted this time is listed
    // as well. `find` keeps the result, so a name comes here once.
    if (!firstFrameShown_) keptBeforeFirstFrame_.emplace_back(name);
    // Waits for the reading to finish, whichever kept texture is asked for first. `get` leaves the
    // future invalid, so later calls go straight to the map.
    if (readingAhead_.valid()) readAhead_ = readingAhead_.get();
    std::optional<Image> kept;
    if (auto ahead = readAhead_.find(name); ahead != readAhead_.end()) {
        kept = std::move(ahead->second);  // nothing: read and found missing or damaged
        readAhead_.erase(ahead);
    } else {
        kept = readKept(keptIn_, program_, name);
    }
    if (kept) return kept;
    const std::filesystem::path file = keptFile(keptIn_, name);
    const std::uint64_t key = keyOf(program_, name);
    std::optional<Image> made = makeProceduralTexture(name);
    // A failed write costs only a repainting at a later start; the image is used either way.
    if (made && !writeKeptFile(file, key, packed(*made)))
        log::info("Could not keep the painted texture \"{}\" in {}", name, keptIn_.string());
    return made;
}

TextureId TextureCache::find(std::string_view name) {
    if (name.empty()) return kNoTexture;
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    // A name that failed once is neither tried nor warned about again, until `add` gives it an
    // image.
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
    // An empty image stands in for null, because `image` and `meanColor` follow the pointer
    // without a check.
    if (!image) image = std::make_shared<const Image>();
    if (auto it = byName_.find(name); it != byName_.end()) {
        replace(it->second, std::move(image));
        return it->second;
    }
    entries_.push_back({name, std::move(image), std::nullopt, 1});
    // Taken after the push, so the first entry gets id 1 and 0 remains free for `kNoTexture`.
    // Versions start at 1 in the same way, and `version` answers 0 for an id without an entry.
    const auto id = static_cast<TextureId>(entries_.size());
    unknown_.erase(name);
    byName_.emplace(std::move(name), id);
    return id;
}

void TextureCache::replace(TextureId id, std::shared_ptr<const Image> image) {
    if (!entry(id)) return;
    Entry& e = entries_[id - 1];
    // The mean belongs to the old pixels. This matters even when the same shared image comes back,
    // since its maker may have drawn into it.
    e.mean.reset();
    e.image = image ? std::move(image) : std::make_shared<const Image>();
    ++e.version;
}

const TextureCache::Entry* TextureCache::entry(TextureId id) const {
    if (id == kNoTexture || id > entries_.size()) return nullptr;
    // The pointer holds until the next new name is added, when the vector may move its entries.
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
    // Worked out once and stored in a mutable field, so a const call can write here; `replace`
    // clears it.
    if (!e->mean) e->mean = e->image->meanColor();
    return *e->mean;
}

const std::string& TextureCache::name(TextureId id) const {
    // Static, so that the reference returned for an unknown id outlives the call.
    static const std::string none;
    const Entry* e = entry(id);
    return e ? e->name : none;
}

}  // namespace engine
