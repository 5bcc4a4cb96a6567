#pragma once
// Everything the data layer keeps once the files are checked.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Blueprint.hpp"
#include "platform/data/DataTemplate.hpp"
#include "platform/math/Math.hpp"

namespace engine {

// Project-wide settings, kept beside the scene list.
struct ProjectSettings {
    Vec2 gravity{0, -9.81f};
    float fixedStep = 0.02f;  // seconds of one physics step
};

struct CatalogContents {
    std::vector<std::string> sceneList;                    // build index = position
    ProjectSettings settings;
    std::map<std::string, Blueprint, std::less<>> scenes;  // every scene file, by name
    std::map<std::string, std::shared_ptr<DataTemplate>, std::less<>> templates;  // by "templates/..." path
};

}  // namespace engine
