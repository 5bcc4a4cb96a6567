#pragma once
// The game's scenes and templates, read from the data folder and checked in
// full before the first frame: every scene file, every template, every field
// and every reference. Once loaded, building a scene or spawning a template
// cannot fail. The file format is described in data/README.md.
//
//   auto catalog = engine::DataCatalog::load(dataDir);  // throws DataError
//   scene.setSource(catalog.get());
//
// The catalog must outlive the scenes built from it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/CatalogContents.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/DataFiles.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

class DataCatalog final : public SceneSource {
public:
    static std::unique_ptr<DataCatalog> load(const std::filesystem::path& dataDir);
    // From files already in memory (tests, inline scenes); `shownRoot` starts
    // the file names in messages, as "data" does in "data/scenes/MainLevel.json".
    static std::unique_ptr<DataCatalog> fromFiles(const std::string& shownRoot, const std::vector<DataFile>& files);

    // Any scene with a file; the scene list only gives build indexes.
    bool hasScene(std::string_view name) const override;
    int buildIndexOf(std::string_view name) const override;
    void build(Scene& scene, std::string_view name) const override;
    // "templates/blocks/stone" or "#templates/blocks/stone"; empty if unknown.
    TemplateRef findTemplate(std::string_view path) const override;

    const std::vector<std::string>& sceneList() const { return contents_.sceneList; }
    // Global gravity and the physics step ("gravity", "fixedStep" in scenes.json).
    const ProjectSettings& settings() const { return contents_.settings; }
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templatePaths() const;

private:
    explicit DataCatalog(CatalogContents contents) : contents_(std::move(contents)) {}
    CatalogContents contents_;
};

}  // namespace engine
