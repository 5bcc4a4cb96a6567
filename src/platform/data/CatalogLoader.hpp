#pragma once
// Checks and compiles a set of data files: the scene list, every template
// (each once, instances before the files that use them, cycles named) and
// every scene. The first fault throws DataError, so nothing is half-loaded.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/CatalogContents.hpp"
#include "platform/data/DataFiles.hpp"
#include "platform/data/Prototypes.hpp"
#include "platform/data/TemplateLookup.hpp"

namespace engine {

struct KeptBlueprints;

class CatalogLoader final : public TemplateLookup {
public:
    // `shownRoot` starts every file name in messages ("data").
    CatalogLoader(std::string shownRoot, const std::vector<DataFile>& files);

    CatalogContents load();
    // Reads the scene list only; templates compile when first instanced or
    // spawned, scenes when first built (compileScene). Only for data that this
    // program has checked in full before: a fault found later would come
    // after the first frame. The loader must outlive what it hands out.
    CatalogContents loadOnDemand();
    Blueprint compileScene(std::string_view name);
    // Each scene compiled from here on is also kept in `folder` under `key`
    // (made of the data and of this program, KeptFile.hpp), with the
    // templates it instances. Loaded on demand, a kept scene is read back
    // in place of compiling its file.
    void keepScenesIn(std::filesystem::path folder, std::uint64_t key);
    std::vector<std::string> sceneFileNames() const;

    const DataTemplate* find(std::string_view path) const override;
    std::string fileOf(std::string_view path) const override;
    const Blueprint& compiled(const DataTemplate& t, const Where& where) override;

private:
    enum class State { Waiting, Compiling, Done };
    struct TemplateFile {
        const DataFile* file;
        State state = State::Waiting;
        std::vector<const DataTemplate*> instances;  // that its file instances, once compiled
    };

    std::string shown(const DataFile& f) const { return root_ + "/" + f.path; }
    void readSceneList();
    std::string cycleThrough(const std::string& path) const;
    // Where the scene is kept; empty when scenes are not kept.
    std::filesystem::path keptFile(std::string_view scene) const;
    // The templates a file instances, with those that they instance, once each.
    std::vector<const DataTemplate*> instancedWithin(const std::vector<const DataTemplate*>& direct) const;
    Blueprint restore(KeptBlueprints kept);

    std::string root_;
    const DataFile* sceneListFile_ = nullptr;
    std::map<std::string, const DataFile*, std::less<>> sceneFiles_;
    std::map<std::string, TemplateFile, std::less<>> templateFiles_;
    std::vector<std::string> compiling_;  // template paths being compiled, outermost first
    // Per file being compiled, outermost first: the templates it instances.
    std::vector<std::vector<const DataTemplate*>> instancing_;
    std::filesystem::path keptIn_;
    std::uint64_t keptKey_ = 0;
    CatalogContents out_;
    Prototypes prototypes_;
    // Loaded on demand, the data was checked in full by an earlier start: it
    // is parsed without the watch for keys written twice.
    bool checked_ = false;
};

}  // namespace engine
