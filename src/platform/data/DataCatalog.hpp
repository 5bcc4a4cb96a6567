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
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/CatalogContents.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/DataFiles.hpp"
#include "platform/scene/Scene.hpp"

namespace engine {

class CatalogLoader;

class DataCatalog final : public SceneSource {
public:
    static std::unique_ptr<DataCatalog> load(const std::filesystem::path& dataDir);
    // The same, and checking takes most of the catalog's start-up: once this
    // program has checked these very files in full, `checkedMark` (a file in
    // the user's cache folder, KeptFile.hpp) says so, and later starts compile
    // each scene and template when it is first needed. Files that changed, or
    // a mark that is missing, cut short or of another program, are checked in
    // full again, with every fault reported before the first frame. Compiled
    // scenes are kept beside the mark (in "scenes/"), and read back in place
    // of compiling them while the mark holds.
    static std::unique_ptr<DataCatalog> load(const std::filesystem::path& dataDir, const std::filesystem::path& checkedMark);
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

    ~DataCatalog() override;
    // Whether this catalog compiles on demand (a checked mark was found).
    bool onDemand() const { return loader_ != nullptr; }

private:
    explicit DataCatalog(CatalogContents contents);
    DataCatalog(std::vector<DataFile> files, const std::string& shownRoot, const std::filesystem::path& keptScenes,
                uint64_t key);
    const Blueprint* scene(std::string_view name) const;

    CatalogContents contents_;
    // On demand: the files, the loader that compiles from them, and the
    // scenes compiled so far.
    std::vector<DataFile> files_;
    std::unique_ptr<CatalogLoader> loader_;
    std::vector<std::string> sceneFiles_;
    mutable std::map<std::string, Blueprint, std::less<>> compiledScenes_;
};

}  // namespace engine
