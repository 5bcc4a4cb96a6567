#pragma once
// Checks and compiles a set of data files: the scene list, every template
// (each once, instances before the files that use them, cycles named) and
// every scene. The first fault throws DataError, so nothing is half-loaded.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/CatalogContents.hpp"
#include "platform/data/DataFiles.hpp"
#include "platform/data/Prototypes.hpp"
#include "platform/data/TemplateLookup.hpp"

namespace engine {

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
    std::vector<std::string> sceneFileNames() const;

    const DataTemplate* find(std::string_view path) const override;
    std::string fileOf(std::string_view path) const override;
    const Blueprint& compiled(const DataTemplate& t, const Where& where) override;

private:
    enum class State { Waiting, Compiling, Done };
    struct TemplateFile {
        const DataFile* file;
        State state = State::Waiting;
    };

    std::string shown(const DataFile& f) const { return root_ + "/" + f.path; }
    void readSceneList();
    std::string cycleThrough(const std::string& path) const;

    std::string root_;
    const DataFile* sceneListFile_ = nullptr;
    std::map<std::string, const DataFile*, std::less<>> sceneFiles_;
    std::map<std::string, TemplateFile, std::less<>> templateFiles_;
    std::vector<std::string> compiling_;  // template paths being compiled, outermost first
    CatalogContents out_;
    Prototypes prototypes_;
    // Loaded on demand, the data was checked in full by an earlier start: it
    // is parsed without the watch for keys written twice.
    bool checked_ = false;
};

}  // namespace engine
