#pragma once
// A template loaded from data/templates/: spawning it builds its checked
// blueprint. Held by the catalog; field references hand out shared handles.
#include <memory>
#include <string>

#include "platform/data/Blueprint.hpp"
#include "platform/data/TemplateLookup.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class DataTemplate final : public Template, public std::enable_shared_from_this<DataTemplate> {
public:
    explicit DataTemplate(std::string path) : path_(std::move(path)) {}

    // "templates/blocks/stone", as references write it after the '#'.
    const std::string& path() const override { return path_; }
    Entity& instantiate(Scene& scene, Entity* parent) const override;

    const Blueprint& blueprint() const { return blueprint_; }
    void setBlueprint(Blueprint b) {
        blueprint_ = std::move(b);
        compiled_ = true;
    }
    // A catalog that compiles on demand (CatalogLoader) makes the blueprint
    // when the template is first spawned.
    void compileWith(TemplateLookup* lookup) { lookup_ = lookup; }

private:
    std::string path_;
    Blueprint blueprint_;
    bool compiled_ = false;
    TemplateLookup* lookup_ = nullptr;
};

}  // namespace engine
