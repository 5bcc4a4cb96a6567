/*
 * Turns a handful of inline files into a loaded catalog, or into the message of the error that
 * loading them raised. Both ways go through catalogOf, which registers the test components before
 * parsing, since the files name them by type, and writes a scene list if the files bring none.
 */
#include "platform/data/DataTestSupport.hpp"

#include <algorithm>

#include "platform/data/DataTestComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace datatest {

void registerTestComponents() {
    // A static local is initialised once, so later calls add nothing to the global registry.
    static const bool once = [] {
        auto& registry = engine::ComponentRegistry::global();
        registry.add<TestOther>("TestOther");
        registry.add<TestThing>("TestThing");
        registry.add<TestBare>("TestBare");
        return true;
    }();
    (void)once;
}

std::unique_ptr<engine::DataCatalog> catalogOf(std::vector<engine::DataFile> files) {
    registerTestComponents();
    const bool hasList = std::any_of(files.begin(), files.end(), [](auto& f) { return f.path == "scenes.json"; });
    if (!hasList) {
        std::string names;
        // The name is the path without "scenes/" (7 characters) and ".json" (5), hence the 12:
        // "scenes/Level.json" has 17, so 5 are kept from position 7, giving "Level". Scenes are
        // listed in the order of the files.
        for (const auto& f : files)
            if (f.path.starts_with("scenes/"))
                names += (names.empty() ? "\"" : ", \"") + f.path.substr(7, f.path.size() - 12) + "\"";
        files.push_back({"scenes.json", "{\"scenes\": [" + names + "]}"});
    }
    return engine::DataCatalog::fromFiles("data", files);
}

std::string loadError(std::vector<engine::DataFile> files) {
    try {
        catalogOf(std::move(files));
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "";
}

}  // namespace datatest
