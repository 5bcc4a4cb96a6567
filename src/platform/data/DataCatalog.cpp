/*
 * Answers scene and template lookups from contents that are either fully compiled or compiled as
 * they are asked for. With no loader_, contents_ holds the result of a full load, and scenes are
 * looked up there. With a loader_, scene names come from sceneFiles_, and scene() compiles a scene
 * on first request and keeps it in compiledScenes_. The choice falls in the load that takes a
 * mark: the mark must read back under a key made from the program's identity and the files,
 * otherwise everything is checked again and a new mark is written.
 */
#include "platform/data/DataCatalog.hpp"

#include <algorithm>

#include "platform/data/CatalogLoader.hpp"
#include "platform/services/KeptFile.hpp"

namespace engine {
namespace {

// "data" for ".../data" and ".../data/", so messages read "data/scenes/...".
std::string shownRootOf(const std::filesystem::path& dataDir) {
    std::filesystem::path p = dataDir.lexically_normal();
    if (!p.has_filename()) p = p.parent_path();
    const std::string name = p.filename().string();
    // A path such as "/" has no last name even after parent_path(), so it is shown as given.
    return name.empty() ? dataDir.string() : name;
}

// The key of a set of files as this program reads them.
uint64_t keyOfFiles(const std::vector<DataFile>& files) {
    // Starting from the program's identity gives another build another key for the same files. The
    // order of the files counts too, and readDataFiles sorts them by path.
    uint64_t key = programIdentity();
    for (const DataFile& f : files) {
        key = keyOf(key, f.path);
        // The zero byte ends the path and the size follows the text, so text cannot slide from one
        // into the other: path "ab" with text "c" feeds "ab", zero, "c1", while "a" with "bc"
        // feeds "a", zero, "bc2". The length 1 is given because a view made from "\0" alone would
        // be empty.
        key = keyOf(key, std::string_view("\0", 1));
        key = keyOf(key, f.text);
        key = keyOf(key, std::to_string(f.text.size()));
    }
    return key;
}

constexpr std::string_view kChecked = "checked in full";

}  // namespace

DataCatalog::DataCatalog(CatalogContents contents) : contents_(std::move(contents)) {}

DataCatalog::DataCatalog(std::vector<DataFile> files, const std::string& shownRoot, const std::filesystem::path& keptScenes,
                         uint64_t key)
    : files_(std::move(files)) {
    // The loader holds pointers to DataFile, so it is given the member files_, which lives as long
    // as the catalog, and not the parameter, already moved from.
    loader_ = std::make_unique<CatalogLoader>(shownRoot, files_);
    loader_->keepScenesIn(keptScenes, key);
    contents_ = loader_->loadOnDemand();
    sceneFiles_ = loader_->sceneFileNames();
}

// Defined here because unique_ptr must see the whole CatalogLoader to delete it, and the header
// only declares that class.
DataCatalog::~DataCatalog() = default;

std::unique_ptr<DataCatalog> DataCatalog::load(const std::filesystem::path& dataDir) {
    return fromFiles(shownRootOf(dataDir), readDataFiles(dataDir));
}

std::unique_ptr<DataCatalog> DataCatalog::load(const std::filesystem::path& dataDir, const std::filesystem::path& checkedMark) {
    // A program that cannot tell which build it is trusts no mark: another
    // build may check by other rules.
    if (checkedMark.empty() || programIdentity() == 0) return load(dataDir);
    std::vector<DataFile> files = readDataFiles(dataDir);
    const uint64_t key = keyOfFiles(files);
    const std::filesystem::path keptScenes = checkedMark.parent_path() / "scenes";
    if (const auto mark = readKeptFile(checkedMark, key); mark && mark->view() == kChecked)
        return std::unique_ptr<DataCatalog>(new DataCatalog(std::move(files), shownRootOf(dataDir), keptScenes, key));
    // Every file is checked, and the compiled scenes kept for the next start.
    CatalogLoader loader(shownRootOf(dataDir), files);
    // The same folder and key as the on-demand constructor gets, so a later start with unchanged
    // files looks for the scenes where this one keeps them. This catalog itself gets no loader_
    // and stays fully loaded.
    loader.keepScenesIn(keptScenes, key);
    auto checked = std::unique_ptr<DataCatalog>(new DataCatalog(loader.load()));  // throws on the first fault: no mark then
    writeKeptFile(checkedMark, key, kChecked);
    return checked;
}

std::unique_ptr<DataCatalog> DataCatalog::fromFiles(const std::string& shownRoot, const std::vector<DataFile>& files) {
    CatalogLoader loader(shownRoot, files);
    return std::unique_ptr<DataCatalog>(new DataCatalog(loader.load()));
}

bool DataCatalog::hasScene(std::string_view name) const {
    // Binary search needs sceneFiles_ in ascending order, so sceneFileNames() must return its
    // names sorted.
    if (loader_) return std::binary_search(sceneFiles_.begin(), sceneFiles_.end(), name);
    return contents_.scenes.contains(name);
}

const Blueprint* DataCatalog::scene(std::string_view name) const {
    if (!loader_) {
        auto it = contents_.scenes.find(name);
        return it == contents_.scenes.end() ? nullptr : &it->second;
    }
    if (!hasScene(name)) return nullptr;
    auto it = compiledScenes_.find(name);
    // A map's elements do not move when others are added, so pointers handed out earlier stay
    // valid. If compileScene throws, nothing is stored under the name.
    if (it == compiledScenes_.end()) it = compiledScenes_.emplace(std::string(name), loader_->compileScene(name)).first;
    return &it->second;
}

int DataCatalog::buildIndexOf(std::string_view name) const {
    const auto& list = contents_.sceneList;
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void DataCatalog::build(Scene& scene, std::string_view name) const {
    const Blueprint* blueprint = this->scene(name);
    if (!blueprint) throw DataError("no scene named \"" + std::string(name) + "\"");
    // Opened after the lookup, so an unknown name throws before the scene is touched, and held
    // until instantiate has finished.
    Scene::BuildScope build(scene);
    blueprint->instantiate(scene, nullptr);
}

TemplateRef DataCatalog::findTemplate(std::string_view path) const {
    if (path.starts_with('#')) path.remove_prefix(1);
    auto it = contents_.templates.find(path);
    // On demand, the template found may have no blueprint yet; DataTemplate::instantiate has it
    // compiled at the first spawn.
    return it == contents_.templates.end() ? TemplateRef() : TemplateRef(it->second);
}

std::vector<std::string> DataCatalog::sceneNames() const {
    if (loader_) return sceneFiles_;
    std::vector<std::string> out;
    for (const auto& [name, blueprint] : contents_.scenes) out.push_back(name);
    return out;
}

std::vector<std::string> DataCatalog::templatePaths() const {
    std::vector<std::string> out;
    for (const auto& [path, t] : contents_.templates) out.push_back(path);
    return out;
}

}  // namespace engine
