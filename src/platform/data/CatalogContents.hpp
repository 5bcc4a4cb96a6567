#pragma once
// Everything the data layer keeps once the files are checked.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Blueprint.hpp"
#include "platform/data/DataTemplate.hpp"

namespace engine {

struct CatalogContents {
    std::vector<std::string> sceneList;                    // build index = position
    std::map<std::string, Blueprint, std::less<>> scenes;  // every scene file, by name
    std::map<std::string, std::shared_ptr<DataTemplate>, std::less<>> templates;  // by "templates/..." path
};

}  // namespace engine
