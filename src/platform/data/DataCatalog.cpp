#include "platform/data/DataCatalog.hpp"

#include <algorithm>

#include "platform/data/CatalogLoader.hpp"

namespace engine {
namespace {

// "data" for ".../data" and ".../data/", so messages read "data/scenes/...".
std::string shownRootOf(const std::filesystem::path& dataDir) {
    std::filesystem::path p = dataDir.lexically_normal();
    if (!p.has_filename()) p = p.parent_path();
    const std::string name = p.filename().string();
    return name.empty() ? dataDir.string() : name;
}

}  // namespace

std::unique_ptr<DataCatalog> DataCatalog::load(const std::filesystem::path& dataDir) {
    return fromFiles(shownRootOf(dataDir), readDataFiles(dataDir));
}

std::unique_ptr<DataCatalog> DataCatalog::fromFiles(const std::string& shownRoot, const std::vector<DataFile>& files) {
    CatalogLoader loader(shownRoot, files);
    return std::unique_ptr<DataCatalog>(new DataCatalog(loader.load()));
}

bool DataCatalog::hasScene(std::string_view name) const { return contents_.scenes.contains(name); }

int DataCatalog::buildIndexOf(std::string_view name) const {
    const auto& list = contents_.sceneList;
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void DataCatalog::build(Scene& scene, std::string_view name) const {
    auto it = contents_.scenes.find(name);
    if (it == contents_.scenes.end()) throw DataError("no scene named \"" + std::string(name) + "\"");
    Scene::BuildScope build(scene);
    it->second.instantiate(scene, nullptr);
}

TemplateRef DataCatalog::findTemplate(std::string_view path) const {
    if (path.starts_with('#')) path.remove_prefix(1);
    auto it = contents_.templates.find(path);
    return it == contents_.templates.end() ? TemplateRef() : TemplateRef(it->second);
}

std::vector<std::string> DataCatalog::sceneNames() const {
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
