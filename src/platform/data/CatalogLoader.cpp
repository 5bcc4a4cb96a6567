#include "platform/data/CatalogLoader.hpp"

#include <algorithm>

#include "platform/data/DataError.hpp"
#include "platform/data/FileCompiler.hpp"
#include "platform/data/Json.hpp"
#include "platform/data/JsonValues.hpp"
#include "platform/data/Where.hpp"

namespace engine {
namespace {

bool strip(std::string_view& s, std::string_view prefix, std::string_view suffix) {
    if (s.size() < prefix.size() + suffix.size() || !s.starts_with(prefix) || !s.ends_with(suffix)) return false;
    s = s.substr(prefix.size(), s.size() - prefix.size() - suffix.size());
    return !s.empty();
}

std::string stemOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

Json parseFile(bool checkedBefore, const std::string& text, const std::string& file) {
    return checkedBefore ? parseCheckedJson(text, file) : parseJson(text, file);
}

}  // namespace

CatalogLoader::CatalogLoader(std::string shownRoot, const std::vector<DataFile>& files) : root_(std::move(shownRoot)) {
    for (const DataFile& f : files) {
        std::string_view scene = f.path, tpl = f.path;
        if (f.path == "scenes.json") {
            sceneListFile_ = &f;
        } else if (strip(scene, "scenes/", ".json")) {
            sceneFiles_.emplace(std::string(scene), &f);
        } else if (f.path.starts_with("templates/") && strip(tpl, "", ".json")) {
            const std::string path(tpl);
            templateFiles_.emplace(path, TemplateFile{&f});
            out_.templates.emplace(path, std::make_shared<DataTemplate>(path));
        }
    }
}

CatalogContents CatalogLoader::load() {
    readSceneList();
    for (auto& [path, t] : out_.templates) compiled(*t, Where{});
    for (const auto& [name, file] : sceneFiles_) out_.scenes.emplace(name, compileScene(name));
    return std::move(out_);
}

CatalogContents CatalogLoader::loadOnDemand() {
    checked_ = true;
    readSceneList();
    for (auto& [path, t] : out_.templates) t->compileWith(this);
    CatalogContents out;
    out.sceneList = out_.sceneList;
    out.settings = out_.settings;
    out.templates = out_.templates;  // the same templates: compiled here, spawned there
    return out;
}

Blueprint CatalogLoader::compileScene(std::string_view name) {
    const DataFile* file = sceneFiles_.find(name)->second;
    FileCompiler compiler(shown(*file), *this, prototypes_, false);
    return compiler.compileScene(parseFile(checked_, file->text, shown(*file)), std::string(name));
}

std::vector<std::string> CatalogLoader::sceneFileNames() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : sceneFiles_) out.push_back(name);
    return out;
}

void CatalogLoader::readSceneList() {
    const std::string file = root_ + "/scenes.json";
    if (!sceneListFile_) throw DataError(file + ": file not found (it lists the scenes: {\"scenes\": [\"Name\", ...]})");
    const Json doc = parseFile(checked_, sceneListFile_->text, file);
    Where where{file, {}, {}, {}, {}};
    if (!doc.is_object()) where.fail("expected an object with \"scenes\", got " + describeJson(doc));
    for (const auto& [key, value] : doc.items()) {
        where.key = key;
        if (key == "scenes") continue;
        if (key == "gravity") {
            const auto g = vec2Of(value);
            if (!g) where.fail("expected an array of 2 numbers, got " + describeJson(value));
            out_.settings.gravity = *g;
        } else if (key == "fixedStep") {
            // A frame runs as many steps as fit in it: a step far below a
            // millisecond would make each frame last for ever.
            const auto step = floatOf(value);
            if (!step || !(*step >= 0.001f) || *step > 1.0f)
                where.fail("expected a number of seconds from 0.001 to 1, got " + describeJson(value));
            out_.settings.fixedStep = *step;
        } else {
            where.fail("unknown key (the scene list has: scenes, gravity, fixedStep)");
        }
    }
    where.key = "scenes";
    const Json& list = doc.contains("scenes") ? doc["scenes"] : Json();
    if (!list.is_array()) where.fail("expected a list of scene names, got " + describeJson(list));
    for (const Json& entry : list) {
        if (!entry.is_string()) where.fail("expected a list of scene names, got " + describeJson(entry) + " in it");
        const std::string& name = entry.get_ref<const std::string&>();
        if (std::find(out_.sceneList.begin(), out_.sceneList.end(), name) != out_.sceneList.end())
            where.fail("\"" + name + "\" is listed twice");
        if (!sceneFiles_.contains(name))
            where.fail("scene \"" + name + "\" has no file " + root_ + "/scenes/" + name + ".json");
        out_.sceneList.push_back(name);
    }
}

const DataTemplate* CatalogLoader::find(std::string_view path) const {
    auto it = out_.templates.find(path);
    return it == out_.templates.end() ? nullptr : it->second.get();
}

std::string CatalogLoader::fileOf(std::string_view path) const { return root_ + "/" + std::string(path) + ".json"; }

std::string CatalogLoader::cycleThrough(const std::string& path) const {
    std::string chain;
    auto from = std::find(compiling_.begin(), compiling_.end(), path);
    for (auto it = from; it != compiling_.end(); ++it) chain += "#" + *it + " -> ";
    return chain + "#" + path;
}

const Blueprint& CatalogLoader::compiled(const DataTemplate& t, const Where& where) {
    TemplateFile& tf = templateFiles_.find(t.path())->second;
    if (tf.state == State::Done) return t.blueprint();
    if (tf.state == State::Compiling) where.fail("templates instance each other: " + cycleThrough(t.path()));
    tf.state = State::Compiling;
    compiling_.push_back(t.path());
    const std::string file = shown(*tf.file);
    FileCompiler compiler(file, *this, prototypes_, true);
    Blueprint b = compiler.compileTemplate(parseFile(checked_, tf.file->text, file), stemOf(t.path()));
    DataTemplate& target = *out_.templates.find(t.path())->second;
    target.setBlueprint(std::move(b));
    compiling_.pop_back();
    tf.state = State::Done;
    return target.blueprint();
}

}  // namespace engine
