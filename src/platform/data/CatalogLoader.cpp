/*
 * Sorts the data files by path, then compiles scenes and templates either all at once with load()
 * or as they are asked for after loadOnDemand(). Each template is compiled once, its state going
 * from Waiting through Compiling to Done. While something compiles, the top of instancing_ gathers
 * the templates it instances, and compiling_ holds the chain of open templates for the cycle
 * message. In the on-demand mode a compiled scene can be kept in a folder and read back in place
 * of compiling.
 */
#include "platform/data/CatalogLoader.hpp"

#include <algorithm>

#include "platform/data/BlueprintFile.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/FileCompiler.hpp"
#include "platform/data/Json.hpp"
#include "platform/data/JsonValues.hpp"
#include "platform/data/Where.hpp"
#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"

namespace engine {
namespace {

bool strip(std::string_view& s, std::string_view prefix, std::string_view suffix) {
    // "scenes/Town.json" leaves "Town". The size check stops prefix and suffix from overlapping in
    // a short path, and an empty name between them counts as no match.
    if (s.size() < prefix.size() + suffix.size() || !s.starts_with(prefix) || !s.ends_with(suffix)) return false;
    s = s.substr(prefix.size(), s.size() - prefix.size() - suffix.size());
    return !s.empty();
}

// Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string stemOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

Json parseFile(bool checkedBefore, const std::string& text, const std::string& file) {
    return checkedBefore ? parseCheckedJson(text, file) : parseJson(text, file);
}

}  // namespace

// Keeps pointers to the elements of `files`, so that vector must outlive the loader and not be
// changed. Files that fit none of the patterns are passed over.
CatalogLoader::CatalogLoader(std::string shownRoot, const std::vector<DataFile>& files) : root_(std::move(shownRoot)) {
    for (const DataFile& f : files) {
        std::string_view scene = f.path, tpl = f.path;
        if (f.path == "scenes.json") {
            sceneListFile_ = &f;
        } else if (strip(scene, "scenes/", ".json")) {
            sceneFiles_.emplace(std::string(scene), &f);
        } else if (f.path.starts_with("templates/") && strip(tpl, "", ".json")) {
            // The prefix passed to strip() is empty, so the key keeps its folder, as in
            // "templates/tree".
            const std::string path(tpl);
            templateFiles_.emplace(path, TemplateFile{&f, State::Waiting, {}});
            out_.templates.emplace(path, std::make_shared<DataTemplate>(path));
        }
    }
}

CatalogContents CatalogLoader::load() {
    readSceneList();
    // Templates that no scene uses are compiled too, so their errors show as well. The empty Where
    // is enough: nothing is being compiled at this point, so no cycle can be reported against it.
    for (auto& [path, t] : out_.templates) compiled(*t, Where{});
    for (const auto& [name, file] : sceneFiles_) out_.scenes.emplace(name, compileScene(name));
    // Moves the contents out, so the loader is spent afterwards.
    return std::move(out_);
}

CatalogContents CatalogLoader::loadOnDemand() {
    checked_ = true;
    readSceneList();
    // The templates get a pointer to this loader, which has to stay alive and in place for as long
    // as they may ask it to compile.
    for (auto& [path, t] : out_.templates) t->compileWith(this);
    CatalogContents out;
    out.sceneList = out_.sceneList;
    out.settings = out_.settings;
    out.templates = out_.templates;  // the same templates: compiled here, spawned there
    return out;
}

void CatalogLoader::keepScenesIn(std::filesystem::path folder, std::uint64_t key) {
    keptIn_ = std::move(folder);
    keptKey_ = key;
}

std::filesystem::path CatalogLoader::keptFile(std::string_view scene) const {
    // An empty path means that scenes are not kept.
    return keptIn_.empty() ? keptIn_ : keptIn_ / (std::string(scene) + ".blueprints");
}

Blueprint CatalogLoader::compileScene(std::string_view name) {
    // `name` has to be one of the scene files, as the result of find() is used unchecked.
    const DataFile* file = sceneFiles_.find(name)->second;
    const std::filesystem::path kept = keptFile(name);
    // Only a loader that trusts its data reads a kept scene: a full check
    // compiles every file.
    if (checked_ && !kept.empty())
        if (const auto bytes = readKeptFile(kept, keptKey_))
            if (auto blueprints = BlueprintFile::read(bytes->view(), *this)) return restore(std::move(*blueprints));
    FileCompiler compiler(shown(*file), *this, prototypes_, false);
    // compiled() adds to the last list, so this one takes the templates the scene instances
    // directly. It must be read before it is popped.
    instancing_.emplace_back();
    Blueprint scene = compiler.compileScene(parseFile(checked_, file->text, shown(*file)), std::string(name));
    const std::vector<const DataTemplate*> templates = instancedWithin(instancing_.back());
    instancing_.pop_back();
    if (!kept.empty()) {
        // Keeping only spares later starts the compile: a scene that cannot
        // be kept is said in the log and the game goes on.
        const std::string bytes = BlueprintFile::write(scene, templates);
        if (bytes.empty() || !writeKeptFile(kept, keptKey_, bytes))
            log::info("Could not keep the compiled scene \"{}\" in {}", name, keptIn_.string());
    }
    return scene;
}

std::vector<const DataTemplate*> CatalogLoader::instancedWithin(const std::vector<const DataTemplate*>& direct) const {
    std::vector<const DataTemplate*> out;
    // Reversed, as the list is taken from its back. If a scene instances A and B, and A instances
    // C, the result is A, C, B.
    std::vector<const DataTemplate*> waiting(direct.rbegin(), direct.rend());
    while (!waiting.empty()) {
        const DataTemplate* t = waiting.back();
        waiting.pop_back();
        // A template reached along several ways is listed once.
        if (std::find(out.begin(), out.end(), t) != out.end()) continue;
        out.push_back(t);
        const auto& inner = templateFiles_.find(t->path())->second.instances;
        waiting.insert(waiting.end(), inner.rbegin(), inner.rend());
    }
    return out;
}

Blueprint CatalogLoader::restore(KeptBlueprints kept) {
    for (KeptBlueprints::Compiled& t : kept.templates) {
        TemplateFile& tf = templateFiles_.find(t.of->path())->second;
        // Replacing a finished blueprint would also change it under those who hold the reference
        // compiled() returned.
        if (tf.state != State::Waiting) continue;  // compiled before: that blueprint stays
        out_.templates.find(t.of->path())->second->setBlueprint(std::move(t.blueprint));
        tf.state = State::Done;
    }
    return std::move(kept.scene);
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
        // Handled after the loop, so the keys may come in whatever order. Settings left out keep
        // the defaults of ProjectSettings.
        if (key == "scenes") continue;
        if (key == "gravity") {
            const auto g = vec2Of(value);
            if (!g) where.fail("expected an array of 2 numbers, got " + describeJson(value));
            out_.settings.gravity = *g;
        } else if (key == "fixedStep") {
            // A frame runs as many steps as fit in it: a step far below a
            // millisecond would make each frame last for ever.
            const auto step = floatOf(value);
            // Written as not-at-least so that NaN, which fails each comparison, is refused too.
            if (!step || !(*step >= 0.001f) || *step > 1.0f)
                where.fail("expected a number of seconds from 0.001 to 1, got " + describeJson(value));
            out_.settings.fixedStep = *step;
        } else {
            where.fail("unknown key (the scene list has: scenes, gravity, fixedStep)");
        }
    }
    where.key = "scenes";
    // A missing key becomes a null value, which the array check below reports like a wrong one.
    const Json& list = doc.contains("scenes") ? doc["scenes"] : Json();
    if (!list.is_array()) where.fail("expected a list of scene names, got " + describeJson(list));
    for (const Json& entry : list) {
        if (!entry.is_string()) where.fail("expected a list of scene names, got " + describeJson(entry) + " in it");
        const std::string& name = entry.get_ref<const std::string&>();
        // A scene's build index is its position in the list, so a second entry would give it two.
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
    // With a and b open and a asked for again, the text is "#a -> #b -> #a". Open templates before
    // the start of the cycle are left out.
    auto from = std::find(compiling_.begin(), compiling_.end(), path);
    for (auto it = from; it != compiling_.end(); ++it) chain += "#" + *it + " -> ";
    return chain + "#" + path;
}

const Blueprint& CatalogLoader::compiled(const DataTemplate& t, const Where& where) {
    TemplateFile& tf = templateFiles_.find(t.path())->second;
    // Noted before the Done check, so that a template compiled earlier still counts as instanced
    // by the current file.
    if (!instancing_.empty()) {
        auto& instanced = instancing_.back();
        if (std::find(instanced.begin(), instanced.end(), &t) == instanced.end()) instanced.push_back(&t);
    }
    if (tf.state == State::Done) return t.blueprint();
    if (tf.state == State::Compiling) where.fail("templates instance each other: " + cycleThrough(t.path()));
    // Set before compiling, because the compiler is given this loader and can come back here for
    // nested templates; meeting the same one again is then seen as a cycle.
    tf.state = State::Compiling;
    compiling_.push_back(t.path());
    const std::string file = shown(*tf.file);
    FileCompiler compiler(file, *this, prototypes_, true);
    // A list of its own keeps the templates nested in this one out of the list of the file that
    // instances it.
    instancing_.emplace_back();
    Blueprint b = compiler.compileTemplate(parseFile(checked_, tf.file->text, file), stemOf(t.path()));
    tf.instances = std::move(instancing_.back());
    instancing_.pop_back();
    DataTemplate& target = *out_.templates.find(t.path())->second;
    target.setBlueprint(std::move(b));
    compiling_.pop_back();
    tf.state = State::Done;
    return target.blueprint();
}

}  // namespace engine
